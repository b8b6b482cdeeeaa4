#include "oddssheet/logic/quotenblatt.h"

#include "files/ansi.h"
#include "core/zahlen.h"

namespace {
int textOffset(int zeile, int spalte)
{
    return TQuotenblatt::OffTexte + zeile * TQuotenblatt::GrZeile + spalte * TQuotenblatt::GrText;
}
int fiOffset(int zeile) { return TQuotenblatt::OffFITexte + zeile * TQuotenblatt::GrFIText; }
} // namespace

TQuotenblatt TQuotenblatt::ausBytes(const QByteArray &satz)
{
    Q_ASSERT(satz.size() >= Groesse);
    TQuotenblatt blatt;
    for (int r = 0; r < AnzSpiele; ++r) {
        TSpielZeile &z = blatt.zeilen[r];
        for (int j = 0; j < 4; ++j)
            z.texte[j] = LeseKurzString(satz, textOffset(r, j), GrText);
        z.fiText = LeseKurzString(satz, fiOffset(r), GrFIText);
        z.markiert = satz[OffMarkiert + r] != 0;
        const auto tipp = static_cast<signed char>(satz[OffTipps + r]);
        z.tipp = tipp < 0 ? -1 : qMin<int>(tipp, 2);
    }
    blatt.Wetteinsatz = LeseInt32(satz, OffWetteinsatz);
    return blatt;
}

QByteArray TQuotenblatt::alsBytes(const QByteArray &basis) const
{
    QByteArray satz = basis.size() == Groesse ? basis : QByteArray(Groesse, '\0');
    for (int r = 0; r < AnzSpiele; ++r) {
        const TSpielZeile &z = zeilen[r];
        for (int j = 0; j < 4; ++j)
            SchreibeKurzString(satz, textOffset(r, j), GrText, z.texte[j]);
        SchreibeKurzString(satz, fiOffset(r), GrFIText, z.fiText);
        satz[OffMarkiert + r] = z.markiert ? 1 : 0;
        satz[OffTipps + r] = static_cast<char>(z.tipp & 0xFF);
    }
    SchreibeInt32(satz, OffWetteinsatz, Wetteinsatz);
    return satz;
}

std::int32_t TQuotenblatt::einsatzAusText(const QString &text) { return text.isEmpty() ? 0 : TextZuGanzzahl(text); }

QString TQuotenblatt::einsatzAlsText(std::int32_t einsatz)
{
    return einsatz > 0 ? QString::number(einsatz) : QString();
}
