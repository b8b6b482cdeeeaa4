#pragma once

// The number formats and conversions that every field and file of the
// program follows, the checked arithmetic behind them, and the key rules of
// the input fields.

#include <cstdint>

#include <QString>

class QLocale;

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
