#!/usr/bin/env bash
# The turtle shop's and the egg scene's screenshots in docs/, from the wired
# app by script: a returning learner with 1,200 fruit in the first orchard,
# which keeps the idiom and the farmer turtles.
# Usage: tools/screenshots/pets_shop.sh [path to quillamo]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0);
INSERT INTO PetDataRecord VALUES (0,24,$now,0,0,'',0),(5,12,$now,0,0,'',0);"
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[1200]}}","TurtleCells":"0:3,-2;5:6,-3"}' > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/pets_shop.txt" > "$work/pets_shop.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/pets_shop.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
# The tap games, as the widget demo shows them.
race="$work/race.txt"
printf '%s\n' "tap **/TapGames/Race_Button" "wait 0.6" > "$race"
for _ in 1 2 3 4; do printf '%s\n' "tap **/Turtle_Activity_Race/Card/Tap_Button" "wait 0.1" >> "$race"; done
printf '%s\n' "wait 0.3" "screenshot $root/docs/pets-tapgame-race.png" >> "$race"
"$app" --headless --scale 2 --draw-shots-only --scene Demo --script "$race" --lang zh-TW
fill="$work/fill.txt"
printf '%s\n' "tap **/TapGames/Fill_Button" "wait 0.6" > "$fill"
for _ in $(seq 40); do printf '%s\n' "tap **/Turtle_Activity_Touch/Card/Tap_Button" "wait 0.03" >> "$fill"; done
echo "screenshot $root/docs/pets-tapgame-fill.png" >> "$fill"
"$app" --headless --scale 2 --draw-shots-only --scene Demo --script "$fill" --lang zh-TW
