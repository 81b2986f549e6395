#!/usr/bin/env bash
# The orchard map's screenshots in docs/, from the wired app by script: a
# returning learner with plots in three orchards opens the map, then the
# sample words of the second orchard; once in Traditional Chinese, once in Japanese.
# Usage: tools/screenshots/orchard-map.sh [path to quillamo]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now=1800000000
for lang in zh-TW ja; do
  rm -rf "$work/data" && mkdir -p "$work/data"
  cp "$root/assets/quillamo_user.db" "$work/data/"
  sqlite3 "$work/data/quillamo_user.db" "
  INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
  INSERT INTO PlotDataRecord VALUES
    (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0),(2,2,2,3,$((now-3600)),0,0,0,0),
    (3,3,3,7,$((now+90000)),$((now-60)),1,0,$((now-600))),(4,4,3,7,0,0,0,0,0),
    (101,1,1,2,$((now+600)),0,0,0,0),(102,2,2,2,$((now-600)),0,0,0,0),
    (1400,0,3,7,0,0,0,0,0),(1401,1,1,4,$((now+40000)),0,0,0,0),(1402,2,1,4,$((now-40000)),0,0,0,0);"
  echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[1200]}}"}' > "$work/data/preferences.json"
  suffix=$([ "$lang" = zh-TW ] && echo "" || echo "-$lang")
  sed -e "s#@OUT@#$root/docs#g" -e "s#@SUFFIX@#$suffix#g" "$root/tools/screenshots/orchard-map.txt" > "$work/map.txt"
  nowhere=http://127.0.0.1:9
  QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
    "$app" --headless --scale 2 --draw-shots-only --script "$work/map.txt" --data-dir "$work/data" \
    --unix-time $now --lang "$lang"
done
