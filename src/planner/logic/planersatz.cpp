#include "planner/logic/planersatz.h"

#include "files/ansi.h"

QByteArray TPlanerSatz::alsBytes() const
{
    QByteArray satz(Groesse, '\0');
    for (int k = 0; k < 3; ++k) {
        SchreibeKurzString(satz, OffQuotenTexte + GrText * k, GrText, QuotenTexte[k]);
        SchreibeInt32(satz, OffPositionen + 4 * k, Positionen[k]);
        satz[OffAbsichern + k] = Absichern[k] ? 1 : 0;
    }
    SchreibeKurzString(satz, OffEinsatzText, GrText, EinsatzText);
    satz[OffNurAbsichern] = NurAbsichern ? 1 : 0;
    satz[OffTippKombi] = static_cast<char>(TippKombi);
    return satz;
}

TPlanerSatz TPlanerSatz::ausBytes(const QByteArray &bytes)
{
    TPlanerSatz s;
    for (int k = 0; k < 3; ++k) {
        s.QuotenTexte[k] = LeseKurzString(bytes, OffQuotenTexte + GrText * k, GrText);
        s.Positionen[k] = LeseInt32(bytes, OffPositionen + 4 * k);
        s.Absichern[k] = bytes[OffAbsichern + k] != 0;
    }
    s.EinsatzText = LeseKurzString(bytes, OffEinsatzText, GrText);
    s.NurAbsichern = bytes[OffNurAbsichern] != 0;
    s.TippKombi = static_cast<std::uint8_t>(bytes[OffTippKombi]);
    return s;
}
