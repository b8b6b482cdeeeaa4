#pragma once

// The installer's signature. An installer file ends with a 64-byte Ed25519
// signature over a fixed context text followed by every byte before the
// signature. The context keeps a signature made by the same key for anything
// else (another file format, a message) from ever verifying as an installer.
// The program accepts only the public key it was built with.

#include <array>
#include <optional>

#include <QByteArray>
#include <QString>

namespace Signatur {

inline constexpr int Laenge = 64;
using OeffentlicherSchluessel = std::array<unsigned char, 32>;
using GeheimerSchluessel = std::array<unsigned char, 64>;

// The biggest installer the program downloads or checks, signature included.
inline constexpr qint64 HoechstGroesse = 256LL * 1024 * 1024;

// The bytes that come before the file's content in what is signed.
QByteArray Kontext();

// 64 hex digits, either case; nothing else around them.
std::optional<OeffentlicherSchluessel> SchluesselAusHex(const QString &hex);
QString AlsHex(const OeffentlicherSchluessel &schluessel);

// The maker's key this program was built with.
const OeffentlicherSchluessel &EingebauterSchluessel();

// A new key pair from the system's random source.
void NeuesPaar(OeffentlicherSchluessel &oeffentlich, GeheimerSchluessel &geheim);
OeffentlicherSchluessel OeffentlicherTeil(const GeheimerSchluessel &geheim);

// The 64 signature bytes for `inhalt`, to be appended to it.
QByteArray Signieren(const QByteArray &inhalt, const GeheimerSchluessel &geheim);

// Whether `datei` (content, then signature) carries a valid signature.
bool Gueltig(const QByteArray &datei, const OeffentlicherSchluessel &schluessel);

// Opens the regular file at `pfad` once (a link is not followed), reads it
// whole and checks what it read. Only when the check passes and the file did
// not change meanwhile is that same open file made executable for its owner
// (and writable by nobody else). True when all of this held and the name still
// leads to that file; a file that fails the check is left as it was.
bool InstallerFreigeben(const QString &pfad, const OeffentlicherSchluessel &schluessel);

} // namespace Signatur
