#pragma once

// The message a second start of the program sends to the running one, in
// Qt's data stream at a fixed version: the number of paths (quint32), then
// each path as a QString: the bytes of a QStringList at that version, which
// builds of different ages both send and read. The answer is one byte,
// `Bestaetigung`.
//
// The reader takes the bytes as they arrive on the socket, each part in a
// transaction of the stream that is rolled back while the part is
// incomplete. It decides as early as it can: a count or a length that
// cannot fit under the size limit is refused before anything of that size
// is held.

#include <QByteArray>
#include <QDataStream>
#include <QStringList>

class QIODevice;

namespace Uebergabeformat {

constexpr char Bestaetigung = 'J';
constexpr qsizetype HoechstGroesse = 1 << 20; // a list of paths, never more
constexpr QDataStream::Version StromVersion = QDataStream::Qt_6_0;

QByteArray verpacken(const QStringList &dateien);

enum class Stand { Unvollstaendig, Fertig, Ungueltig };

class TLeser
{
public:
    // Reads from `quelle`, which must outlive the reader.
    explicit TLeser(QIODevice *quelle, qsizetype hoechstGroesse = HoechstGroesse);

    // Reads what has arrived so far. Once `Fertig` or `Ungueltig`, further
    // bytes change nothing; bytes after a complete message are left unread.
    Stand weiter();
    Stand stand() const { return zustand; }
    // The paths of a complete message; empty (and null) paths left out.
    const QStringList &dateien() const { return liste; }

private:
    Stand zerlegen();
    Stand anzahlLesen();
    Stand pfadLesen();
    Stand pfadPruefen();

    QDataStream strom;
    qint64 grenze;
    qint64 verbraucht = 0; // bytes of the parts read whole
    qint64 anzahl = -1;    // paths announced, -1 before the count has arrived
    qint64 gelesen = 0;
    QStringList liste;
    Stand zustand = Stand::Unvollstaendig;
};

} // namespace Uebergabeformat
