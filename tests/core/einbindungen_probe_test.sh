#!/bin/sh
# The include check (einbindungen_test.sh) on a small tree: it must name
# exactly the files whose include leaves their folder, and no other.
# Usage: einbindungen_probe_test.sh PATH/TO/einbindungen_test.sh
set -u
pruefer=$1
baum=$(mktemp -d)
trap 'rm -rf "$baum"' EXIT
# file, its include line, and whether the check must name it (j/n)
while IFS='|' read -r datei zeile erwartet; do
  mkdir -p "$baum/src/$(dirname "$datei")"
  printf '%s\nint f();\n' "$zeile" >"$baum/src/$datei"
  [ "$erwartet" = j ] && echo "src/$datei" >>"$baum/erwartet"
done <<'FAELLE'
oddssheet/hoch.cpp|#include "../core/zahlen.h"|j
oddssheet/logic/zwei.h|#  include <../../files/ansi.h>|j
help/mitte.cpp|#include "logic/../../widgets/formen.h"|j
planner/absolut.cpp|#include "/usr/include/stdio.h"|j
printing/ende.c|#include ".."|j
oddssheet/unten.cpp|#include "oddssheet/logic/akkumulator.h"|n
oddssheet/eigen.cpp|#include "logic/systemwette.h"|n
core/punkte.cpp|#include "x..y.h"|n
core/qt.cpp|#include <QString>|n
core/kommentar.cpp|// #include "../x.h"|n
FAELLE
ausgabe=$(sh "$pruefer" "$baum" src)
status=$?
gefunden=$(printf '%s\n' "$ausgabe" | sed -n 's/^\(src\/[^:]*\):[0-9]*:.*/\1/p' | sort)
if [ "$status" -ne 1 ] || [ "$gefunden" != "$(sort "$baum/erwartet")" ]; then
  echo "Die Prüfung der Einbindungen meldet (Status $status):"
  printf '%s\n' "$ausgabe"
  echo "erwartet:"
  sort "$baum/erwartet"
  exit 1
fi
# A tree without such an include passes.
rm "$baum/src/oddssheet/hoch.cpp" "$baum/src/oddssheet/logic/zwei.h" "$baum/src/help/mitte.cpp" \
  "$baum/src/planner/absolut.cpp" "$baum/src/printing/ende.c"
sh "$pruefer" "$baum" src || { echo "Ein sauberer Baum wird abgelehnt."; exit 1; }
