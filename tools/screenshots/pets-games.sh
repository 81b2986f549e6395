#!/usr/bin/env bash
# The turtles' word games' screenshots in docs/, from the wired app by script:
# a returning learner's first orchard keeps the idiom, spelling, part-of-speech,
# slang and sentence turtles, full, and has studied "guess", the spelling and
# sentence turtles' word of the day. Each game opens from its turtle's sheet.
# Usage: tools/screenshots/pets-games.sh [path to quillamo]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0);
INSERT INTO LearningRecord VALUES (5,0,1,0,0,$((now-86400))),(6,0,1,0,0,$((now-86400)));
INSERT INTO PetDataRecord VALUES
  (0,24,$now,0,0,'',0),(1,24,$now,0,0,'5',$now),(2,24,$now,0,0,'',0),(4,24,$now,0,0,'',0),(11,24,$now,0,0,'5',$now);"
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[500]}}","TurtleCells":"0:3,-2;1:6,-3;2:5,-1;4:2,-1;11:4,-3"}' \
  > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/pets-games.txt" > "$work/pets-games.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/pets-games.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
