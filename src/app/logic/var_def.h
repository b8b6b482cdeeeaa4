#pragma once

// Program-wide definitions: identity, folders, the odds sheet's shared state,
// the caption builder, and the number formats and conversions that every
// field of the program follows. No widgets here; see app/formen.h for the
// window-side helpers.

#include <cstdint>

#include <QString>

class QLocale;

inline const QString ProgName = QStringLiteral("Sorvenix");
inline const QString ProgVersion = QStringLiteral("1.3.1");

// Ends every message that stops a calculation.
inline const QString AbbruchZusatz = QStringLiteral("\r\rIch breche erst einmal ab.");

// Filled once at start-up, read-only afterwards. Every folder ends in "/".
extern QString ProgPfad;
extern QString DatenPfad;
extern QString TempPfad;
extern QString HilfeDatei;

// Marking colours as blue*65536 + green*256 + red: [0] dark red = not marked,
// [1] green = marked.
inline constexpr int Farben[2] = {170, 32768};

// Number of odds-sheet rows whose "tippen" box is ticked.
extern std::int32_t AnzTipps;

// "Sorvenix 1.3.1   - <name part> -".
QString Fenstertitel(const QString &text);

// Shell special folders by their classic number (26: per-user application
// data). No trailing separator; empty when the folder is unknown.
inline constexpr int CSIDL_APPDATA = 26;
QString SpezialOrdner(int csidl);

// The system's folder for temporary files, ending in "/"; empty when there is
// none (TMPDIR names a missing folder) or the path would not fit the classic
// 255-character buffer.
QString TempOrdner();

// The program's numbers are German whatever the system's locale says: a
// sheet saved on one machine opens on any other, and every text is German.
const QLocale &Deutsch();

// Display formats "#0.##," (amounts, percentages, combined odds) and
// "#0.####," (odds, fairness indices): the decimal value as a person reads
// it (15 significant digits), rounded halves away from zero, trailing zeros
// dropped, thousands grouped, German separators.
QString FormatBetrag(double wert);
QString FormatQuote(double wert);
QString FormatFest(double wert, int nachkommastellen);

// Text to number with the German decimal comma; group separators are
// refused, surrounding blanks ignored. Throws EFehler with the platform text.
long double TextZuZahl(const QString &text);
std::int32_t TextZuGanzzahl(const QString &text);

// Checked arithmetic: a division by zero or an overflow never reaches a
// rounding or a conversion to an integer; it throws the platform text.
long double Teile(long double zaehler, long double nenner);
double AlsDouble(long double wert);         // stored as 64-bit; overflow throws
std::int32_t RundeGerade(long double wert); // nearest, halves to even

// Key rules of the input fields, by the character a key produces.
bool GanzzahlTasteErlaubt(QChar zeichen); // backspace, digits
bool QuotenTasteErlaubt(QChar zeichen);   // backspace, comma, digits
