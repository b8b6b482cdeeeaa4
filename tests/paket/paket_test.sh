#!/usr/bin/env bash
# The Debian package of this build: cpack builds it into a scratch folder,
# dpkg-deb unpacks it there, and the unpacked program is started offscreen to
# its first window and must find the help file beside itself.
#   paket_test.sh BUILD-ORDNER
set -euo pipefail
build=$(realpath "$1")
kratz=$(mktemp -d)
trap 'rm -rf "$kratz"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$kratz/paket" >"$kratz/cpack.log" 2>&1) || { cat "$kratz/cpack.log"; fehler "cpack"; }
deb="$kratz/paket/sorvenix_1.3.1_amd64.deb"
[ -f "$deb" ] || fehler "kein $deb"
[ "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" = "Package: sorvenix Version: 1.3.1 Architecture: amd64 " ] ||
  fehler "Kopf: $(dpkg-deb -f "$deb" Package Version Architecture)"
abh=$(dpkg-deb -f "$deb" Depends)
# Every library the program links, found by dpkg-shlibdeps.
for paket in libqt6widgets6 libqt6printsupport6 libc6 qt6-translations-l10n libchm1 libsodium23; do
  grep -q "$paket" <<<"$abh" || fehler "$paket fehlt in Depends: $abh"
done
# The pictures are rendered at build time: nothing draws SVG at run time.
! grep -q svg <<<"$abh" || fehler "SVG in Depends: $abh"

wurzel="$kratz/wurzel"
dpkg-deb -x "$deb" "$wurzel"
for datei in opt/sorvenix/sorvenix opt/sorvenix/Sorvenix.chm opt/sorvenix/libsorvenix_web.so \
  usr/share/applications/sorvenix.desktop \
  usr/share/icons/hicolor/scalable/apps/sorvenix.svg usr/share/mime/packages/sorvenix.xml \
  usr/share/doc/sorvenix/copyright; do
  [ -e "$wurzel/$datei" ] || fehler "$datei fehlt im Paket"
done
[ "$(readlink "$wurzel/usr/bin/sorvenix")" = /opt/sorvenix/sorvenix ] || fehler "Verweis usr/bin/sorvenix"
# The changelog and the manual page, packed from the sources of this build.
quelle=$(realpath "$(dirname "$0")/../..")
for paar in usr/share/doc/sorvenix/changelog.gz:changelog usr/share/man/man1/sorvenix.1.gz:sorvenix.1; do
  gzip -dc "$wurzel/${paar%%:*}" | cmp -s - "$quelle/packaging/${paar#*:}" || fehler "${paar%%:*} ist nicht packaging/${paar#*:}"
done
grep -qx 'Exec=sorvenix %F' "$wurzel/usr/share/applications/sorvenix.desktop" || fehler "Exec im Menüeintrag"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$wurzel/usr/share/applications/sorvenix.desktop"
fi

# The software centres' entry: valid, tied to the menu entry, with the file types it opens and a German and an
# English summary and description.
meta="$wurzel/usr/share/metainfo/de.sorvenix.sorvenix.metainfo.xml"
[ -f "$meta" ] || fehler "AppStream-Datei fehlt im Paket"
appstreamcli validate --no-net "$meta" >"$kratz/appstream.log" 2>&1 || { cat "$kratz/appstream.log"; fehler "appstreamcli validate"; }
xwert() { xmllint --xpath "$1" "$meta"; }
[ "$(xwert 'string(/component/launchable[@type="desktop-id"])')" = sorvenix.desktop ] || fehler "launchable im AppStream"
[ -e "$wurzel/usr/share/applications/$(xwert 'string(/component/launchable)')" ] || fehler "Menüeintrag zum AppStream"
menue_typen=$(sed -n 's/^MimeType=//p' "$wurzel/usr/share/applications/sorvenix.desktop" | tr ';' '\n' | sed '/^$/d' | sort)
meta_typen=$(xwert '/component/provides/mediatype/text()' | sort)
[ -n "$meta_typen" ] && [ "$meta_typen" = "$menue_typen" ] || fehler "MIME-Typen im AppStream: $meta_typen / $menue_typen"
for teil in summary description/p; do
  [ -n "$(xwert "string(/component/$teil[not(@xml:lang)])")" ] || fehler "englisch: $teil"
  [ -n "$(xwert "string(/component/$teil[@xml:lang='de'])")" ] || fehler "deutsch: $teil"
done

# The file types as a file manager sees them once the package is installed.
mkdir -p "$kratz/mime/packages"
cp "$wurzel/usr/share/mime/packages/sorvenix.xml" "$kratz/mime/packages/"
update-mime-database "$kratz/mime"
grep -qx 'application/x-sorvenix-quotenblatt:\*\.qsvx' "$kratz/mime/globs" || fehler "MIME-Typ .qsvx"
grep -qx 'application/x-sorvenix-plan:\*\.psvx' "$kratz/mime/globs" || fehler "MIME-Typ .psvx"

mkdir -p "$kratz/daten" "$kratz/laufzeit"
ausgabe=$(cd "$kratz" && env -i PATH=/usr/bin:/bin HOME="$kratz" LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  XDG_DATA_HOME="$kratz/daten" XDG_RUNTIME_DIR="$kratz/laufzeit" SORVENIX_BEREIT_MELDEN=1 \
  timeout 120 "$wurzel/opt/sorvenix/sorvenix")
[ "$(head -n1 <<<"$ausgabe")" = bereit ] &&
  grep -qxF "Hilfe-Datei: $wurzel/opt/sorvenix/Sorvenix.chm (gefunden)" <<<"$ausgabe" ||
  fehler "Start des ausgepackten Programms: $ausgabe"
echo "Paket in Ordnung: $(basename "$deb")"
