#pragma once

// The version-info file "verinfos.svx" that the maker publishes: records of
// 24 bytes, no header. Bytes 0..7 hold the release date (a double, not read
// here), bytes 8..20 the version text as a length-prefixed Windows-1252 slot
// (length byte 0 to 12), bytes 21..23 alignment.

#include <optional>

#include <QByteArray>
#include <QString>

namespace VerInfo {

constexpr int SatzGroesse = 24;
constexpr int OffVersion = 8;
constexpr int MaxVersionLaenge = 12;
// The largest version list the program reads; it holds a few records.
constexpr qsizetype HoechstGroesse = 1024 * 1024;

// The version text of the last complete record. Empty optional when the data
// hold no complete record or that record's length byte is above 12: such a
// file is broken and must not pass for a published version.
std::optional<QString> LetzteVersion(const QByteArray &daten);

// Orders two version texts: dot-separated parts from the left, parts of
// digits only by their number, any other part by its text; a text that runs
// out first is the older. Texts that differ in any way never compare equal
// (number-equal parts such as "01" and "1" are then ordered by their text).
int VersionVergleichen(const QString &a, const QString &b);

// One record as the maker writes it (for the maker's tool and for tests).
// The text is cut to 12 code-page characters.
QByteArray Satz(double datum, const QString &version);

} // namespace VerInfo
