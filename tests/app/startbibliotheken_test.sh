#!/usr/bin/env bash
# What the program loads to start: neither the network library (loaded by
# the network module on first use), nor the browser engine (news-page
# module), nor the print support (print module), nor the SVG library
# (pictures are rendered at build time), nor the help file's archive library
# or the signature library (both opened when first needed).
#   startbibliotheken_test.sh PROGRAMM
set -euo pipefail
geladen=$(ldd "$1")
if grep -E 'libQt6(Network|PrintSupport|Svg|WebEngine)|libchm|libsodium' <<<"$geladen"; then
  echo "FEHLER: $1 lädt beim Start, was erst bei Bedarf geladen werden soll" >&2
  exit 1
fi
grep -q libQt6Widgets <<<"$geladen" || { echo "FEHLER: ldd ohne Qt: $geladen" >&2; exit 1; }
