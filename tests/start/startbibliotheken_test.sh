#!/usr/bin/env bash
# What the running program has mapped once it has started: the libraries it
# links (Qt Widgets, network and print support, the help file's archive
# library, the signature library), but neither the browser engine (the news
# page's plug-in, loaded on first use) nor the SVG library (pictures are
# rendered at build time).
#   startbibliotheken_test.sh PROGRAMM
set -euo pipefail
daten=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$daten"' EXIT
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$daten" XDG_RUNTIME_DIR="$daten" HOME="$daten" "$1" &
pid=$!
# Up and idle: the start window is shown within a fraction of a second.
sleep 3
kill -0 "$pid" || { echo "FEHLER: $1 ist beim Start beendet" >&2; exit 1; }
geladen=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u)
for bib in libQt6Widgets libQt6Network libQt6PrintSupport libchm libsodium; do
  grep -q "/$bib" <<<"$geladen" || { echo "FEHLER: $bib nicht geladen: $geladen" >&2; exit 1; }
done
if grep -E 'libQt6(Svg|WebEngine)|libsorvenix_web' <<<"$geladen"; then
  echo "FEHLER: $1 lädt beim Start, was erst bei Bedarf geladen werden soll" >&2
  exit 1
fi
