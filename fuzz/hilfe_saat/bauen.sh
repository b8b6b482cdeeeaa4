#!/usr/bin/env bash
# Compiles the seed help files of fuzz_hilfedatei from the small projects
# beside this script (eine/: one page and a context map, no contents file;
# zwei/: contents, index, full-text search, a page in Windows-1252, a map of
# two context numbers) with chmcmd (fp-utils) into ../corpus/fuzz_hilfedatei/.
# chmcmd writes the absolute paths it compiled from into the map, so the
# projects are compiled in a fixed short folder (its time stamp still makes
# each build differ). Each seed is about 10 KB, most of it the compiler's
# fixed-size system data and directory block.
set -euo pipefail
cd "$(dirname "$0")"
ziel="$(pwd)/../corpus/fuzz_hilfedatei"
ordner="${TMPDIR:-/tmp}/svx-saat"
mkdir -p "$ziel"
for projekt in eine zwei; do
  rm -rf "$ordner"
  cp -r "$projekt" "$ordner"
  (cd "$ordner" && chmcmd klein.hhp >/dev/null 2>&1)
  cp "$ordner/$projekt.chm" "$ziel/$projekt.chm"
done
rm -rf "$ordner"
ls -l "$ziel"
