#pragma once

// What the maker needs to publish an update: the key file that signs the
// installers and the records of the version-info file. Used by the maker's
// tool sorvenix-hersteller; every error carries a German text for it.

#include <QByteArray>
#include <QDate>
#include <QString>

#include "settings/logic/signatur.h"

namespace Herausgabe {

// One 24-byte record of "verinfos.svx": the release date as days since
// 30 December 1899 (a little-endian double), the version as a length-prefixed
// Windows-1252 text of at most 12 characters, three zero bytes. Throws
// EFehler for a version that is empty, too long or not writable in the code
// page, or an invalid date.
QByteArray VersionsSatz(const QString &version, const QDate &datum);

// The secret key file: the 64-byte secret key as 128 hex digits and a line
// feed. Writing creates the file, owner-only, and never replaces one.
// Both throw EFehler.
void GeheimSchreiben(const QString &pfad, const Signatur::GeheimerSchluessel &geheim);
Signatur::GeheimerSchluessel GeheimLesen(const QString &pfad);

// Appends the version text it installs, its length and the signature over
// both and the content to the installer at `pfad`; the file is replaced whole
// or not at all. A file that already ends with this key's signature is
// refused, as is one too big to be an installer or a version that can't be
// written in a record. Throws EFehler.
void DateiSignieren(const QString &pfad, const QString &version, const Signatur::GeheimerSchluessel &geheim);

// Signs the version list at `pfad` ("verinfos.svx") into the new or replaced
// file `pfad` + ".sig" beside it; the list itself stays as it is. Throws
// EFehler.
void VersionslisteSignieren(const QString &pfad, const Signatur::GeheimerSchluessel &geheim);

} // namespace Herausgabe
