#!/usr/bin/env bash
# The pet sheet's and the turtle game's treasure screenshots in docs/, from the
# wired app by script: a returning learner whose first orchard keeps three
# turtles, the rock-paper-scissors one at half energy; its sheet after two
# feeding taps, then its game played to a win with paper and the treasure
# opened on a box.
# Usage: tools/screenshots/pets-sheet.sh [path to quillamo]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES
  (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0),(2,2,2,3,$((now-3600)),0,0,0,0),
  (20,20,1,4,$((now+40000)),0,0,0,0),(21,21,3,9,$((now+90000)),$((now-60)),1,0,$((now-900)));
INSERT INTO PetDataRecord VALUES (3,12,$now,0,0,'',0),(0,24,$now,0,0,'',0),(5,0,$((now-90000)),0,0,'',0);"
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[1200]}}","TurtleCells":"3:4,-1;0:7,-2;5:2,-3"}' \
  > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/pets-sheet.txt" > "$work/pets-sheet.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/pets-sheet.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
