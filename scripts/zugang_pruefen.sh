#!/usr/bin/env bash
# Starts Sorvenix on a virtual display with its own session bus and the
# AT-SPI bus, presses "Weiter" and then the planner button through AT-SPI
# as a screen reader would, and prints what the accessibility tree holds.
# Needs xvfb, dbus, at-spi2-core and python3-dbus; the data folder is a
# temporary one, so no options file of the user is read.
#   scripts/zugang_pruefen.sh [build/sorvenix [--druecken NAME]...]
# Without --druecken it presses "Weiter" and the odds sheet's planner button.
set -euo pipefail
cd "$(dirname "$0")/.."
programm="$(realpath "${1:-build/sorvenix}")"
shift || true
if [ $# -eq 0 ]; then
  set -- --druecken Weiter --druecken "Planer (Fuchs sein)"
fi
heim="$(mktemp -d)"
trap 'rm -rf "$heim"' EXIT
mkdir -m 700 "$heim/laufzeit"
export HOME="$heim" XDG_DATA_HOME="$heim/daten" XDG_RUNTIME_DIR="$heim/laufzeit" LANG=de_DE.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
  "$0" & pid=$!
  /usr/bin/python3 scripts/zugang_baum.py "$@"
  status=$?
  kill "$pid"
  exit $status
' "$programm" "$@"
