// The hand-over message from a second start: any bytes as another program
// of the user could send them. Properties: read whole, byte by byte or split
// in two, the reader comes to the same end with the same paths, as long as
// the bytes fit the limit (beyond it, whole, they are refused); a complete
// message holds the paths Qt's own list reading finds, the empty ones left
// out, and packed again reads back the same; a refused one holds none.

#include <QBuffer>

#include "desktop/logic/uebergabeformat.h"
#include "fuzz_gemeinsam.h"

namespace {

using namespace Uebergabeformat;

constexpr qsizetype Grenze = 256; // small, so that the limits are met

class TEingang
{
public:
    TEingang() : leser(&puffer, Grenze) { puffer.open(QIODevice::ReadOnly); }
    Stand weiter(const QByteArray &daten)
    {
        puffer.buffer().append(daten);
        return leser.weiter();
    }
    const QStringList &dateien() const { return leser.dateien(); }

private:
    QBuffer puffer;
    TLeser leser;
};

void GleichesEnde(const TEingang &ganz, Stand standGanz, const QByteArray &eingabe)
{
    TEingang einzeln;
    Stand standEinzeln = Stand::Unvollstaendig;
    for (const char c : eingabe)
        standEinzeln = einzeln.weiter(QByteArray(1, c));
    if (eingabe.isEmpty())
        standEinzeln = einzeln.weiter({});
    PRUEFE(standEinzeln == standGanz);
    PRUEFE(einzeln.dateien() == ganz.dateien());

    TEingang geteilt;
    const qsizetype teil = eingabe.isEmpty() ? 0 : static_cast<unsigned char>(eingabe.at(0)) % eingabe.size();
    const Stand erst = geteilt.weiter(eingabe.left(teil));
    PRUEFE(erst != Stand::Fertig || standGanz == Stand::Fertig);
    PRUEFE(geteilt.weiter(eingabe.mid(teil)) == standGanz);
    PRUEFE(geteilt.dateien() == ganz.dateien());
}

void FertigPruefen(const TEingang &ganz, const QByteArray &eingabe)
{
    QDataStream strom(eingabe);
    strom.setVersion(StromVersion);
    QStringList qt;
    strom >> qt;
    PRUEFE(strom.status() == QDataStream::Ok);
    qt.removeAll(QString());
    PRUEFE(qt == ganz.dateien());

    TEingang wieder;
    PRUEFE(wieder.weiter(verpacken(ganz.dateien())) == Stand::Fertig);
    PRUEFE(wieder.dateien() == ganz.dateien());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *daten, std::size_t n)
{
    const QByteArray eingabe(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(n));
    TEingang ganz;
    const Stand stand = ganz.weiter(eingabe);
    if (eingabe.size() > Grenze)
        PRUEFE(stand == Stand::Ungueltig);
    else
        GleichesEnde(ganz, stand, eingabe);
    if (stand == Stand::Fertig)
        FertigPruefen(ganz, eingabe);
    else if (stand == Stand::Ungueltig)
        PRUEFE(ganz.dateien().isEmpty());
    return 0;
}
