#!/usr/bin/env bash
# The help page's and the contact form's screenshots in docs/, from the wired
# app by script, in Traditional Chinese and in Japanese: the catalogue with an
# answer open, a search with its keyword coloured, and the contact form.
# Usage: tools/screenshots/help.sh [path to quillamo]  (default build/rel/app/quillamo)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
term() { python3 -c "import json,sys; print(json.load(open('$root/assets/terms/help.json'))['terms'][sys.argv[1]][sys.argv[2]])" "$1" "$2"; }
shoot() {
  local lang=$1 key=$2 message=$3
  rm -rf "$work/data" && mkdir -p "$work/data"
  cp "$root/assets/quillamo_user.db" "$work/data/"
  sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,1800086400,0,0,0,0),(1,1,1,1,1800007200,0,0,0,0);"
  echo '{"data":"{\"Currency\":{\"seed\":50}}"}' > "$work/data/preferences.json"
  sed -e "s#@OUT@#$root/docs#g" -e "s#@LANG@#$lang#g" -e "s#@KEY@#$key#g" -e "s#@MESSAGE@#$message#g" \
    -e "s#@Q1@#$(term FAQ/Q1_1 "$lang")#g" "$root/tools/screenshots/help.txt" > "$work/help.txt"
  # Nothing is sent: the cloud address answers nothing.
  QUILLAMO_CLOUD_HOST=http://127.0.0.1:9 QUILLAMO_SHEET_URL=http://127.0.0.1:9 \
    "$app" --headless --scale 2 --draw-shots-only --script "$work/help.txt" --data-dir "$work/data" \
    --unix-time 1800000000 --lang "$lang"
}
shoot zh-TW 備份碼 "換了新手機之後，要怎麼把果園的進度搬過去？"
shoot ja バックアップ "新しいスマホに果樹園の進み具合を移すにはどうすればいいですか？"
