#!/bin/sh
# The menu entry and the two file types as the desktop reads them: the entry
# passes to the program the files it is given, and the MIME database built
# from the type definition maps each extension to its type, name and picture.
set -eu
quelle="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

desktop-file-validate "$quelle/resources/sorvenix.desktop"
grep -qx 'Exec=sorvenix %F' "$quelle/resources/sorvenix.desktop" || fehler "Exec ohne %F"
grep -qx 'MimeType=application/x-sorvenix-quotenblatt;application/x-sorvenix-plan;' \
  "$quelle/resources/sorvenix.desktop" || fehler "MimeType fehlt"

mkdir -p "$tmp/mime/packages"
cp "$quelle/packaging/sorvenix-mime.xml" "$tmp/mime/packages/sorvenix.xml"
update-mime-database "$tmp/mime"
grep -qx '50:application/x-sorvenix-quotenblatt:\*.qsvx' "$tmp/mime/globs2" || fehler "*.qsvx fehlt"
grep -qx '50:application/x-sorvenix-plan:\*.psvx' "$tmp/mime/globs2" || fehler "*.psvx fehlt"
grep -q 'xml:lang="de">Sorvenix-Quotenblatt<' "$tmp/mime/application/x-sorvenix-quotenblatt.xml" || fehler "Name Quotenblatt"
grep -q 'xml:lang="de">Sorvenix-Plan<' "$tmp/mime/application/x-sorvenix-plan.xml" || fehler "Name Plan"
grep -qx 'application/x-sorvenix-quotenblatt:application-x-sorvenix-quotenblatt' "$tmp/mime/icons" || fehler "Bild Quotenblatt"
grep -qx 'application/x-sorvenix-plan:application-x-sorvenix-plan' "$tmp/mime/icons" || fehler "Bild Plan"
xmllint --noout "$quelle/resources/bilder/quotenblatt_datei.svg" "$quelle/resources/bilder/plan_datei.svg"
echo "Menüeintrag und Dateitypen in Ordnung"
