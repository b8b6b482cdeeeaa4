#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
# The window tests run on Qt's offscreen platform: no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
bash scripts/bauen.sh
cd build
ctest --output-on-failure -j"$(nproc)"
