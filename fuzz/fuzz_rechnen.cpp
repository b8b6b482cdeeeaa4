// The planner's distribution and the accumulator on texts a user can type or
// a file can carry: lines of stake, three odds and a position, then a byte
// of switches. Every failure must be an EFehler or a message; overflows,
// conversions out of range and divisions by zero must never reach UBSan.

#include <QStringList>

#include "core/fehler.h"
#include "core/zahlen.h"
#include "fuzz_gemeinsam.h"
#include "oddssheet/logic/akkumulator.h"
#include "planner/logic/verteilung.h"

namespace {

void planer(const PlanerTexte &texte, std::int32_t position, unsigned schalter)
{
    const bool nurZwei = schalter & 1, rein = schalter & 2, absichern = schalter & 4;
    const Ausgaenge marken((schalter >> 3) & 7);
    const auto kombi = static_cast<Kombi>((schalter >> 6) & 3);
    try {
        if (EingabenPruefen(texte, nurZwei) != Hinweis::Keiner)
            return;
        const PlanerEingaben e = EingabenLesen(texte, nurZwei, PlanerEingaben{});
        Gewichten(e, nurZwei);
        const Verteilung v = Verteilen(e, kombi, absichern, marken, rein);
        PRUEFE(v.abweisung != Hinweis::Keiner || v.aktualisiert == AusgaengeVon(kombi));
        const int bar = static_cast<int>(schalter % 3);
        const Verteilung u = Umverteilen(e, kombi, bar, position, rein);
        PRUEFE(u.einsatz[bar] == position);
    } catch (const EFehler &) {
    }
}

void akku(const PlanerTexte &texte, unsigned schalter)
{
    TSpielZeilen zeilen;
    zeilen[0].markiert = true;
    zeilen[0].tipp = static_cast<int>(schalter % 4) - 1;
    zeilen[0].texte = {texte.quoten[0], texte.quoten[1], texte.quoten[2], QString()};
    const TAkkuErgebnis erg = AkkuBerechnen(zeilen, texte.einsatz, false);
    PRUEFE(erg.hinweis || erg.summen || !erg.fehler.isEmpty());
    try {
        SpielFI(texte.quoten[0], texte.quoten[1], texte.quoten[2]);
    } catch (const EFehler &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    DeutschEinstellen();
    if (n < 1)
        return 0;
    const unsigned schalter = daten[0];
    const QStringList zeilen =
        QString::fromUtf8(reinterpret_cast<const char *>(daten + 1), static_cast<qsizetype>(n - 1))
            .split(QLatin1Char('\n'));
    auto feld = [&](int i) { return i < zeilen.size() ? zeilen[i] : QString(); };
    const PlanerTexte texte{feld(0), {feld(1), feld(2), feld(3)}};
    std::int32_t position = 0;
    try {
        position = TextZuGanzzahl(feld(4));
    } catch (const EFehler &) {
    }
    planer(texte, position, schalter);
    akku(texte, schalter);
    return 0;
}
