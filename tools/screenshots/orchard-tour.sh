#!/usr/bin/env bash
# The orchard tour's and the evergreen introduction's screenshots in docs/,
# from the wired app by script: a learner just off the first-run road, with
# a few plots and three turtles, follows the arrow into the tour (a step
# with the spotlight on a plot, a step with its picture), then reads the
# evergreen introduction.
# Usage: tools/screenshots/orchard-tour.sh [path to quillamo] [script, default orchard-tour.txt]
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
now=1800000000
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES
  (0,0,1,2,$((now+86400)),0,0,0,0),(1,1,1,1,$((now+7200)),0,0,0,0),(2,2,2,3,$((now-3600)),0,0,0,0),
  (5,5,3,7,$((now-600)),0,0,0,0),(6,6,1,2,$((now+50000)),0,0,0,0);
INSERT INTO PetDataRecord VALUES (3,12,$now,0,0,'',0),(0,24,$now,0,0,'',0),(9,18,$now,0,0,'',0);"
echo '{"data":"{\"Currency\":{\"seed\":50,\"fruit\":[320]}}","TurtleCells":"3:-3,-2;0:-2,-3;9:-4,-1"}' \
  > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/${2:-orchard-tour.txt}" > "$work/tour.txt"
nowhere=http://127.0.0.1:9
QUILLAMO_STATIC_HOST=$nowhere QUILLAMO_CLOUD_HOST=$nowhere QUILLAMO_SHEET_URL=$nowhere \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/tour.txt" --data-dir "$work/data" \
  --unix-time $now --lang zh-TW
