#!/usr/bin/env bash
# Configures and builds Sorvenix into build/ (program: build/sorvenix).
# Further arguments go to CMake, e.g. -DSORVENIX_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
