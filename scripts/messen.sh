#!/usr/bin/env bash
# Builds a release build with the benchmarks into build-bench/ and prints
# the start-up of Sorvenix beside a bare Qt window (LAEUFE runs each,
# default 15) and the calculations, records and formats (Google Benchmark).
#   scripts/messen.sh [LAEUFE]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSORVENIX_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target sorvenix hilfe leeres_fenster leeres_fenster_bibliotheken rechnen_bench marge_bench wettbuch_bench >/dev/null
python3 bench/start_messen.py build-bench "${1:-15}"
# Once more on an X display, where the graphics stack of the desktop is loaded.
if command -v xvfb-run >/dev/null; then
  echo
  SORVENIX_BENCH_PLATTFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" python3 bench/start_messen.py build-bench "${1:-15}"
fi
echo
LANG=de_DE.UTF-8 build-bench/bench/rechnen_bench --benchmark_time_unit=us
echo
LANG=de_DE.UTF-8 build-bench/bench/marge_bench --benchmark_time_unit=ns
echo
(cd build-bench && LANG=de_DE.UTF-8 bench/wettbuch_bench --benchmark_time_unit=ms)
