#pragma once

// Files of one fixed-size record. A read fails with the run-time's text when
// the file is shorter than the record; bytes after it are ignored.
//
// A write never goes through a buffer that could hide a failure: the record
// is written with plain system calls into a new temporary file beside the
// target, every byte's answer is checked, the file is flushed to the disk,
// and only then does it replace the target. Any failure removes the
// temporary file and leaves the old one as it was.

#include <QByteArray>
#include <QString>

namespace SatzDatei {

// Reads the first `groesse` bytes. Throws EFehler; on a short file
// `gelesen` (if given) receives the bytes read, padded with zeros.
QByteArray lesen(const QString &pfad, int groesse, QByteArray *gelesen = nullptr);

// Replaces the file at `pfad` with `satz`. Throws EFehler. A symbolic link
// is followed, so the file it points at is replaced and the link stays; the
// old file's permission bits are kept, a new file gets 0666 less the umask.
void schreiben(const QString &pfad, const QByteArray &satz);

} // namespace SatzDatei
