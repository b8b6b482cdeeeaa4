#pragma once

// The message a second start of the program sends to the running one: the
// list of file paths as Qt's data stream writes a QStringList (a big-endian
// 32-bit count, then per path a 32-bit byte length and its UTF-16 text), so
// that builds of different ages understand each other. The answer is one
// byte, `Bestaetigung`.
//
// The reader takes the bytes as they come and decides as early as it can:
// a count or a length that cannot fit under the size limit is refused
// before anything of that size is held.

#include <QByteArray>
#include <QStringList>

namespace Uebergabeformat {

constexpr char Bestaetigung = 'J';
constexpr qsizetype HoechstGroesse = 1 << 20; // a list of paths, never more

QByteArray verpacken(const QStringList &dateien);

enum class Stand { Unvollstaendig, Fertig, Ungueltig };

class TLeser
{
public:
    explicit TLeser(qsizetype hoechstGroesse = HoechstGroesse) : grenze(hoechstGroesse) {}

    // Adds received bytes. Once `Fertig` or `Ungueltig`, further bytes change
    // nothing. Bytes after a complete message are ignored.
    Stand weiter(const char *daten, qsizetype laenge);
    Stand stand() const { return zustand; }
    // The paths of a complete message; empty (and null) paths left out.
    const QStringList &dateien() const { return liste; }

private:
    bool zahlLesen(quint32 &zahl);
    Stand zerlegen();

    qsizetype grenze;
    QByteArray puffer;
    qsizetype pos = 0;
    qint64 anzahl = -1; // paths announced, -1 before the count has arrived
    qint64 gelesen = 0;
    QStringList liste;
    Stand zustand = Stand::Unvollstaendig;
};

} // namespace Uebergabeformat
