#!/usr/bin/env bash
# Sets up, builds and starts the app with its cloud server beside it on
# loopback; the server stops when the app exits. Extra arguments go to quillamo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build/release" Release

# The US word pack ships with the app: built once with espeak-ng (a few minutes
# the first time, cached under build-voicepacks/), then found among the assets.
if bash "$root/tools/voicepacks/setup.sh"; then
  pack="$root/build-voicepacks/packs/voice/word_us_android"
  [ -f "$pack" ] && ln -sfn "$pack" "$root/assets/word_us_android"
else
  echo "run-app: the US word pack could not be built; English words play only from downloaded packs" >&2
fi

data=${XDG_DATA_HOME:-$HOME/.local/share}
static=${QUILLAMO_STATIC_DIR:-$root/build-voicepacks/static}
mkdir -p "$data/quillamo-cloud" "$static"
# Our own web pages (terms of use, privacy) beside the packs.
cp -f "$root"/server/static/*.html "$static/"
# The hosted announcements: the sample until the operator puts a file of their own there.
[ -e "$static/InAppMessageSettings.json" ] || cp "$root/server/static/InAppMessageSettings.json" "$static/"
"$root/build/release/server/quillamo-cloud" --port "${QUILLAMO_CLOUD_PORT:-8723}" \
  --data "$data/quillamo-cloud" --static "$static" --dev-identity &
cloud=$!
trap 'kill "$cloud" 2>/dev/null || true; wait "$cloud" 2>/dev/null || true' EXIT

"$root/build/release/app/quillamo" --assets-dir "$root/assets" "$@"
