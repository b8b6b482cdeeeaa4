#!/usr/bin/env bash
# Installs what is missing, builds and starts Sorvenix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/pakete.sh
bash scripts/bauen.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/sorvenix
fi
echo "Kein Bildschirm gefunden: Sorvenix startet auf einem virtuellen Bildschirm (xvfb-run)."
exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/sorvenix
