#include "help/logic/chm.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include "files/ansi.h"

namespace {

// Little-endian fields, read only where the caller checked the bounds.
quint32 u32(const QByteArray &b, qsizetype pos)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + pos);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 u16(const QByteArray &b, qsizetype pos)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + pos);
    return quint16(p[0] | p[1] << 8);
}

quint64 u64(const QByteArray &b, qsizetype pos) { return quint64(u32(b, pos)) | quint64(u32(b, pos + 4)) << 32; }

// Block `nr` of the directory's blocks, empty when there is no such block.
QByteArray block(const QByteArray &bloecke, qint64 laenge, qint64 nr)
{
    if (nr < 0 || (nr + 1) * laenge > bloecke.size())
        return {};
    return bloecke.mid(nr * laenge, laenge);
}

// A variable-length number of the directory: 7 bits a byte, high bit "more".
bool encint(const QByteArray &b, qsizetype &pos, qsizetype ende, quint64 &wert)
{
    wert = 0;
    for (int i = 0; i < 9 && pos < ende; ++i) {
        const auto c = static_cast<unsigned char>(b.at(pos++));
        wert = wert << 7 | (c & 0x7F);
        if (!(c & 0x80))
            return true;
    }
    return false;
}

// The blocks an index block leads to; empty optional when its entries don't
// fit the block.
std::optional<QList<qint64>> indexKinder(const QByteArray &b)
{
    const quint32 frei = u32(b, 4);
    if (frei > quint32(b.size()) - 8)
        return std::nullopt;
    QList<qint64> kinder;
    const qsizetype ende = b.size() - frei;
    for (qsizetype pos = 8; pos < ende;) {
        quint64 name = 0, kind = 0;
        if (!encint(b, pos, ende, name) || name > quint64(ende - pos))
            return std::nullopt;
        pos += qsizetype(name);
        if (!encint(b, pos, ende, kind) || kind > quint64(INT32_MAX))
            return std::nullopt;
        kinder.append(qint64(kind));
    }
    return kinder;
}

// The search descends from the index root through index blocks until it
// reaches a listing block; a block that leads back to one on its own path
// made it run forever.
bool indexOhneSchleife(const QByteArray &bloecke, qint64 laenge, qint64 wurzel)
{
    QHash<qint64, int> zustand; // 1: on the path, 2: done
    QList<std::pair<qint64, QList<qint64>>> pfad;
    auto betreten = [&](qint64 nr) {
        const QByteArray b = block(bloecke, laenge, nr);
        zustand.insert(nr, 2);
        if (b.startsWith("PMGL"))
            return true;
        const std::optional<QList<qint64>> kinder = b.startsWith("PMGI") ? indexKinder(b) : std::nullopt;
        if (!kinder)
            return false;
        zustand.insert(nr, 1);
        pfad.append({nr, *kinder});
        return true;
    };
    if (!betreten(wurzel))
        return false;
    while (!pfad.isEmpty()) {
        auto &[nr, kinder] = pfad.last();
        if (kinder.isEmpty()) {
            zustand.insert(nr, 2);
            pfad.removeLast();
            continue;
        }
        const qint64 kind = kinder.takeLast();
        const int z = zustand.value(kind);
        if (z == 1 || (z == 0 && !betreten(kind)))
            return false;
    }
    return true;
}

// The listing of all files runs from the first listing block along each
// block's "next" number; a chain that comes back to a block ran forever.
bool listeEndet(const QByteArray &bloecke, qint64 laenge, qint64 erster)
{
    QSet<qint64> gesehen;
    for (qint64 nr = erster; nr != -1;) {
        const QByteArray b = block(bloecke, laenge, nr);
        if (!b.startsWith("PMGL") || gesehen.contains(nr))
            return false;
        gesehen.insert(nr);
        nr = qint32(u32(b, 0x10));
    }
    return true;
}

