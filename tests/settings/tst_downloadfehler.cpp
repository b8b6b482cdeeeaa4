// The downloaded installer under faults of the disk, injected below the
// program by the preloaded fault library: failed at every byte count of its
// write, at the flush, the close, the final replace and at every open,
// through the real options window against a local server. The window
// deletes the old installer before it downloads, so there the old file is
// gone by design and must not come back half-written; where the download
// function itself meets an existing file, that file stays byte for byte. The
// update check keeps the version list in memory and writes no file at all.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "core/ordner.h"
#include "schreibfehler.h"
#include "settings/logic/verinfo.h"
#include "settings/netzverbindung.h"
#include "settings/optionenfenster.h"
#include "pruefgruppe.h"
#include "testhilfen.h"
#include "testserver.h"
#include "testumgebung.h"

using Schreibfehler::alleEintraege;
using Schreibfehler::Art;

namespace {

const QString VerInfoPfad = QStringLiteral("/downloads/verinfos.svx");
const QString InstallerPfad = QStringLiteral("/downloads/svxupgrade.exe");
const QString DownloadGescheitert =
    QStringLiteral("Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal .");

// Two records: a file cut after the first one would still read as a
// published "1.4" where the whole file says "1.3.1".
const QByteArray VerInfos =
    VerInfo::Satz(44948.0, QStringLiteral("1.4")) + VerInfo::Satz(44948.0, QStringLiteral("1.3.1"));

// A few hundred bytes that differ from byte to byte, so a piece in the wrong
// place shows.
QByteArray Installer()
{
    QByteArray b(300, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(i * 31 + 7);
    return b;
}

struct Fehlerfall
{
    QString name;
    Art art;
    int nr;
    qint64 ab;
};

// The write cut after every byte count of a file of `groesse` bytes, then the
// flush, the close and the final replace failing.
QList<Fehlerfall> Faelle(qint64 groesse)
{
    QList<Fehlerfall> f;
    for (qint64 ab = 0; ab < groesse; ++ab)
        f.append({QStringLiteral("write bei %1").arg(ab), Art::Schreiben, ENOSPC, ab});
    f.append({QStringLiteral("fdatasync"), Art::Sync, EIO, 0});
    f.append({QStringLiteral("close"), Art::Schliessen, EIO, 0});
    f.append({QStringLiteral("rename"), Art::Umbenennen, EIO, 0});
    return f;
}

// Runs `aktion` under every fault of Faelle(groesse) in `ordner`; `pruefen`
// says what is wrong afterwards (empty when nothing). `vorher` sets each case
// up while no fault is armed. Returns every case that went wrong.
QStringList Durchlauf(const QString &ordner, qint64 groesse, const std::function<void()> &vorher,
                      const std::function<void()> &aktion, const std::function<QString()> &pruefen)
{
    QStringList abweichungen;
    for (const Fehlerfall &f : Faelle(groesse)) {
        vorher();
        {
            Schreibfehler::Scharf scharf(ordner, f.art, f.nr, f.ab);
            aktion();
        }
        const QString a = pruefen();
        if (!a.isEmpty()) {
            abweichungen << f.name + QStringLiteral(": ") + a;
            qWarning().noquote() << abweichungen.last(); // a failure message is cut short; this is the whole list
        }
    }
    return abweichungen;
}

// Runs `aktion` with the n-th open in `ordner` failing, for n = 0, 1, ...
// until a run shows no message: the action then opens fewer than n + 1 files
// there. `vorher` and `pruefen` as in Durchlauf; `pruefen` runs only after a
// run that showed a message. Returns every run that went wrong; `laeufe`, if
// given, gets the number of runs that met a fault.
QStringList JedesOeffnen(const QString &ordner, const std::function<void()> &vorher,
                         const std::function<void()> &aktion, const std::function<QString()> &pruefen,
                         int *laeufe = nullptr)
{
    QStringList abweichungen;
    for (int n = 0;; ++n) {
        if (n == 20)
            return abweichungen << QStringLiteral("öffnet ohne Ende");
        vorher();
        {
            Schreibfehler::OeffnenScharf scharf(ordner, n, EACCES);
            aktion();
        }
        if (meldungen().isEmpty()) {
            if (laeufe)
                *laeufe = n;
            return abweichungen;
        }
        if (const QString a = pruefen(); !a.isEmpty())
            abweichungen << QStringLiteral("open %1: %2").arg(n).arg(a);
    }
}

QString Abweichung(const QString &was, const QString &ist)
{
    return was + QStringLiteral(" = \"") + ist + QStringLiteral("\"");
}

} // namespace

class TestDownloadFehler : public QObject
{
    Q_OBJECT

