#pragma once

// Files of one fixed-size record. A read fails with the run-time's text when
// the file is shorter than the record; bytes after it are ignored. A write
// goes to a temporary file beside the target, which replaces the target only
// when the whole record was written, so a failed save leaves the old file.

#include <functional>

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace SatzDatei {

// Reads the first `groesse` bytes. Throws EFehler; on a short file
// `gelesen` (if given) receives the bytes read, padded with zeros.
QByteArray lesen(const QString &pfad, int groesse, QByteArray *gelesen = nullptr);

// Replaces the file at `pfad` with `satz`. Throws EFehler.
void schreiben(const QString &pfad, const QByteArray &satz);

// Test seam: how the bytes reach the temporary file (default: QIODevice::write).
using Schreiber = std::function<qint64(QIODevice &, const QByteArray &)>;
void setzeSchreiber(Schreiber schreiber); // an empty function restores the default

} // namespace SatzDatei
