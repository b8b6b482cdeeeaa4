// The odds-sheet record: any 15,516 bytes read into rows and written back.
// Property: what was read writes a record that reads the same and writes
// itself again byte for byte; every field stays within its slot.

#include "fuzz_gemeinsam.h"
#include "oddssheet/logic/quotenblatt.h"

namespace {

bool gleich(const TQuotenblatt &a, const TQuotenblatt &b)
{
    if (a.Wetteinsatz != b.Wetteinsatz)
        return false;
    for (int r = 0; r < AnzSpiele; ++r) {
        const TSpielZeile &x = a.zeilen[r], &y = b.zeilen[r];
        if (x.texte != y.texte || x.fiText != y.fiText || x.markiert != y.markiert || x.tipp != y.tipp)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    const QByteArray satz = SatzAus(daten, n, TQuotenblatt::Groesse);
    const TQuotenblatt blatt = TQuotenblatt::ausBytes(satz);
    for (const TSpielZeile &z : blatt.zeilen) {
        for (const QString &t : z.texte)
            PRUEFE(t.size() <= TQuotenblatt::GrText - 1);
        PRUEFE(z.fiText.size() <= TQuotenblatt::GrFIText - 1);
        PRUEFE(z.tipp >= -1 && z.tipp <= 2);
    }
    const QByteArray geschrieben = blatt.alsBytes();
    PRUEFE(geschrieben.size() == TQuotenblatt::Groesse);
    const TQuotenblatt wieder = TQuotenblatt::ausBytes(geschrieben);
    PRUEFE(gleich(blatt, wieder));
    PRUEFE(wieder.alsBytes() == geschrieben);
    return 0;
}
