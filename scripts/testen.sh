#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors
# and runs every test through CTest.
# The window tests run on Qt's offscreen platform: no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
# Every source in the house format (.clang-format), before anything is built.
find src tests \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
bash scripts/bauen.sh -DSORVENIX_WERROR=ON
cd build
ctest --output-on-failure -j"$(nproc)"
