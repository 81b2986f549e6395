#!/usr/bin/env bash
# The scenery window's screenshot in docs/, from the wired app by script: a
# returning learner whose first orchard shows the lighthouse opens the window
# and picks the snow; the window shows the new scenery above its choices.
# Usage: tools/screenshots/orchard-scenery.sh [path to quillamo]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229'),
  ('orchardSceneBG','100000000000000');
INSERT INTO PlotDataRecord VALUES
  (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0),(2,2,2,3,$((now-3600)),0,0,0,0),
  (3,3,3,7,$((now+90000)),0,0,0,0);"
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[1200]}}"}' > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/orchard-scenery.txt" > "$work/scenery.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/scenery.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
