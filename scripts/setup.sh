#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Safe to run
# again: when everything is present it says nothing and changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev nlohmann-json3-dev nettle-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcpp-httplib-dev fonts-noto-cjk fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 openssl
  libsoundtouch-dev libvorbis-dev python3 espeak-ng sox libsox-fmt-base
  clang libclang-rt-14-dev
)

# The desktop entry for quillamo:// links (never fails; quiet when current).
bash "$(cd "$(dirname "$0")" && pwd)/install-desktop-entry.sh"

bash "$(dirname "$0")/install-debian-packages.sh" setup "${packages[@]}"
