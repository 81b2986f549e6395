#!/usr/bin/env bash
# The challenge panel's screenshots in docs/, from the wired app by script: a
# learner with sixteen starred words, in Traditional Chinese and in Korean.
# Usage: tools/screenshots/challenge.sh [path to quillamo] [output folder]
#        (defaults build/rel/app/quillamo and docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
out=${2:-$root/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows=""
for id in 0 1 2 3 4 5 6 7 10 11 12 13 14 15 16 17; do
  rows="$rows${rows:+,}($id,1,2,1,0,1799990000)"
done
for lang in zh-TW ko; do
  rm -rf "$work/data" && mkdir -p "$work/data"
  cp "$root/assets/quillamo_user.db" "$work/data/"
  sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,1800086400,0,0,0,0),(1,1,1,1,1800007200,0,0,0,0);
INSERT INTO LearningRecord VALUES $rows;"
  echo '{"data":"{\"Currency\":{\"seed\":50}}"}' > "$work/data/preferences.json"
  sed "s#@OUT@#$out#g; s#@LANG@#$lang#g" "${CHALLENGE_SCRIPT:-$root/tools/screenshots/challenge.txt}" > "$work/challenge.txt"
  QUILLAMO_CLOUD_HOST=http://127.0.0.1:9 QUILLAMO_SHEET_URL=http://127.0.0.1:9 \
    "$app" --headless --scale 2 --script "$work/challenge.txt" --data-dir "$work/data" --unix-time 1800000000 --lang "$lang"
done
