#!/usr/bin/env bash
# Fuzzes the voice-pack parser (and the clip decoders behind it) with libFuzzer
# for a bounded time. Needs clang and libclang-rt-14-dev (Debian).
#   tests/fuzz/fuzz-voicepack.sh [seconds]      default 30
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-30}"
out="${FUZZ_OUT:-$root/build-fuzz}"
mkdir -p "$out/corpus"
cxx="$(command -v clang++-14 || command -v clang++)"

src=(
  "$root/tests/fuzz/VoicePackFuzz.cpp"
  "$root/engine/audio/VoicePack.cpp" "$root/engine/audio/VoicePackFormat.cpp" "$root/engine/audio/Crc32.cpp"
  "$root/engine/audio/AudioClip.cpp" "$root/engine/audio/WavDecoder.cpp" "$root/engine/audio/OggDecoder.cpp" "$root/engine/audio/OggStream.cpp"
  "$root/engine/audio/TimeStretch.cpp" "$root/engine/core/Log.cpp" "$root/engine/storage/Files.cpp"
)
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $(pkg-config --cflags soundtouch vorbisfile) "${src[@]}" \
  $(pkg-config --libs soundtouch vorbisfile) -o "$out/voicepack_fuzz"

# Seeds: a small good pack written by the builder, when Python is there.
if [ ! -f "$out/corpus/seed.qvpk" ] && command -v python3 >/dev/null; then
  python3 "$root/tools/voicepacks/voicepack.py" seed "$out/corpus/seed.qvpk" || true
fi
# and a few small committed clips, for the decoders
find "$root/assets/sounds" -name '*.ogg' -size -16k 2>/dev/null | head -5 | xargs -r cp -t "$out/corpus"
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$out/voicepack_fuzz" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/corpus"