// A file of the archive's own bookkeeping as the directory lists it: read
// only where it is stored uncompressed and small, as the compression's data
// must not need itself. Empty when the directory has no such file.
std::optional<QByteArray> metaLesen(QFile &datei, const QByteArray &bloecke, qint64 laenge, quint64 datenVon,
                                    const QByteArray &name)
{
    for (qint64 nr = 0; nr * laenge < bloecke.size(); ++nr) {
        const QByteArray b = block(bloecke, laenge, nr);
        const quint32 frei = u32(b, 4);
        if (!b.startsWith("PMGL") || frei > quint32(laenge) - 0x14)
            continue;
        const qsizetype ende = laenge - frei;
        for (qsizetype pos = 0x14; pos < ende;) {
            quint64 n = 0, bereich = 0, von = 0, groesse = 0;
            if (!encint(b, pos, ende, n) || n > quint64(ende - pos))
                break;
            const bool gesucht = b.mid(pos, qsizetype(n)) == name;
            pos += qsizetype(n);
            if (!encint(b, pos, ende, bereich) || !encint(b, pos, ende, von) || !encint(b, pos, ende, groesse))
                break;
            if (!gesucht)
                continue;
            if (bereich != 0 || groesse > 4096 || von > quint64(datei.size()) || !datei.seek(qint64(datenVon + von)))
                return std::nullopt;
            const QByteArray inhalt = datei.read(qint64(groesse));
            return inhalt.size() == qsizetype(groesse) ? std::optional(inhalt) : std::nullopt;
        }
    }
    return QByteArray();
}

// The archive library divides by the compressed section's block length and
// by the windows between resets as the file states them: a zero there
// stopped the program with a division by zero. An archive without
// compressed section has neither file and needs no check.
bool kompressionGlaubhaft(const std::optional<QByteArray> &reset, const std::optional<QByteArray> &steuer)
{
    if (!reset || !steuer)
        return false;
    if (!reset->isEmpty() && (reset->size() < 0x28 || u64(*reset, 0x20) == 0 || u64(*reset, 0x20) > 0x200000))
        return false;
    if (steuer->isEmpty())
        return true;
    if (steuer->size() < 0x18 || steuer->mid(4, 4) != "LZXC")
        return false;
    // Version 2 counts intervals and windows in units of 32 KiB.
    const quint64 einheit = u32(*steuer, 8) == 2 ? 0x8000 : 1;
    const quint64 intervall = u32(*steuer, 0x0C) * einheit, fenster = u32(*steuer, 0x10) * einheit;
    const quint64 fensterJeReset = u32(*steuer, 0x14);
    const bool fensterGut = fenster >= 0x8000 && fenster <= 0x200000 && (fenster & (fenster - 1)) == 0;
    return fensterGut && intervall >= fenster / 2 && intervall <= 0x7FFFFFFF && fensterJeReset >= 1 &&
           fensterJeReset <= 0xFFFF;
}

// The archive library trusts the headers and the directory as they stand: a
// damaged block length made it ask for 4 GiB, a block that named itself as
// the next made it list forever. So before the library sees the file, the
// directory must lie inside the file, hold the blocks its header counts, and
// its chains must end, and the compression's data must hold no zero it
// divides by. Help compilers write 4 KiB blocks; anything far from that is
// damage.
bool kopfGlaubhaft(QFile &datei)
{
    constexpr int ItsfV2 = 0x58, ItsfV3 = 0x60, Itsp = 0x54;
    const qint64 groesse = datei.size();
    const QByteArray itsf = datei.read(ItsfV3);
    if (itsf.size() < ItsfV2 || !itsf.startsWith("ITSF"))
        return false;
    const quint32 version = u32(itsf, 4);
    if ((version != 2 && version != 3) || itsf.size() < (version == 3 ? ItsfV3 : ItsfV2))
        return false;
    const quint64 dirVon = u64(itsf, 0x48), dirLaenge = u64(itsf, 0x50);
    if (dirVon > quint64(groesse) || dirLaenge > quint64(groesse) - dirVon || dirLaenge < Itsp ||
        !datei.seek(qint64(dirVon)))
        return false;
    const QByteArray itsp = datei.read(Itsp);
    if (itsp.size() < Itsp || !itsp.startsWith("ITSP"))
        return false;
    const quint64 itspLaenge = u32(itsp, 0x08), blockLaenge = u32(itsp, 0x10), anzahl = u32(itsp, 0x2C);
    if (itspLaenge < Itsp || blockLaenge < 0x100 || blockLaenge > 0x10000 ||
        itspLaenge + anzahl * blockLaenge > dirLaenge || !datei.seek(qint64(dirVon + itspLaenge)))
        return false;
    const QByteArray bloecke = datei.read(qint64(anzahl * blockLaenge));
    const auto wurzel = qint32(u32(itsp, 0x1C)), erster = qint32(u32(itsp, 0x20));
    if (bloecke.size() != qsizetype(anzahl * blockLaenge) || !listeEndet(bloecke, qint64(blockLaenge), erster) ||
        (wurzel != -1 && !indexOhneSchleife(bloecke, qint64(blockLaenge), wurzel)))
        return false;
    const quint64 datenVon = version == 3 ? u64(itsf, 0x58) : dirVon + dirLaenge;
    const auto meta = [&](const char *name) {
        return metaLesen(datei, bloecke, qint64(blockLaenge), datenVon, QByteArray("::DataSpace/") + name);
    };
    return kompressionGlaubhaft(meta("Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
                                     "InstanceData/ResetTable"),
                                meta("Storage/MSCompressed/ControlData"));
}

