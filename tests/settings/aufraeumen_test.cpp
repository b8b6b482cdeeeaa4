/*
 * Runs the generated clean-up script with a real sh inside a temporary folder and judges it by
 * what is left on disk. The fixture builds a small tree whose names are full of shell syntax; a
 * test lists the tree, strikes out the entries it expects to vanish, runs the script and compares.
 * The listing is taken before the script file exists, so an equal listing afterwards also proves
 * that the script removed itself. Quoting, the temporary file and the start without waiting have
 * tests of their own.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "core/fehler.h"
#include "settings/logic/aufraeumen.h"
#include "testhilfen.h"

namespace {

// Names that would run a command or split a word if a path reached sh unquoted.
const QString Boese = QStringLiteral("Pro gramm 'a' $(touch GEHACKT1) `touch GEHACKT2`; touch GEHACKT3\nZeile2 \"b\"");

void anlegen(const QString &pfad, const QByteArray &inhalt = "alt")
{
    // A fatal assertion leaves just this helper; the calling test runs on, although it is marked
    // as failed.
    ASSERT_TRUE(dateiSchreiben(pfad, inhalt)) << pfad.toStdString();
}

// Paths come back relative to wurzel, which has to end in a slash as basis does: the tests cut
// their expected names with mid(basis.size()), and a leading slash on one side would make them
// differ.
QStringList alleEintraege(const QString &wurzel)
{
    QStringList liste;
    // Hidden and System also bring in dot files and broken links, so a stray leftover of either
    // kind is noticed.
    QDirIterator it(wurzel, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << it.next().mid(wurzel.size());
    // QDirIterator promises no order, and the lists are compared element by element.
    liste.sort();
    return liste;
}

TEST(ShWort, Steht1zu1FuerDenText)
{
    for (const QString &text : {QStringLiteral("einfach"), QStringLiteral("mit Leerzeichen"), QStringLiteral("'"),
                                QStringLiteral("a'b''c'"), QStringLiteral("$(echo x)"), QStringLiteral("`echo x`"),
                                QStringLiteral("a; echo x"), QStringLiteral("a\nb\n"), QStringLiteral("\\'\\"),
                                QStringLiteral("$HOME \"*\" ?"), QStringLiteral("-n"), QStringLiteral("Größe")}) {
        QProcess sh;
        // printf repeats its format for surplus arguments, so a text split into words loses its
        // spaces: an unquoted "mit Leerzeichen" would print "mitLeerzeichen". Output is read
        // straight from the pipe, not through $(...), which would strip the final newline of
        // "a\nb\n".
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8("printf %s " + ShWort(text))});
        ASSERT_TRUE(sh.waitForFinished(5000));
        EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), text) << text.toStdString();
    }
}

class Aufraeumen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a valid folder the path is empty and basis would be "/"; the fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(wurzel.isValid());
        basis = wurzel.path() + QLatin1Char('/');
        // The temporary folder stands beside the program's folder, not in it, so the script file
        // never keeps that folder from being empty.
        temp = basis + QStringLiteral("temp ") + Boese + QLatin1Char('/');
        programmOrdner = basis + Boese;
        programm = programmOrdner + QStringLiteral("/sorvenix ") + Boese;
        ASSERT_TRUE(QDir().mkpath(temp));
        ASSERT_TRUE(QDir().mkpath(programmOrdner));
        anlegen(programm);
        // Neighbours that must survive: a file of nearly the same name, a folder beside.
        anlegen(basis + QStringLiteral("sorvenix"));
        // Begins with the folder's complete name, so a removal by prefix or pattern would take it
        // along.
        anlegen(programmOrdner + QStringLiteral("-Nachbar"));
        ASSERT_TRUE(QDir().mkpath(basis + QStringLiteral("Pro gramm")));
    }

    // Runs the script with sh and waits for its end, as the running program
    // would not; the script's working folder is the temporary folder.
    int skriptLaufen(AufraeumAuftrag a)
    {
        QFile datei;
        a.programmDatei = programm;
        // TempDateiName opens datei and returns its path. The path must be in the order before
        // AufraeumSkript builds the text, because the script deletes itself by that name.
        a.skript = TempDateiName(QStringLiteral(".sh"), datei, temp);
        datei.write(AufraeumSkript(a));
        // Closing flushes the text to disk; sh could otherwise read an empty or partial script.
        datei.close();
        QProcess sh;
        // The touch commands hidden in the names would leave their files here, below basis, where
        // the listing finds them.
        sh.setWorkingDirectory(temp);
        sh.start(QStringLiteral("/bin/sh"), {a.skript});
        EXPECT_TRUE(sh.waitForFinished(30000));
        EXPECT_EQ(sh.readAllStandardError(), QByteArray());
        return sh.exitCode();
    }

    QTemporaryDir wurzel;
    QString basis, temp, programmOrdner, programm;
};

TEST_F(Aufraeumen, LoeschtGenauProgrammDateiOrdnerUndSichSelbst)
{
    QStringList erwartet = alleEintraege(basis);
    // Exactly two entries may go: the program file and the folder that is empty once the file is
    // gone.
    erwartet.removeOne(programm.mid(basis.size()));
    erwartet.removeOne(programmOrdner.mid(basis.size()));
    EXPECT_EQ(skriptLaufen({}), 0);
    EXPECT_EQ(alleEintraege(basis), erwartet);
}

TEST_F(Aufraeumen, VollerOrdnerBleibt)
{
    // One foreign file keeps the folder from being empty: the program file still goes, the folder
    // stays, and the script ends with 0 all the same.
    anlegen(programmOrdner + QStringLiteral("/Sorvenix.chm"));
    QStringList erwartet = alleEintraege(basis);
    erwartet.removeOne(programm.mid(basis.size()));
    EXPECT_EQ(skriptLaufen({}), 0);
    EXPECT_EQ(alleEintraege(basis), erwartet);
}

TEST_F(Aufraeumen, UnloeschbareDateiGibtNachDerGrenzeAuf)
{
    // A folder under the program's name can't go with rm -f, not even for root.
    ASSERT_TRUE(QFile::remove(programm));
    ASSERT_TRUE(QDir().mkpath(programm + QStringLiteral("/innen")));
    const QStringList erwartet = alleEintraege(basis);
    AufraeumAuftrag a;
    // Three tries without a pause reach the limit at once. Giving up still counts as exit code 0,
    // and the script still removes itself.
    a.versuche = 3;
    a.pause = 0;
    EXPECT_EQ(skriptLaufen(a), 0);
    EXPECT_EQ(alleEintraege(basis), erwartet);
}

// The script's own process for the program: it waits as long as that lives.
// The program is the child of a process that never reaps it, so once killed
// it stays behind as a zombie, as under a parent that waits late.
TEST_F(Aufraeumen, WartetBisDasProgrammBeendetIst)
{
    QProcess eltern;
    // The shell prints the pid of the background sleep and then turns into a sleep itself through
    // exec, so the parent stays alive but never calls wait.
    eltern.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("sleep 60 & echo $!; exec sleep 60")});
    ASSERT_TRUE(eltern.waitForReadyRead(5000));
    const qint64 pid = eltern.readAllStandardOutput().trimmed().toLongLong();
    // A failed conversion gives 0, and kill with pid 0 would strike the test's own process group.
    ASSERT_GT(pid, 0);
    QFile datei;
    AufraeumAuftrag a;
    a.programmDatei = programm;
    a.pid = pid;
    a.skript = TempDateiName(QStringLiteral(".sh"), datei, temp);
    datei.write(AufraeumSkript(a));
    datei.close();
    QProcess sh;
    sh.setWorkingDirectory(temp);
    sh.start(QStringLiteral("/bin/sh"), {a.skript});
    // Running into this timeout is the expected result: the script must still be waiting, with the
    // program file untouched.
    EXPECT_FALSE(sh.waitForFinished(2500));
    EXPECT_TRUE(QFile::exists(programm));
    ::kill(pid_t(pid), SIGKILL);
    // A zombie still answers kill -0, so that check alone would not let the script finish in this
    // time.
    EXPECT_TRUE(sh.waitForFinished(5000));
    EXPECT_FALSE(QFile::exists(programm));
    EXPECT_FALSE(QFile::exists(a.skript));
    // The parent may go only after the checks; its death would let the zombie be reaped and hide
    // the case under test.
    eltern.kill();
    eltern.waitForFinished();
}

TEST_F(Aufraeumen, TempDateiIstNeuZufaelligUndNurFuerDenBesitzer)
{
    QFile d1, d2;
    const QString p1 = TempDateiName(QStringLiteral(".sh"), d1, temp);
    const QString p2 = TempDateiName(QStringLiteral(".sh"), d2, temp);
    const QRegularExpression muster(QStringLiteral("^uis[a-z0-9]{20}\\.sh$"));
    for (const QString &p : {p1, p2}) {
        EXPECT_TRUE(p.startsWith(temp));
        EXPECT_TRUE(muster.match(p.mid(temp.size())).hasMatch()) << p.toStdString();
        struct stat st
        {
        };
        // lstat does not follow links, so a symbolic link under this name would fail the
        // regular-file check.
        ASSERT_EQ(::lstat(QFile::encodeName(p).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
        EXPECT_EQ(st.st_size, 0);
    }
    EXPECT_NE(p1, p2);
    EXPECT_TRUE(d1.isOpen() && d1.isWritable());

    QFile d3;
    EXPECT_THROW(TempDateiName(QStringLiteral(".sh"), d3, basis + QStringLiteral("fehlt/")), EFehler);
}

TEST_F(Aufraeumen, StartenLaeuftOhneZuWarten)
{
    const QString vorherOrdner = QDir::currentPath();
    QStringList erwartet = alleEintraege(basis);
    erwartet.removeOne(programm.mid(basis.size()));
    erwartet.removeOne(programmOrdner.mid(basis.size()));
    AufraeumAuftrag a;
    a.programmDatei = programm;
    AufraeumSkriptStarten(a, temp);
    // The start moves the whole test process into the temporary folder, so the old folder is set
    // again right after.
    EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), temp);
    QDir::setCurrent(vorherOrdner);
    QElapsedTimer uhr;
    uhr.start();
    // Nothing is returned to wait on, so the tree is polled every 50 ms for at most ten seconds;
    // the comparison below then reports any difference.
    while (alleEintraege(basis) != erwartet && uhr.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_EQ(alleEintraege(basis), erwartet);

    AufraeumAuftrag b;
    b.programmDatei = programm;
    EXPECT_THROW(AufraeumSkriptStarten(b, basis + QStringLiteral("fehlt/")), EFehler);
    // A failed start must leave the current folder as it was.
    EXPECT_EQ(QDir::currentPath(), vorherOrdner);
}

} // namespace
