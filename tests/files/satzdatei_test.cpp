#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/fehler.h"
#include "files/satzdatei.h"
#include "schreibfehler.h"
#include "testhilfen.h"

namespace {

using Schreibfehler::alleEintraege;

class SatzDateiSchreiben : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ordner.isValid()); }

    QString pfad(const char *name) const { return ordner.filePath(QString::fromLatin1(name)); }
    static QByteArray inhalt(const QString &p) { return dateiLesen(p); }
    static void anlegen(const QString &p, const QByteArray &bytes) { ASSERT_TRUE(dateiSchreiben(p, bytes)); }
    static QString fehlerVon(const QString &p, const QByteArray &satz)
    {
        try {
            SatzDatei::schreiben(p, satz);
        } catch (const EFehler &e) {
            return e.text();
        }
        return QString();
    }
    static mode_t modus(const QString &p)
    {
        struct stat st;
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    QTemporaryDir ordner;
};

TEST_F(SatzDateiSchreiben, ErsetztEineLaengereDateiGanz)
{
    anlegen(pfad("a.qsvx"), QByteArray(20000, 'x'));
    SatzDatei::schreiben(pfad("a.qsvx"), "neu");
    EXPECT_EQ(inhalt(pfad("a.qsvx")), QByteArray("neu"));
    EXPECT_EQ(alleEintraege(ordner.path()), QStringList{"a.qsvx"});
}

TEST_F(SatzDateiSchreiben, KurzeSchreibvorgaengeWerdenFortgesetzt)
{
    ASSERT_TRUE(Schreibfehler::geladen()) << "the fault library must be preloaded (LD_PRELOAD from CTest)";
    QByteArray satz(15516, '\0');
    for (int i = 0; i < satz.size(); ++i)
        satz[i] = static_cast<char>(i * 7);
    {
        Schreibfehler::Scharf stueckweise(ordner.path(), Schreibfehler::Art::Stueckweise, 0, 7);
        SatzDatei::schreiben(pfad("b.qsvx"), satz);
    }
    EXPECT_EQ(inhalt(pfad("b.qsvx")), satz);
}

TEST_F(SatzDateiSchreiben, FehlschlagOhneAlteDateiHinterlaesstNichts)
{
    ASSERT_TRUE(Schreibfehler::geladen()) << "the fault library must be preloaded (LD_PRELOAD from CTest)";
    Schreibfehler::Scharf fehler(ordner.path(), Schreibfehler::Art::Schreiben, ENOSPC, 10);
    EXPECT_EQ(fehlerVon(pfad("neu.psvx"), QByteArray(44, 'a')), QStringLiteral("Disk full"));
    EXPECT_EQ(alleEintraege(ordner.path()), QStringList());
}

TEST_F(SatzDateiSchreiben, RechteDerAltenDateiBleiben)
{
    anlegen(pfad("privat.osvx"), "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(pfad("privat.osvx")).constData(), 0604), 0);
    const mode_t alteMaske = ::umask(077); // a narrower umask must not narrow an existing file
    SatzDatei::schreiben(pfad("privat.osvx"), "neu");
    ::umask(027);
    SatzDatei::schreiben(pfad("frisch.osvx"), "neu");
    ::umask(alteMaske);
    EXPECT_EQ(modus(pfad("privat.osvx")), 0604u);
    EXPECT_EQ(modus(pfad("frisch.osvx")), 0600u); // a new record is its owner's alone, whatever the umask allows
}

TEST_F(SatzDateiSchreiben, VerknuepfungBleibtUndIhrZielWirdErsetzt)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir("echt"));
    anlegen(pfad("echt/plan.psvx"), "alt");
    ASSERT_TRUE(QFile::link(pfad("echt/plan.psvx"), pfad("link.psvx")));
    SatzDatei::schreiben(pfad("link.psvx"), "neu");
    EXPECT_TRUE(QFileInfo(pfad("link.psvx")).isSymLink());
    EXPECT_EQ(inhalt(pfad("echt/plan.psvx")), QByteArray("neu"));
    EXPECT_EQ(alleEintraege(pfad("echt")), QStringList{"plan.psvx"});
}

