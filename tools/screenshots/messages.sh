#!/usr/bin/env bash
# The messages' screenshots in docs/, from the wired app by script: a
# returning learner who has not read this version's news, with quillamo-cloud
# on loopback serving the shipped static folder (its sample announcement).
# Usage: tools/screenshots/messages.sh [path to quillamo] [path to quillamo-cloud]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
cloud=${2:-$root/build/rel/server/quillamo-cloud}
work=$(mktemp -d)
mkdir -p "$work/data" "$work/cloud"
"$cloud" --port 0 --data "$work/cloud" --static "$root/server/static" > "$work/cloud.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  port=$(sed -n 's/.*listening on http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/cloud.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "${port:-}" ] || { echo "quillamo-cloud did not start" >&2; exit 1; }
cp "$root/assets/quillamo_user.db" "$work/data/"
sqlite3 "$work/data/quillamo_user.db" "
INSERT INTO User VALUES ('hasShowStartIntro','1'),('hasShowTurtleIntro','1'),('newsVersion','0');
INSERT INTO PlotDataRecord VALUES (0,0,1,2,1800086400,0,0,0,0),(1,1,1,1,1800007200,0,0,0,0);"
echo '{"data":"{\"Currency\":{\"seed\":50}}"}' > "$work/data/preferences.json"
sed "s#@OUT@#$root/docs#g" "$root/tools/screenshots/messages.txt" > "$work/messages.txt"
QUILLAMO_STATIC_HOST="http://127.0.0.1:$port" QUILLAMO_CLOUD_HOST="http://127.0.0.1:$port" \
  QUILLAMO_SHEET_URL="http://127.0.0.1:$port/sheet" \
  "$app" --headless --scale 2 --draw-shots-only --script "$work/messages.txt" --data-dir "$work/data" \
  --unix-time 1800000000 --lang zh-TW