// A zero-terminated string inside `daten`, never reaching past its end.
QByteArray bisNull(const QByteArray &daten, qsizetype von)
{
    if (von < 0 || von >= daten.size())
        return {};
    const qsizetype ende = daten.indexOf('\0', von);
    return daten.mid(von, (ende < 0 ? daten.size() : ende) - von);
}

// The lookup key of a path: case and separator as the help format ignores them.
QString schluessel(QString pfad) { return pfad.replace(QLatin1Char('\\'), QLatin1Char('/')).toLower(); }

// The archive's files with the bytes of their names as stored: a name in
// Windows-1252, as older compilers wrote them, is only found again by those
// bytes, not by the UTF-8 of its text. Every file lies below "/"; any other
// name is damage.
struct Sammlung
{
    QStringList namen;
    QHash<QString, QByteArray> roh;
};

int sammeln(chmFile *, chmUnitInfo *info, void *kontext)
{
    auto *sammlung = static_cast<Sammlung *>(kontext);
    const QByteArray pfad(info->path, int(qstrnlen(info->path, CHM_MAX_PATHLEN + 1)));
    if (pfad.startsWith('/') && !pfad.endsWith('/')) {
        const QString name = HilfeTextAusBytes(pfad);
        sammlung->namen.append(name);
        sammlung->roh.insert(name, pfad);
    }
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

QString HilfeTextAusBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return VonAnsi(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

ChmArchiv::~ChmArchiv() { schliessen(); }

void ChmArchiv::schliessen()
{
    if (datei)
        chm_close(datei);
    datei = nullptr;
    status = Zustand::Geschlossen;
    alleDateien.clear();
    rohNamen.clear();
    klein.clear();
    systemTitel.clear();
    systemStandard.clear();
    systemInhalt.clear();
    systemIndex.clear();
    themenKarte.clear();
}

ChmArchiv::Zustand ChmArchiv::oeffnen(const QString &pfad)
{
    schliessen();
    dateiPfad = pfad;
    const QFileInfo info(pfad);
    if (!info.exists() || !info.isFile()) {
        status = Zustand::Fehlt;
        return status;
    }
    status = Zustand::Beschaedigt;
    // The file is opened once, without waiting for a writer (a FIFO) and
    // checked to be a regular file; the archive library then opens that very
    // file through its descriptor, not the name again, which could lead
    // elsewhere by now.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0)
        return status;
    QFile roh;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !roh.open(fd, QIODevice::ReadOnly) || !kopfGlaubhaft(roh)) {
        ::close(fd);
        return status;
    }
    roh.close();
    datei = chm_open(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData());
    ::close(fd); // the library holds its own descriptor of the same file
    if (!datei)
        return status;
    Sammlung sammlung;
    const bool ganz =
        chm_enumerate(datei, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES, sammeln, &sammlung);
    // What a broken directory still lists stays readable by its listed name.
    alleDateien = sammlung.namen;
    rohNamen = sammlung.roh;
    for (const QString &d : std::as_const(alleDateien))
        klein.insert(schluessel(d), d);
    if (!ganz || !systemLesen())
        return status;
    // Without a readable start page or contents the file can't be used at all.
    if (!systemStandard.isEmpty() && !lesen(systemStandard))
        return status;
    if (!systemInhalt.isEmpty() && !lesen(systemInhalt))
        return status;
    if (systemStandard.isEmpty() && systemInhalt.isEmpty())
        return status;
    themenLesen();
    status = Zustand::Offen;
    return status;
}

QString ChmArchiv::archivPfad(QString pfad) const
{
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pfad.startsWith(QLatin1Char('/')))
        pfad.prepend(QLatin1Char('/'));
    return klein.value(schluessel(pfad));
}