TEST_F(SatzDateiSchreiben, WasKeineDateiIstWirdNichtErsetzt)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir("ordner.qsvx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad("fifo.qsvx")).constData(), 0644), 0);
    const struct
    {
        const char *name;
        QString text;
    } faelle[] = {
        {"ordner.qsvx", QStringLiteral("File access denied")},
        {"fifo.qsvx", QStringLiteral("File access denied")},
        {"fehlt/x.qsvx", QStringLiteral("Path not found")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fehlerVon(pfad(f.name), "neu"), f.text);
    }
    EXPECT_TRUE(QFileInfo(pfad("ordner.qsvx")).isDir());
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(pfad("fifo.qsvx")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(alleEintraege(ordner.path()), (QStringList{"fifo.qsvx", "ordner.qsvx"}));
}

// Every byte count at which the disk can fill up, for each record size of the
// program, and then each open of the save failing in turn until none is left
// to fail: the old file stays byte for byte, the text is the run-time's, and
// nothing is left beside it.
TEST_F(SatzDateiSchreiben, JedeBytezahlUndJedesOeffnenScheitertSauber)
{
    ASSERT_TRUE(Schreibfehler::geladen()) << "the fault library must be preloaded (LD_PRELOAD from CTest)";
    for (int groesse : {44, 527, 15516}) {
        SCOPED_TRACE(groesse);
        QByteArray alt(groesse + 3, '\0');
        for (int i = 0; i < alt.size(); ++i)
            alt[i] = static_cast<char>(i * 13 + 1);
        anlegen(pfad("alt"), alt);
        const QByteArray neu(groesse, 'n');
        for (qint64 ab = 0; ab < groesse; ++ab) {
            Schreibfehler::Scharf fehler(ordner.path(), Schreibfehler::Art::Schreiben, ENOSPC, ab);
            const QString text = fehlerVon(pfad("alt"), neu);
            if (text != QStringLiteral("Disk full") || inhalt(pfad("alt")) != alt ||
                alleEintraege(ordner.path()) != QStringList{"alt"})
                FAIL() << "write cut at byte " << ab << ": " << text.toStdString();
        }
        int oeffnungen = 0;
        for (;; ++oeffnungen) {
            ASSERT_LT(oeffnungen, 20) << "a save that opens without end";
            QString text;
            {
                Schreibfehler::OeffnenScharf fehler(ordner.path(), oeffnungen, EACCES);
                text = fehlerVon(pfad("alt"), neu);
            }
            if (text.isEmpty())
                break;
            EXPECT_EQ(text, QStringLiteral("File access denied")) << "open " << oeffnungen;
            EXPECT_EQ(inhalt(pfad("alt")), alt) << "open " << oeffnungen;
            EXPECT_EQ(alleEintraege(ordner.path()), QStringList{"alt"}) << "open " << oeffnungen;
        }
        EXPECT_GE(oeffnungen, 1) << "the open fault never reached the save";
        EXPECT_EQ(inhalt(pfad("alt")), neu);
    }
}

// A file that arrives in pieces: the disk filling up at any byte, also inside
// a later piece, and the writer dropped before it is finished, leave the old
// file and nothing beside it; finished, it holds every piece in order.
TEST_F(SatzDateiSchreiben, StueckweiseGeschriebeneDatei)
{
    ASSERT_TRUE(Schreibfehler::geladen()) << "the fault library must be preloaded (LD_PRELOAD from CTest)";
    const QByteArray alt("alter Inhalt");
    anlegen(pfad("ziel"), alt);
    QList<QByteArray> stuecke;
    QByteArray ganz;
    for (int i = 0; i < 5; ++i) {
        stuecke << QByteArray(7, char('a' + i));
        ganz += stuecke.last();
    }
    const auto alles = [&](bool abschliessen) {
        SatzDatei::Schreiber schreiber(pfad("ziel"));
        for (const QByteArray &s : stuecke)
            schreiber.schreiben(s);
        if (abschliessen)
            schreiber.abschliessen();
    };
    for (qint64 ab = 0; ab < ganz.size(); ++ab) {
        QString text;
        try {
            Schreibfehler::Scharf fehler(ordner.path(), Schreibfehler::Art::Schreiben, ENOSPC, ab);
            alles(true);
        } catch (const EFehler &e) {
            text = e.text();
        }
        EXPECT_EQ(text, QStringLiteral("Disk full")) << "cut at byte " << ab;
        EXPECT_EQ(inhalt(pfad("ziel")), alt) << "cut at byte " << ab;
        EXPECT_EQ(alleEintraege(ordner.path()), QStringList{"ziel"}) << "cut at byte " << ab;
    }
    alles(false);
    EXPECT_EQ(inhalt(pfad("ziel")), alt);
    EXPECT_EQ(alleEintraege(ordner.path()), QStringList{"ziel"});
    alles(true);
    EXPECT_EQ(inhalt(pfad("ziel")), ganz);
    EXPECT_EQ(alleEintraege(ordner.path()), QStringList{"ziel"});
}

// Where a fixed name must not let a planted link choose what is overwritten,
// the link itself is replaced.
TEST_F(SatzDateiSchreiben, VerweisWirdErsetzt)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir("woanders"));
    anlegen(pfad("woanders/echt"), "echt");
    ASSERT_TRUE(QFile::link(pfad("woanders/echt"), pfad("verweis")));
    {
        SatzDatei::Schreiber schreiber(pfad("verweis"), SatzDatei::Schreiber::Verweis::Ersetzen);
        schreiber.schreiben("neu");
        schreiber.abschliessen();
    }
    EXPECT_EQ(inhalt(pfad("woanders/echt")), QByteArray("echt"));
    EXPECT_FALSE(QFileInfo(pfad("verweis")).isSymLink());
    EXPECT_EQ(inhalt(pfad("verweis")), QByteArray("neu"));
}

// Another user plants links and files in folders the saving user (root here)
// can write: a link is followed only where the kernel would follow it in a
// sticky folder, and a replaced file never goes back to its old owner.
class FremderBenutzer : public SatzDateiSchreiben
{
protected:
    static constexpr uid_t Fremder = 65534;

