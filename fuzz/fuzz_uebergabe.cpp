// The hand-over message from a second start: any bytes as another program
// of the user could send them. Properties: read whole, byte by byte or split
// in two, the reader comes to the same end with the same paths, as long as
// the bytes fit the limit (beyond it, whole, they are refused); within the
// limit a message is complete exactly when Qt's own list reading reads it,
// and holds the paths that finds, the empty ones left out; packed again it
// reads back the same; a refused one holds none.

#include <optional>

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

// Qt's reading of a list, where its count cannot make it reserve much.
std::optional<QStringList> WieQt(const QByteArray &eingabe)
{
    QDataStream strom(eingabe);
    strom.setVersion(StromVersion);
    quint32 anzahl = 0;
    strom >> anzahl;
    if (strom.status() != QDataStream::Ok || anzahl > Grenze / 4)
        return std::nullopt;
    QDataStream nochmal(eingabe);
    nochmal.setVersion(StromVersion);
    QStringList liste;
    nochmal >> liste;
    if (nochmal.status() != QDataStream::Ok)
        return std::nullopt;
    liste.removeAll(QString());
    return liste;
}

void WieQtPruefen(const TEingang &ganz, Stand stand, const QByteArray &eingabe)
{
    const std::optional<QStringList> qt = WieQt(eingabe);
    PRUEFE(qt.has_value() == (stand == Stand::Fertig));
    if (qt)
        PRUEFE(*qt == ganz.dateien());
}

void FertigPruefen(const TEingang &ganz)
{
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
    if (eingabe.size() > Grenze) {
        PRUEFE(stand == Stand::Ungueltig);
    } else {
        GleichesEnde(ganz, stand, eingabe);
        WieQtPruefen(ganz, stand, eingabe);
    }
    if (stand == Stand::Fertig)
        FertigPruefen(ganz);
    else if (stand == Stand::Ungueltig)
        PRUEFE(ganz.dateien().isEmpty());
    return 0;
}
