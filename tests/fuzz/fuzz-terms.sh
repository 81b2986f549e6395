#!/usr/bin/env bash
# Fuzzes the terms-file reader against nlohmann's parser with libFuzzer for a
# bounded time. Needs clang and libclang-rt-14-dev (Debian).
#   tests/fuzz/fuzz-terms.sh [seconds]      default 30
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-30}"
out="${FUZZ_OUT:-$root/build-fuzz}"
mkdir -p "$out/terms-corpus"
cxx="$(command -v clang++-14 || command -v clang++)"

src=(
  "$root/tests/fuzz/TermsJsonFuzz.cpp"
  "$root/engine/locale/JsonStream.cpp" "$root/engine/locale/Localization.cpp" "$root/engine/locale/Utf8.cpp"
  "$root/engine/storage/AppPaths.cpp" "$root/engine/storage/Files.cpp" "$root/engine/core/Log.cpp"
)
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${src[@]}" -o "$out/terms_fuzz"

# Seeds: the small shipped terms files.
find "$root/assets/terms" -name '*.json' -size -64k 2>/dev/null | head -5 | xargs -r cp -t "$out/terms-corpus"
"$out/terms_fuzz" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 -artifact_prefix="$out/" "$out/terms-corpus"
