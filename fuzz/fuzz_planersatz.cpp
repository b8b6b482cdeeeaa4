// The planner record: any 44 bytes read and written back. Property: read,
// write, read gives the same record, and the second write the same bytes.

#include "fuzz_gemeinsam.h"
#include "planner/logic/planersatz.h"

namespace {

bool gleich(const TPlanerSatz &a, const TPlanerSatz &b)
{
    return a.QuotenTexte == b.QuotenTexte && a.Positionen == b.Positionen && a.EinsatzText == b.EinsatzText &&
           a.Absichern == b.Absichern && a.NurAbsichern == b.NurAbsichern && a.TippKombi == b.TippKombi;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    const TPlanerSatz satz = TPlanerSatz::ausBytes(SatzAus(daten, n, TPlanerSatz::Groesse));
    for (const QString &t : satz.QuotenTexte)
        PRUEFE(t.size() <= TPlanerSatz::GrText - 1);
    PRUEFE(satz.EinsatzText.size() <= TPlanerSatz::GrText - 1);
    const QByteArray geschrieben = satz.alsBytes();
    PRUEFE(geschrieben.size() == TPlanerSatz::Groesse);
    const TPlanerSatz wieder = TPlanerSatz::ausBytes(geschrieben);
    PRUEFE(gleich(satz, wieder));
    PRUEFE(wieder.alsBytes() == geschrieben);
    return 0;
}
