#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# when any of them is missing. Asks apt only then.
set -euo pipefail

PAKETE=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-svg-dev qt6-webengine-dev
  qt6-translations-l10n qt6-qpa-plugins libqt6svg6 libxkbcommon-dev
  libchm-dev libsodium-dev libfontconfig-dev fp-utils libgtest-dev clang-format
  clang libclang-rt-14-dev libbenchmark-dev
  dpkg-dev file desktop-file-utils lintian appstream
  shared-mime-info libxml2-utils
  xvfb xauth x11-apps imagemagick libgl1-mesa-dri poppler-utils fonts-dejavu-core
)

fehlend=()
for paket in "${PAKETE[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
    fehlend+=("$paket")
  fi
done

if [ ${#fehlend[@]} -eq 0 ]; then
  exit 0
fi

als_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    als_root=(sudo)
  else
    echo "Es fehlen Pakete (${fehlend[*]}), und zum Installieren braucht es root-Rechte." >&2
    exit 1
  fi
fi

echo "Installiere fehlende Pakete: ${fehlend[*]}"
"${als_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq "${fehlend[@]}"
