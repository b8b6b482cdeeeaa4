#!/bin/sh
# Each folder of the program is a library that publishes only its own
# headers, so a file reaches no header of a library it does not link. A
# relative include that climbs out of its folder ("../x.h", "a/../../b.h"),
# or one by an absolute path, would get around that unseen; this finds them
# in every source of the program, its tests, benchmarks and fuzz targets.
# Usage: einbindungen_test.sh SOURCE_DIR [FOLDER...]   (default: the program's folders)
set -u
cd "$1" || exit 2
shift
[ $# -gt 0 ] || set -- src tests fuzz bench hilfe resources
muster='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](/|([^">]*/)?\.\.[/">])'
funde=$(grep -rnE --include='*.cpp' --include='*.h' --include='*.c' "$muster" "$@")
if [ -n "$funde" ]; then
  echo "Einbindung außerhalb des eigenen Ordners:"
  printf '%s\n' "$funde"
  exit 1
fi