    TestServer server;
    TestHersteller hersteller;
    QTemporaryDir temp;  // TempPfad of this test: the check must leave it empty
    QTemporaryDir daten; // DatenPfad of this test: where Update.exe goes
    std::unique_ptr<TFOptionen> fenster;

    QString ziel() const { return DatenPfad + QStringLiteral("Update.exe"); }
    template <class T> T *k(const char *name) { return kind<T>(fenster.get(), name); }
    void klick(const char *name) { QTest::mouseClick(k<QPushButton>(name), Qt::LeftButton); }
    // The download function itself, as the window's connection runs it.
    bool laden(const QString &quelle, const QString &pfad)
    {
        return fenster->netzverbindung().HerunterladenMitFortschritt(Netzverbindung::Adresse(quelle), pfad, -1).ok;
    }

    // The check finds another version and reveals the download area.
    void losZeigen()
    {
        hersteller.liste(server, VerInfo::Satz(44948.0, QStringLiteral("1.4")));
        klick("BProof");
        QCOMPARE(Zustand(fenster.get()), Anders);
        Dialoge::Test::zuruecksetzen();
        hersteller.liste(server, VerInfos);
    }

    // After a failed installer download: the one message, the download
    // offered again, no installation offered, the check group as it was, and
    // no file in the data folder (the old Update.exe is deleted first).
    QString downloadGescheitert()
    {
        QStringList a;
        if (meldungen() != QStringList{DownloadGescheitert})
            a << Abweichung(QStringLiteral("Meldungen"), meldungen().join(QLatin1Char('|')));
        if (Zustand(fenster.get()) != Anders)
            a << Abweichung(QStringLiteral("Zustand"), Zustand(fenster.get()));
        if (!k<QWidget>("PDown")->isEnabled() || !k<QWidget>("BDown")->isEnabled())
            a << QStringLiteral("Download gesperrt");
        if (k<QWidget>("PInst")->isVisibleTo(fenster.get()))
            a << QStringLiteral("Installieren angeboten");
        if (!alleEintraege(daten.path()).isEmpty())
            a << Abweichung(QStringLiteral("Ordner"), alleEintraege(daten.path()).join(QLatin1Char(',')));
        Dialoge::Test::zuruecksetzen();
        return a.join(QStringLiteral("; "));
    }

    void altesUpdate() { QVERIFY(dateiSchreiben(ziel(), "altes Update")); }

private slots:
    void initTestCase()
    {
        QVERIFY2(Schreibfehler::geladen(), "the fault library must be preloaded (LD_PRELOAD from CTest)");
        TestumgebungEinrichten();
        QVERIFY(temp.isValid() && daten.isValid());
        qputenv("SORVENIX_SERVER", server.basis().toUtf8());
        TFOptionen::installation().schluessel = hersteller.oeffentlich;
    }

    void init()
    {
        TempPfad = temp.path() + QLatin1Char('/');
        DatenPfad = daten.path() + QLatin1Char('/');
        hersteller.liste(server, VerInfos);
        server.setze(InstallerPfad, 200, Installer());
        fenster = std::make_unique<TFOptionen>();
        fenster->netzverbindung().zeiten = {2000, 2000};
        fenster->netzverbindung().setzeOnlineAbfrage([] { return true; });
        QVERIFY(zeigenUndWarten(fenster.get()));
    }

    void cleanup()
    {
        fenster.reset();
        Dialoge::Test::zuruecksetzen();
        server.leeren();
        for (const QTemporaryDir *d : {&temp, &daten})
            for (const QString &e : alleEintraege(d->path()))
                QFile::remove(d->filePath(e));
    }

    // Every write and every open in the temporary folder would fail: the
    // check does neither and succeeds.
    void pruefungSchreibtNichts()
    {
        {
            Schreibfehler::Scharf scharf(temp.path(), Art::Schreiben, ENOSPC, 0);
            Schreibfehler::OeffnenScharf oeffnen(temp.path(), 0, EACCES);
            klick("BProof");
        }
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(Zustand(fenster.get()), Gleich);
        QCOMPARE(alleEintraege(temp.path()), QStringList());
    }

    void installerBeiJedemSchreibfehler()
    {
        losZeigen();
        const QStringList abweichungen = Durchlauf(
            daten.path(), Installer().size(), [this] { altesUpdate(); }, [this] { klick("BDown"); },
            [this] { return downloadGescheitert(); });
        QVERIFY2(abweichungen.isEmpty(), qPrintable(abweichungen.join(QLatin1Char('\n'))));

        klick("BDown");
        QCOMPARE(meldungen(), QStringList());
        QVERIFY(k<QWidget>("PInst")->isVisibleTo(fenster.get()));
        QCOMPARE(dateiLesen(ziel()), Installer());
    }

