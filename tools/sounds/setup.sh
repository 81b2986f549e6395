#!/usr/bin/env bash
# Installs what tools/sounds/make_sounds.py needs from Debian: FluidSynth and
# its General MIDI sound font, sox (with its Vorbis encoder), ffmpeg (the EBU
# R128 meter) and espeak-ng (the "hi" of the voice slider). Safe to run again.
# The app needs none of these: the sounds they make are committed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$root/scripts/install-debian-packages.sh" sounds \
  fluidsynth fluid-soundfont-gm sox libsox-fmt-base ffmpeg espeak-ng python3
