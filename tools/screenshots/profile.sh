#!/usr/bin/env bash
# The profile page's screenshots in docs/, from the wired app by script, in
# Traditional Chinese and Japanese: the start-up's repair offer, the page at
# its top, its statistics further down, and the streak after the repair.
# Usage: tools/screenshots/profile.sh [path to quillamo]  (default build/rel/app/quillamo)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
app=${1:-$root/build/rel/app/quillamo}
out=${OUT:-$root/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in zh-TW ja; do
  rm -rf "$work/data" && mkdir -p "$work/data"
  cp "$root/assets/quillamo_user.db" "$work/data/"
  python3 "$root/tools/screenshots/profile_learner.py" | sqlite3 "$work/data/quillamo_user.db"
  echo '{"data":"{\"Currency\":{\"seed\":50}}"}' > "$work/data/preferences.json"
  sed -e "s#@OUT@#$out#g" -e "s#@LANG@#$lang#g" "$root/tools/screenshots/profile.txt" > "$work/profile.txt"
  QUILLAMO_CLOUD_HOST=http://127.0.0.1:9 QUILLAMO_SHEET_URL=http://127.0.0.1:9 QUILLAMO_STATIC_HOST=http://127.0.0.1:9 \
    "$app" --headless --scale 2 --script "$work/profile.txt" --data-dir "$work/data" --unix-time 1800000000 --lang "$lang"
done
