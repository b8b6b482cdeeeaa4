// The options record: any 527 bytes as read at start-up. Property: storing
// the five values read back into the record changes no byte except a length
// byte that lay above its slot (it is clamped), and reads the same values.

#include "files/ansi.h"
#include "fuzz_gemeinsam.h"
#include "files/optionensatz.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    TOptionenSatz satz;
    satz.bytes = SatzAus(daten, n, TOptionenSatz::Groesse);
    struct Slot
    {
        int offset, groesse;
        QString (TOptionenSatz::*lesen)() const;
    };
    const Slot felder[] = {
        {TOptionenSatz::OffStartDateiQuotenblatt, TOptionenSatz::GrStartDatei, &TOptionenSatz::StartDateiQuotenblatt},
        {TOptionenSatz::OffStartDateiPlaner, TOptionenSatz::GrStartDatei, &TOptionenSatz::StartDateiPlaner},
        {TOptionenSatz::OffEinsatzQuotenblatt, TOptionenSatz::GrEinsatz, &TOptionenSatz::EinsatzQuotenblatt},
        {TOptionenSatz::OffEinsatzPlaner, TOptionenSatz::GrEinsatz, &TOptionenSatz::EinsatzPlaner},
        {TOptionenSatz::OffTippAnzahl, TOptionenSatz::GrTippAnzahl, &TOptionenSatz::TippAnzahl},
    };
    TOptionenSatz neu = satz;
    QByteArray erwartet = satz.bytes;
    for (const Slot &s : felder) {
        const QString wert = (satz.*s.lesen)();
        PRUEFE(wert.size() <= s.groesse - 1);
        SchreibeKurzString(neu.bytes, s.offset, s.groesse, wert);
        erwartet[s.offset] = static_cast<char>(wert.size());
    }
    PRUEFE(neu.bytes.size() == TOptionenSatz::Groesse);
    PRUEFE(neu.bytes == erwartet);
    for (const Slot &s : felder)
        PRUEFE((neu.*s.lesen)() == (satz.*s.lesen)());
    return 0;
}
