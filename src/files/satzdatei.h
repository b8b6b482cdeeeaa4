#pragma once

// Files of one fixed-size record. A read fails with the run-time's text when
// the file is shorter than the record; bytes after it are ignored.
//
// A write never goes through a buffer that could hide a failure: the record
// is written with plain system calls into a new temporary file beside the
// target, every byte's answer is checked, the file is flushed to the disk,
// and only then does it replace the target. Any failure removes the
// temporary file and leaves the old one as it was. The same writer takes a
// file that arrives piece by piece (a download).

#include <QByteArray>
#include <QString>

namespace SatzDatei {

// Reads the first `groesse` bytes. Throws EFehler; on a short file
// `gelesen` (if given) receives the bytes read, padded with zeros.
QByteArray lesen(const QString &pfad, int groesse, QByteArray *gelesen = nullptr);

// Replaces the file at `pfad` with `satz`. Throws EFehler. A symbolic link
// is followed, so the file it points at is replaced and the link stays, but
// only where the kernel would follow it in a shared folder: the link is the
// user's own or lies in a folder no one else can write; any other link is
// refused with "File access denied". The old file's permission bits are
// kept, a new file is the owner's alone (0600); the new file always belongs
// to the user who saves.
void schreiben(const QString &pfad, const QByteArray &satz);

// Writes a file piece by piece with the guarantees above: the pieces go into
// the temporary file, and only `abschliessen()` puts it in place of the
// target. Dropped before that (or after any failure), it removes the
// temporary file and the target stays as it was. Every call throws EFehler.
class Schreiber
{
public:
    // What the new file replaces when `pfad` is a symbolic link.
    enum class Verweis {
        Folgen,   // the file it points at (a user's own document)
        Ersetzen, // the link itself: a fixed name in a shared folder must
                  // never let a planted link choose what gets overwritten
    };

    explicit Schreiber(const QString &pfad, Verweis verweis = Verweis::Folgen);
    ~Schreiber();
    Schreiber(const Schreiber &) = delete;
    Schreiber &operator=(const Schreiber &) = delete;

    void schreiben(const QByteArray &teil);
    void abschliessen();

private:
    QByteArray m_ziel;
    QByteArray m_ordner;
    QByteArray m_name; // the temporary file, once it is ours
    int m_fd = -1;
    bool m_uebergeben = false;
};

} // namespace SatzDatei
