#!/usr/bin/env bash
# The turtles' screenshot in docs/, from the wired app by script: a returning
# learner whose first orchard keeps six turtles (two of them hungry) on cells
# kept from a previous run, among plots of every status.
# Usage: tools/screenshots/pets.sh [path to quillamo]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES
  (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0),(2,2,2,3,$((now-3600)),0,0,0,0),
  (3,3,3,7,$((now+90000)),$((now-60)),1,0,$((now-600))),(20,20,1,4,$((now+40000)),0,0,0,0),
  (21,21,3,9,$((now+90000)),$((now-60)),1,0,$((now-900))),(41,41,1,2,$((now+50000)),0,0,0,0),
  (42,42,2,2,$((now-7200)),0,0,0,0),(61,61,1,1,$((now+3000)),0,0,0,0);
INSERT INTO PetDataRecord VALUES
  (3,12,$now,0,0,'',0),(0,24,$now,0,0,'',0),(1,6,$now,0,0,'',0),
  (5,0,$((now-90000)),0,0,'',0),(9,18,$now,0,0,'',0),(11,0,$((now-90000)),0,0,'',0);"
# Where they stood when the app last closed: the front rows of the first screen.
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[1200]}}","TurtleCells":"3:5,-1;0:3,-2;1:6,-3;5:2,-4;9:3,-1;11:4,-3"}' \
  > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/pets.txt" > "$work/pets.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/pets.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
