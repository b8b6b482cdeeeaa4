#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs
# each for SEKUNDEN seconds; 0 runs every target over its seed corpus only
# (what CI does); an input that runs longer than 10 s counts as a finding
# (a hang). New inputs go to build-fuzz/korpus/<target>/, findings to
# build-fuzz/funde/, the log of each run to build-fuzz/logs/. fuzz/<target>.dict,
# where there is one, gives the mutations words of the input's format.
# PARALLEL=n runs n targets at a time (default 1). Exits non-zero when a
# target found a fault.
#   scripts/fuzzen.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
SEKUNDEN="${1:-0}"
PARALLEL="${PARALLEL:-1}"
ZIELE=(fuzz_quotenblatt fuzz_planersatz fuzz_optionen fuzz_zahlen fuzz_rechnen fuzz_margen fuzz_verinfo fuzz_hilfedatei
  fuzz_hilfetext fuzz_spieldatei fuzz_einfuegen fuzz_wettcsv fuzz_wettbuch fuzz_uebergabe)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DSORVENIX_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_alle >/dev/null
mkdir -p build-fuzz/logs build-fuzz/funde

# As on a German desktop: the C library reads and writes the decimal comma.
export LC_ALL=de_DE.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

lauf() {
  local ziel=$1 log="build-fuzz/logs/$1.log"
  local programm="build-fuzz/fuzz/$ziel" saat="fuzz/corpus/$ziel" woerter=()
  [ -f "fuzz/$ziel.dict" ] && woerter=(-dict="fuzz/$ziel.dict")
  if [ "$SEKUNDEN" -eq 0 ]; then
    "$programm" -runs=0 "$saat" >"$log" 2>&1
  else
    mkdir -p "build-fuzz/korpus/$ziel"
    "$programm" -max_total_time="$SEKUNDEN" -timeout=10 -print_final_stats=1 "${woerter[@]}" \
      -artifact_prefix="build-fuzz/funde/$ziel-" "build-fuzz/korpus/$ziel" "$saat" >"$log" 2>&1
  fi
}

fehler=0
laufend=()
for ziel in "${ZIELE[@]}"; do
  lauf "$ziel" &
  laufend+=("$!:$ziel")
  if [ "${#laufend[@]}" -ge "$PARALLEL" ]; then
    eintrag=${laufend[0]}
    laufend=("${laufend[@]:1}")
    wait "${eintrag%%:*}" || { echo "FEHLER: ${eintrag#*:} (build-fuzz/logs/${eintrag#*:}.log)"; fehler=1; }
  fi
done
for eintrag in "${laufend[@]}"; do
  wait "${eintrag%%:*}" || { echo "FEHLER: ${eintrag#*:} (build-fuzz/logs/${eintrag#*:}.log)"; fehler=1; }
done

for ziel in "${ZIELE[@]}"; do
  zeile=$(grep -E '^#[0-9]+' "build-fuzz/logs/$ziel.log" | tail -1 || true)
  printf '%-18s %s\n' "$ziel" "$zeile"
done
exit "$fehler"
