#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors
# and runs every test through CTest; then the whole suite again in a
# sanitizer build (build-san) and every fuzz target over its seed corpus.
# The window tests run on Qt's offscreen platform: no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
# Every source in the house format (.clang-format), before anything is built.
find src tests fuzz bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
bash scripts/bauen.sh -DSORVENIX_WERROR=ON
(cd build && ctest --output-on-failure -j"$(nproc)")

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DSORVENIX_SANITIZE=ON >/dev/null
cmake --build build-san -j"$(nproc)"
(cd build-san && ctest --output-on-failure -j"$(nproc)")

# Every fuzz target over its seed corpus (seconds).
bash scripts/fuzzen.sh 0
