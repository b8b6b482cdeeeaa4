// Text to number and the two display formats. The input is a field text
// (UTF-8) and, read as raw bytes, a double to format.
// Properties: a text that converts gives a value whose odds format converts
// back (group separators taken out, as a user would type it) to a value that
// formats the same; a whole number writes and reads back unchanged; a format
// never yields more than 4 decimals; conversions fail only with EFehler.

#include <cmath>
#include <cstring>
#include <limits>

#include "core/fehler.h"
#include "core/zahlen.h"
#include "fuzz_gemeinsam.h"

namespace {

QString ohneGruppen(QString text) { return text.remove(QLocale().groupSeparator()); }

void formatRundreise(double wert)
{
    if (!std::isfinite(wert)) {
        bool geworfen = false;
        try {
            FormatQuote(wert);
        } catch (const EFehler &) {
            geworfen = true;
        }
        PRUEFE(geworfen);
        return;
    }
    for (int stellen : {2, 4}) {
        const QString text = FormatFest(wert, stellen);
        const qsizetype komma = text.indexOf(QLocale().decimalPoint());
        PRUEFE(komma < 0 || text.size() - komma - 1 <= stellen);
        const long double wieder = TextZuZahl(ohneGruppen(text));
        // Fifteen digits round the largest doubles up past the largest
        // double: such a text reads back as a number no double holds, which
        // the program reports as an overflow instead of a wrong value.
        if (std::fabs(wieder) > std::numeric_limits<double>::max()) {
            PRUEFE(std::fabs(wert) > 1.7976931348623e308);
            continue;
        }
        PRUEFE(FormatFest(static_cast<double>(wieder), stellen) == text);
    }
}

void textRundreise(const QString &text)
{
    try {
        const long double wert = TextZuZahl(text);
        PRUEFE(!std::isnan(wert));
        if (std::isfinite(static_cast<double>(wert)))
            formatRundreise(static_cast<double>(wert));
    } catch (const EFehler &) {
    }
    try {
        const std::int32_t ganz = TextZuGanzzahl(text);
        PRUEFE(TextZuGanzzahl(QString::number(ganz)) == ganz);
    } catch (const EFehler &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    DeutschEinstellen();
    textRundreise(QString::fromUtf8(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(n)));
    if (n >= sizeof(double)) {
        double wert;
        std::memcpy(&wert, daten, sizeof wert);
        formatRundreise(wert);
    }
    return 0;
}