    void installerBeiJedemOeffnen()
    {
        losZeigen();
        int laeufe = 0;
        const QStringList abweichungen = JedesOeffnen(
            daten.path(), [this] { altesUpdate(); }, [this] { klick("BDown"); },
            [this] { return downloadGescheitert(); }, &laeufe);
        QVERIFY2(abweichungen.isEmpty(), qPrintable(abweichungen.join(QLatin1Char('\n'))));
        QVERIFY(laeufe >= 1);
        QVERIFY(k<QWidget>("PInst")->isVisibleTo(fenster.get()));
        QCOMPARE(dateiLesen(ziel()), Installer());
    }

    // Where the download function meets an existing file (no window deletes
    // it first), every fault leaves that file byte for byte and nothing
    // beside it.
    void vorhandenesZielBleibt()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Update.exe"));
        const QByteArray alt = QByteArray("alter Inhalt, länger als der neue ").repeated(12);
        bool ok = true;
        const QStringList abweichungen = Durchlauf(
            ordner.path(), Installer().size(), [&] { QVERIFY(dateiSchreiben(pfad, alt)); },
            [&] { ok = laden(InstallerPfad, pfad); },
            [&] {
                QStringList a;
                if (ok)
                    a << QStringLiteral("als gelungen gemeldet");
                if (dateiLesen(pfad) != alt)
                    a << QStringLiteral("alte Datei verändert");
                if (alleEintraege(ordner.path()) != QStringList{"Update.exe"})
                    a << Abweichung(QStringLiteral("Ordner"), alleEintraege(ordner.path()).join(QLatin1Char(',')));
                return a.join(QStringLiteral("; "));
            });
        QVERIFY2(abweichungen.isEmpty(), qPrintable(abweichungen.join(QLatin1Char('\n'))));
        QVERIFY(laden(InstallerPfad, pfad));
        QCOMPARE(dateiLesen(pfad), Installer());
    }

    // A link planted under the fixed name in a shared folder is replaced by
    // the download; the file it points at is not touched.
    void verweisWirdErsetztNichtVerfolgt()
    {
        QTemporaryDir ordner, anderswo;
        const QString opfer = anderswo.filePath(QStringLiteral("wichtig"));
        QVERIFY(dateiSchreiben(opfer, "wichtige Daten"));
        const QString pfad = ordner.filePath(QStringLiteral("verinfos.svx"));
        QVERIFY(QFile::link(opfer, pfad));
        QVERIFY(laden(VerInfoPfad, pfad));
        QCOMPARE(dateiLesen(opfer), QByteArray("wichtige Daten"));
        QVERIFY(!QFileInfo(pfad).isSymLink());
        const QByteArray geladen = dateiLesen(pfad); // the published list: the records and their stamp
        QVERIFY(geladen.startsWith(VerInfos));
        QCOMPARE(geladen.size(), VerInfos.size() + Versionsliste::StempelGroesse);
    }

    // A real file system without a free block: the download function keeps
    // the old file; the window, which deletes its old copy first, reports the
    // failed download and leaves nothing.
    void volleTmpfs()
    {
        QTemporaryDir eigener;
        Schreibfehler::VolleTmpfs tmpfs(eigener.path());
        if (!tmpfs.eingehaengt())
            QSKIP(qPrintable(tmpfs.grund()));
        const QString pfad = eigener.filePath(QStringLiteral("Update.exe"));
        QVERIFY(dateiSchreiben(pfad, "altes Update"));
        QVERIFY(tmpfs.fuellen());
        QVERIFY(!laden(InstallerPfad, pfad));
        QCOMPARE(dateiLesen(pfad), QByteArray("altes Update"));
        QCOMPARE(alleEintraege(eigener.path()), (QStringList{"Update.exe", "~fuellung"}));

        // Without an old file whose deletion frees a block again.
        QVERIFY(QFile::remove(pfad));
        QVERIFY(tmpfs.fuellen());
        DatenPfad = eigener.path() + QLatin1Char('/');
        losZeigen();
        klick("BDown");
        QCOMPARE(meldungen(), QStringList{DownloadGescheitert});
        QVERIFY(k<QWidget>("BDown")->isEnabled());
        QVERIFY(!k<QWidget>("PInst")->isVisibleTo(fenster.get()));
        QCOMPARE(alleEintraege(eigener.path()), QStringList{"~fuellung"});
    }
};

QTEST_MAIN(TestDownloadFehler)
#include "tst_downloadfehler.moc"