bool ChmArchiv::enthaelt(const QString &pfad) const { return !archivPfad(pfad).isEmpty(); }

std::optional<QByteArray> ChmArchiv::lesen(const QString &pfad) const
{
    const QString gespeichert = archivPfad(pfad);
    if (!datei || gespeichert.isEmpty())
        return std::nullopt;
    chmUnitInfo info{};
    if (chm_resolve_object(datei, rohNamen.value(gespeichert).constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > LONGUINT64(GroessteDatei))
        return std::nullopt;
    const qsizetype laenge = qsizetype(info.length);
    QByteArray inhalt(laenge, Qt::Uninitialized);
    qsizetype gelesen = 0;
    while (gelesen < laenge) {
        const LONGINT64 stueck = qMin<LONGINT64>(laenge - gelesen, 65536);
        const LONGINT64 n = chm_retrieve_object(
            datei, &info, reinterpret_cast<unsigned char *>(inhalt.data()) + gelesen, LONGUINT64(gelesen), stueck);
        if (n <= 0 || n > stueck)
            return std::nullopt; // the archive can't deliver what its directory claims
        gelesen += qsizetype(n);
    }
    return inhalt;
}

bool ChmArchiv::systemLesen()
{
    const std::optional<QByteArray> system = lesen(QStringLiteral("/#SYSTEM"));
    if (!system || system->size() < 4)
        return false;
    const QByteArray &d = *system;
    qsizetype pos = 4; // format version
    while (pos + 4 <= d.size()) {
        const quint16 code = u16(d, pos);
        const quint16 laenge = u16(d, pos + 2);
        if (pos + 4 + laenge > d.size())
            return false;
        const QString wert = HilfeTextAusBytes(bisNull(d.mid(pos + 4, laenge), 0));
        const QString imArchiv =
            (code <= 2 && !wert.isEmpty()) ? archivPfad(wert.section(QLatin1Char('#'), 0, 0)) : QString();
        switch (code) {
        case 0:
            systemInhalt = imArchiv;
            break;
        case 1:
            systemIndex = imArchiv;
            break;
        case 2:
            systemStandard = imArchiv;
            break;
        case 3:
            systemTitel = wert;
            break;
        default:
            break;
        }
        pos += 4 + laenge;
    }
    return true;
}

// The compiler stores each page of the map as the path it was compiled from,
// often absolute; the archive file with the longest matching path suffix is
// the page meant.
QString ChmArchiv::nachSuffix(QString eintrag) const
{
    eintrag.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype raute = eintrag.indexOf(QLatin1Char('#'));
    const QString anker = raute < 0 ? QString() : eintrag.mid(raute);
    QString weg = (raute < 0 ? eintrag : eintrag.left(raute)).toLower();
    if (!weg.startsWith(QLatin1Char('/')))
        weg.prepend(QLatin1Char('/'));
    QString bester;
    for (auto it = klein.constBegin(); it != klein.constEnd(); ++it)
        if (weg.endsWith(it.key()) && it.key().size() > bester.size())
            bester = it.key();
    return bester.isEmpty() ? QString() : klein.value(bester) + anker;
}

void ChmArchiv::themenLesen()
{
    const std::optional<QByteArray> ivb = lesen(QStringLiteral("/#IVB"));
    const std::optional<QByteArray> strings = lesen(QStringLiteral("/#STRINGS"));
    if (!ivb || !strings || ivb->size() < 4)
        return;
    const qsizetype angegeben = qsizetype(u32(*ivb, 0));
    const qsizetype ende = 4 + qMin(angegeben, ivb->size() - 4);
    for (qsizetype pos = 4; pos + 8 <= ende; pos += 8) {
        const auto kontext = qint32(u32(*ivb, pos));
        const qsizetype versatz = qsizetype(u32(*ivb, pos + 4));
        const QString seite = nachSuffix(HilfeTextAusBytes(bisNull(*strings, versatz)));
        if (!seite.isEmpty())
            themenKarte.insert(kontext, seite);
    }
}

QString ChmArchiv::seiteZuThema(int kontext) const { return themenKarte.value(kontext); }
