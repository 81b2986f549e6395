#!/usr/bin/env bash
# Installs what the voice-pack builder needs and builds the US word pack the
# app ships with, once: it is cached outside git and rebuilt only when the
# content database changes. Safe to run again.
#   tools/voicepacks/setup.sh            install and build
#   QUILLAMO_PACK_CACHE=DIR              where packs and clips are cached
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cache="${QUILLAMO_PACK_CACHE:-$root/build-voicepacks}"

packages=(espeak-ng sox libsox-fmt-base python3)
bash "$root/scripts/install-debian-packages.sh" voicepacks "${packages[@]}"

db="$root/assets/quillamo_content.db"
pack="$cache/packs/voice/word_us_android"
if [ ! -f "$db" ]; then
  echo "voicepacks: no content database yet ($db); the US word pack is built once it exists"
  exit 0
fi
if [ -f "$pack" ] && [ "$pack" -nt "$db" ]; then
  exit 0
fi
start=$(date +%s)
python3 "$here/build.py" packs --out "$cache/packs" --langs us --kinds word --cache "$cache" -j "$(nproc)"
echo "voicepacks: US word pack built in $(( $(date +%s) - start )) s: $pack ($(du -h "$pack" | cut -f1))"