    void SetUp() override
    {
        SatzDateiSchreiben::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as a second user";
        // The other user may pass through the test's folder into the shared one.
        ASSERT_EQ(::chmod(QFile::encodeName(ordner.path()).constData(), 0711), 0);
        ASSERT_TRUE(QDir(ordner.path()).mkdir("geteilt"));
        ASSERT_EQ(::chmod(QFile::encodeName(pfad("geteilt")).constData(), 01777), 0);
        anlegen(pfad("privat.qsvx"), "privat");
        ASSERT_EQ(::chmod(QFile::encodeName(pfad("privat.qsvx")).constData(), 0600), 0);
    }

    // Runs `was` in a child process as the other user; true when it returned 0.
    template <class F> static bool alsFremder(F was)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(10);
            if (::setgid(Fremder) != 0 || ::setuid(Fremder) != 0)
                ::_exit(4);
            ::_exit(was());
        }
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static uid_t besitzer(const QString &p)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
    }
};

TEST_F(FremderBenutzer, FremderVerweisImGeteiltenOrdnerWirdNichtBefolgt)
{
    const QByteArray ziel = QFile::encodeName(pfad("privat.qsvx"));
    const QByteArray verweis = QFile::encodeName(pfad("geteilt/wette.qsvx"));
    ASSERT_TRUE(alsFremder([&] { return ::symlink(ziel.constData(), verweis.constData()); }));
    ASSERT_EQ(besitzer(pfad("geteilt/wette.qsvx")), Fremder);

    EXPECT_EQ(fehlerVon(pfad("geteilt/wette.qsvx"), "neu"), QStringLiteral("File access denied"));
    EXPECT_EQ(inhalt(pfad("privat.qsvx")), QByteArray("privat"));
    EXPECT_TRUE(QFileInfo(pfad("geteilt/wette.qsvx")).isSymLink());
    EXPECT_EQ(alleEintraege(pfad("geteilt")), QStringList{"wette.qsvx"});
    EXPECT_EQ(alleEintraege(ordner.path()), (QStringList{"geteilt", "privat.qsvx"}));

    // A link of the user's own in the same folder is followed, as the kernel does.
    ASSERT_EQ(::symlink(ziel.constData(), QFile::encodeName(pfad("geteilt/eigen.qsvx")).constData()), 0);
    SatzDatei::schreiben(pfad("geteilt/eigen.qsvx"), "eigen");
    EXPECT_EQ(inhalt(pfad("privat.qsvx")), QByteArray("eigen"));
}

// A chain that passes through the other user's link is refused as well.
TEST_F(FremderBenutzer, KetteUeberFremdenVerweis)
{
    const QByteArray ziel = QFile::encodeName(pfad("privat.qsvx"));
    const QByteArray fremd = QFile::encodeName(pfad("geteilt/zwischen"));
    ASSERT_TRUE(alsFremder([&] { return ::symlink(ziel.constData(), fremd.constData()); }));
    ASSERT_EQ(::symlink(fremd.constData(), QFile::encodeName(pfad("eigen.qsvx")).constData()), 0);
    EXPECT_EQ(fehlerVon(pfad("eigen.qsvx"), "neu"), QStringLiteral("File access denied"));
    EXPECT_EQ(inhalt(pfad("privat.qsvx")), QByteArray("privat"));
}

// The other user's file in the shared folder is replaced by a file of the
// saving user; it is not handed back to its old owner, who could then read
// and change the record.
TEST_F(FremderBenutzer, ErsetzteDateiGehoertDemSpeicherndenBenutzer)
{
    const QByteArray fremd = QFile::encodeName(pfad("geteilt/fremd.qsvx"));
    ASSERT_TRUE(alsFremder([&] {
        const int fd = ::open(fremd.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0 ? 0 : 1;
    }));
    SatzDatei::schreiben(pfad("geteilt/fremd.qsvx"), "meins");
    EXPECT_EQ(besitzer(pfad("geteilt/fremd.qsvx")), ::geteuid());
    EXPECT_EQ(inhalt(pfad("geteilt/fremd.qsvx")), QByteArray("meins"));
}

// A real file system without a free block: every record size of the program.
TEST_F(SatzDateiSchreiben, VolleTmpfs)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir("tmpfs"));
    const QString wurzel = pfad("tmpfs");
    Schreibfehler::VolleTmpfs tmpfs(wurzel);
    if (!tmpfs.eingehaengt())
        GTEST_SKIP() << tmpfs.grund().toStdString();
    const QString alt = wurzel + QStringLiteral("/alt.qsvx");
    anlegen(alt, "alter Inhalt");
    ASSERT_TRUE(tmpfs.fuellen());
    for (int groesse : {44, 527, 15516}) {
        SCOPED_TRACE(groesse);
        EXPECT_EQ(fehlerVon(alt, QByteArray(groesse, 'n')), QStringLiteral("Disk full"));
        EXPECT_EQ(inhalt(alt), QByteArray("alter Inhalt"));
        EXPECT_EQ(alleEintraege(wurzel), (QStringList{"alt.qsvx", "~fuellung"}));
    }
}

} // namespace
