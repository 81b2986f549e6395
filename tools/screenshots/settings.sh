#!/usr/bin/env bash
# The settings page's screenshots in docs/, from the wired app by script: a
# returning learner logged in by e-mail, the page in Traditional Chinese, then
# switched to Korean and Japanese on the page itself.
# Usage: tools/screenshots/settings.sh [path to quillamo]  (default build/rel/app/quillamo)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp "$root/assets/quillamo_user.db" "$work/data/"
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229'),
  ('languageCode','zh-TW'),('language','0');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,1800086400,0,0,0,0),(1,1,1,1,1800007200,0,0,0,0);"
# A learner logged in by e-mail code; the cloud is out of reach, so nothing is sent.
login='{\"status_code\":1,\"email\":\"learner@example.com\",\"login_type\":0}'
echo "{\"data\":\"{\\\"Currency\\\":{\\\"seed\\\":50}}\",\"Login_DATA\":\"$login\"}" > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/settings.txt" > "$work/settings.txt"
QUILLAMO_CLOUD_HOST=http://127.0.0.1:9 QUILLAMO_SHEET_URL=http://127.0.0.1:9 QUILLAMO_STATIC_HOST=http://127.0.0.1:9 \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/settings.txt" --data-dir "$work/data" \
  --unix-time 1800000000
