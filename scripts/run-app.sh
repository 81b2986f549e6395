#!/usr/bin/env bash
# Sets up, builds and starts the app. Extra arguments go to quillamo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build/release" Release
exec "$root/build/release/app/quillamo" --assets-dir "$root/assets" "$@"
