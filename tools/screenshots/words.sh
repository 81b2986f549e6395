#!/usr/bin/env bash
# The word library's screenshots in docs/, from the wired app by script: a
# learner with starred, often-wrong and learned words in two orchards.
# Usage: tools/screenshots/words.sh [path to quillamo]  (default build/rel/app/quillamo)
set -euo pipefail
source "$(dirname "$0")/prepare.sh" "$@"
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','229');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,1800086400,0,0,0,0),(1,1,1,1,1800007200,0,0,0,0);
INSERT INTO LearningRecord VALUES (0,1,3,0,0,1799990000),(1,0,3,2,0,1799990000),(2,1,1,1,0,1799990000),
  (3,0,4,0,0,1799990000),(11,1,0,0,0,0),(1005,1,2,2,0,1799990000),(1010,0,5,1,0,1799990000),(1020,0,1,3,0,1799990000);"
echo '{"data":"{\"Currency\":{\"seed\":50}}"}' > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/words.txt" > "$work/words.txt"
QUILLAMO_CLOUD_HOST=http://127.0.0.1:9 QUILLAMO_SHEET_URL=http://127.0.0.1:9 \
  "$app" --headless --scale 2 --script "$work/words.txt" --data-dir "$work/data" --unix-time 1800000000 --lang zh-TW
