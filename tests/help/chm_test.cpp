#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include "help/logic/chm.h"
#include "testhilfen.h"

namespace {

const QString Probe = QStringLiteral(SVX_HILFE_PROBE);

QByteArray inhalt(const QString &pfad) { return dateiLesen(pfad); }

QString schreibe(const QTemporaryDir &ordner, const char *name, const QByteArray &daten)
{
    const QString pfad = ordner.filePath(QLatin1String(name));
    EXPECT_TRUE(dateiSchreiben(pfad, daten)) << name;
    return pfad;
}

TEST(ChmArchiv, LiestSystemdatenUndSeiten)
{
    ChmArchiv a;
    ASSERT_EQ(a.oeffnen(Probe), ChmArchiv::Zustand::Offen);
    EXPECT_EQ(a.titel(), QStringLiteral("Probe – Hilfe"));
    EXPECT_EQ(a.standardSeite(), QStringLiteral("/seiten/start.html"));
    EXPECT_EQ(a.inhaltsDatei(), QStringLiteral("/Probe.hhc"));
    EXPECT_EQ(a.indexDatei(), QStringLiteral("/Probe.hhk"));
    // a page comes back byte for byte, found whatever case or separator is asked for
    const QByteArray quelle = inhalt(QStringLiteral(SVX_HILFE_PROBE_QUELLE "/seiten/unter/tief.html"));
    ASSERT_FALSE(quelle.isEmpty());
    EXPECT_EQ(a.lesen(QStringLiteral("seiten\\UNTER\\Tief.html")).value_or(QByteArray()), quelle);
    EXPECT_FALSE(a.lesen(QStringLiteral("/seiten/fehlt.html")).has_value());
}

// Older compilers stored names in Windows-1252; such a page is listed and
// read by its name like any other.
TEST(ChmArchiv, NamenInWindows1252)
{
    QByteArray daten = inhalt(Probe);
    const qsizetype pos = daten.indexOf("/seiten/strasse.html");
    ASSERT_GT(pos, 0);
    daten.replace(pos, 20, "/seiten/stra\xdfse.html"); // same length: the directory keeps its layout
    QTemporaryDir ordner;
    ChmArchiv a;
    ASSERT_EQ(a.oeffnen(schreibe(ordner, "alt.chm", daten)), ChmArchiv::Zustand::Offen);
    const QString name = QStringLiteral("/seiten/straßse.html");
    EXPECT_TRUE(a.dateien().contains(name));
    EXPECT_EQ(a.lesen(name).value_or(QByteArray()),
              inhalt(QStringLiteral(SVX_HILFE_PROBE_QUELLE "/seiten/strasse.html")));
}

TEST(ChmArchiv, ThemenAusDerKarteDerDatei)
{
    ChmArchiv a;
    ASSERT_EQ(a.oeffnen(Probe), ChmArchiv::Zustand::Offen);
    const std::pair<int, const char *> faelle[] = {{10, "/seiten/start.html"},
                                                   {20, "/seiten/anteil.html"},
                                                   {30, "/seiten/strasse.html"},
                                                   {40, "/seiten/unter/tief.html"},
                                                   {4711, ""}, // not in the map
                                                   {0, ""},
                                                   {-1, ""}};
    for (const auto &[kontext, seite] : faelle)
        EXPECT_EQ(a.seiteZuThema(kontext), QString::fromLatin1(seite)) << kontext;
}

TEST(ChmArchiv, FehlendeDatei)
{
    ChmArchiv a;
    EXPECT_EQ(a.oeffnen(QStringLiteral("/gibt/es/nicht/Sorvenix.chm")), ChmArchiv::Zustand::Fehlt);
    EXPECT_FALSE(a.lesen(QStringLiteral("/seiten/start.html")).has_value());
    EXPECT_TRUE(a.themen().isEmpty());
    QTemporaryDir ordner;
    EXPECT_EQ(a.oeffnen(ordner.path()), ChmArchiv::Zustand::Fehlt); // a folder is no help file
}

// A damaged file is reported as such and never read past what it holds.
TEST(ChmArchiv, BeschaedigteDateien)
{
    const QByteArray echt = inhalt(Probe);
    ASSERT_GT(echt.size(), 4096);
    QByteArray zufall(echt.size(), '\0');
    QRandomGenerator gen(4711);
    for (char &c : zufall)
        c = char(gen.bounded(256));
    QByteArray mitteGenullt = echt;
    mitteGenullt.replace(echt.size() / 3, echt.size() / 3, QByteArray(echt.size() / 3, '\0'));
    QByteArray kopfZufall = echt;
    kopfZufall.replace(0, 96, zufall.left(96));
    const std::pair<const char *, QByteArray> faelle[] = {
        {"leer", QByteArray()},
        {"nur Kopf", echt.left(120)},
        {"halb", echt.left(echt.size() / 2)},
        {"ohne Ende", echt.left(echt.size() - 200)},
        {"genullt", QByteArray(echt.size(), '\0')},
        {"Mitte genullt", mitteGenullt},
        {"Zufall", zufall},
        {"Kopf zufällig", kopfZufall},
    };
    QTemporaryDir ordner;
    for (const auto &[name, daten] : faelle) {
        ChmArchiv a;
        const QString pfad = schreibe(ordner, name, daten);
        EXPECT_EQ(a.oeffnen(pfad), ChmArchiv::Zustand::Beschaedigt) << name;
        for (const QString &datei : a.dateien())
            a.lesen(datei); // whatever the directory claims, nothing is read beyond the file
    }
}

// Peak virtual memory of this process in KiB: a buffer the archive library
// allocates and frees again still shows here.
qint64 SpitzeKiB()
{
    for (const QByteArray &zeile : inhalt(QStringLiteral("/proc/self/status")).split('\n'))
        if (zeile.startsWith("VmPeak:"))
            return zeile.mid(7).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Header fields the archive library sizes its buffers by: a file that lies
// in them is damaged and never makes the reader ask for gigabytes.
TEST(ChmArchiv, KopfMitUnglaubhaftenGroessen)
{
    const QByteArray echt = inhalt(Probe);
    ASSERT_GT(echt.size(), 0x100);
    const qint64 itsp = qFromLittleEndian<qint64>(echt.constData() + 0x48);
    ASSERT_EQ(echt.mid(int(itsp), 4), QByteArray("ITSP"));
    auto mit = [&](qint64 pos, quint32 wert) {
        QByteArray d = echt;
        qToLittleEndian(wert, d.data() + pos);
        return d;
    };
    const std::pair<const char *, QByteArray> faelle[] = {
        {"Blocklaenge 4 GiB", mit(itsp + 0x10, 0xFFFFFF00u)},
        {"Blocklaenge 0", mit(itsp + 0x10, 0)},
        {"mehr Bloecke als das Verzeichnis", mit(itsp + 0x2C, 0x00FFFFFFu)},
        {"Kopflaenge 4 GiB", mit(itsp + 0x08, 0xFFFFFFF0u)},
        {"Verzeichnis hinter dem Ende", mit(0x48, quint32(echt.size()))},
        {"Verzeichnis laenger als die Datei", mit(0x50, quint32(echt.size()))},
        {"Version 7", mit(0x04, 7)},
    };
    QTemporaryDir ordner;
    const qint64 vorher = SpitzeKiB();
    ASSERT_GT(vorher, 0);
    for (const auto &[name, daten] : faelle) {
        ChmArchiv a;
        EXPECT_EQ(a.oeffnen(schreibe(ordner, name, daten)), ChmArchiv::Zustand::Beschaedigt) << name;
        EXPECT_TRUE(a.dateien().isEmpty()) << name;
    }
    EXPECT_LT(SpitzeKiB() - vorher, 256 * 1024);
}

// Opens the file in a child process, so that a reader caught in a loop fails
// the test after a few seconds instead of hanging it.
std::optional<ChmArchiv::Zustand> ZustandInZeit(const QString &pfad)
{
    const pid_t kind = fork();
    if (kind == 0) {
        ChmArchiv a;
        _exit(int(a.oeffnen(pfad)));
    }
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(kind, &status, WNOHANG) == kind)
            return WIFEXITED(status) ? std::optional(ChmArchiv::Zustand(WEXITSTATUS(status))) : std::nullopt;
        usleep(100 * 1000);
    }
    kill(kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    return std::nullopt;
}

// A directory whose blocks lead back to themselves: reported as damaged,
// in no time.
TEST(ChmArchiv, VerzeichnisMitSchleifen)
{
    const QByteArray echt = inhalt(Probe);
    const qint64 dir = qFromLittleEndian<qint64>(echt.constData() + 0x48);
    const qint64 dirLaenge = qFromLittleEndian<qint64>(echt.constData() + 0x50);
    const qint64 block0 = dir + 0x54;
    ASSERT_EQ(dirLaenge, 0x54 + 0x1000); // one listing block
    ASSERT_EQ(echt.mid(int(block0), 4), QByteArray("PMGL"));
    QByteArray listeZyklisch = echt;
    qToLittleEndian<qint32>(0, listeZyklisch.data() + block0 + 0x10); // "next" is itself

    // Two index blocks behind the listing block, each leading to the other,
    // the root the first; the content behind the directory moves along.
    auto indexBlock = [](quint8 kind) {
        QByteArray b(0x1000, '\0');
        b.replace(0, 4, "PMGI");
        const QByteArray eintrag = QByteArray("\x01/") + char(kind);
        qToLittleEndian<quint32>(quint32(0x1000 - 8 - eintrag.size()), b.data() + 4);
        b.replace(8, eintrag.size(), eintrag);
        return b;
    };
    auto mitIndex = [&](quint8 kind1, quint8 kind2) {
        QByteArray d = echt;
        d.insert(int(dir + dirLaenge), indexBlock(kind1) + indexBlock(kind2));
        qToLittleEndian<quint64>(quint64(dirLaenge + 0x2000), d.data() + 0x50);
        qToLittleEndian<quint64>(qFromLittleEndian<quint64>(echt.constData() + 0x58) + 0x2000, d.data() + 0x58);
        qToLittleEndian<qint32>(1, d.data() + dir + 0x1C);  // root
        qToLittleEndian<quint32>(3, d.data() + dir + 0x2C); // blocks
        return d;
    };

    QTemporaryDir ordner;
    const std::tuple<const char *, QByteArray, ChmArchiv::Zustand> faelle[] = {
        {"Liste", listeZyklisch, ChmArchiv::Zustand::Beschaedigt},
        {"Index", mitIndex(2, 1), ChmArchiv::Zustand::Beschaedigt},
        {"Index ohne Schleife", mitIndex(2, 0), ChmArchiv::Zustand::Offen}, // the file itself is sound
    };
    for (const auto &[name, daten, erwartet] : faelle)
        EXPECT_EQ(ZustandInZeit(schreibe(ordner, name, daten)), erwartet) << name;
}

// The compression's bookkeeping with a zero where the archive library
// divides by it: damaged, not a crash on the first page read.
TEST(ChmArchiv, KompressionsdatenMitNull)
{
    const QByteArray echt = inhalt(Probe);
    const qsizetype reset = echt.indexOf(QByteArray("\x08\x00\x00\x00\x28\x00\x00\x00", 8)) - 8;
    const qsizetype steuer = echt.indexOf("LZXC") - 4;
    ASSERT_GT(reset, 0);
    ASSERT_GT(steuer, 0);
    ASSERT_EQ(qFromLittleEndian<quint64>(echt.constData() + reset + 0x20), 0x8000u); // block length
    auto mit = [&](qsizetype pos, quint32 wert) {
        QByteArray d = echt;
        qToLittleEndian(wert, d.data() + pos);
        return d;
    };
    const std::pair<const char *, QByteArray> faelle[] = {
        {"Blocklaenge 0", mit(reset + 0x20, 0)},
        {"Reset-Intervall 0", mit(steuer + 0x0C, 0)},
        {"Fenster 0", mit(steuer + 0x10, 0)},
        {"Fenster je Reset 0", mit(steuer + 0x14, 0)},
    };
    QTemporaryDir ordner;
    for (const auto &[name, daten] : faelle)
        EXPECT_EQ(ZustandInZeit(schreibe(ordner, name, daten)), ChmArchiv::Zustand::Beschaedigt) << name;
}

TEST(HilfeTextAusBytes, Utf8OderWindows1252)
{
    EXPECT_EQ(HilfeTextAusBytes(QByteArray("Stra\xc3\x9f"
                                           "e")),
              QStringLiteral("Straße"));
    EXPECT_EQ(HilfeTextAusBytes(QByteArray("Stra\xdf"
                                           "e \x80")),
              QStringLiteral("Straße €"));
    EXPECT_EQ(HilfeTextAusBytes(QByteArray("\xef\xbb\xbfText")), QStringLiteral("Text"));
}

} // namespace
