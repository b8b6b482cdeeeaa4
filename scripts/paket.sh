#!/usr/bin/env bash
# Builds the Debian package sorvenix_1.3.1_amd64.deb from a release build in
# build-paket/ and checks it with lintian. Install it with
#   apt install ./build-paket/sorvenix_1.3.1_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
cmake -S . -B build-paket -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-paket -j"$(nproc)"
(cd build-paket && cpack -G DEB)
lintian build-paket/sorvenix_1.3.1_amd64.deb
