#!/usr/bin/env bash
# The orchard reset's screenshot in docs/, from the wired app by script: a
# returning learner's second orchard with plots, turtles and fruit; the map's
# reset button, the first step's yes, and the confirmation step with its
# counts and the word being typed.
# Usage: tools/screenshots/orchard-reset.sh [path to quillamo]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES
  (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,3,7,$((now+90000)),0,0,0,0),
  (100,0,3,7,$((now+90000)),0,0,0,0),(101,1,1,2,$((now+600)),0,0,0,0),(102,2,2,2,$((now-600)),0,0,0,0),
  (103,3,1,3,$((now+7200)),0,0,0,0),(104,4,1,1,$((now+3600)),0,0,0,0);
INSERT INTO PetDataRecord VALUES (100,20,$now,0,0,'',0),(103,12,$now,0,0,'',0),(105,24,$now,0,0,'',0);"
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[120,1350]}}"}' > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/orchard-reset.txt" > "$work/reset.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/reset.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
