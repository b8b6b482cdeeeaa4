#include <cerrno>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/dateiuebergabe.h"
#include "desktop/logic/uebergabeformat.h"

using Dateiuebergabe::TEmpfaenger;

// The hand-over socket against senders that misbehave, files in its way
// and other users. Every case runs in a runtime folder of its own.
class TestUebergabe : public QObject
{
    Q_OBJECT

    QTemporaryDir *laufzeit = nullptr;
    QByteArray altesLaufzeit;
    QList<QStringList> erhalten;

    QByteArray pfad() const { return QFile::encodeName(Dateiuebergabe::socketPfad()); }
    TEmpfaenger *empfaenger(int fristMs = 2000)
    {
        auto *e = new TEmpfaenger([this](const QStringList &d) { erhalten << d; }, this);
        e->setzeFrist(fristMs);
        return e;
    }

    // A plain blocking client, as any program of the user could open one.
    int rohVerbinden() const
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = pfad();
        memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
            qFatal("cannot connect to %s", p.constData());
        return fd;
    }

    // "J", "zu" when closed without an answer (reset when closed with bytes unread), "offen" while nothing came.
    static QByteArray antwort(int fd)
    {
        char c = 0;
        const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK); // QTRY_COMPARE asks twice
        if (n == 1)
            return QByteArray(1, c);
        return n == 0 || errno == ECONNRESET ? QByteArray("zu") : QByteArray("offen");
    }

    static int offeneFds() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).count()); }

    // The sender blocks until answered, so it runs beside this thread's event loop.
    static std::future<bool> senden(const QStringList &dateien, int wartezeitMs)
    {
        return std::async(std::launch::async, [=] { return Dateiuebergabe::uebergeben(dateien, wartezeitMs); });
    }
    static bool fertig(std::future<bool> &f)
    {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Runs `was` in a child process as user `uid`; only system calls in it.
    template <class F> static pid_t alsFremder(uid_t uid, F was)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(10); // never outlive the test
            if (::setgid(uid) != 0 || ::setuid(uid) != 0)
                ::_exit(4);
            ::_exit(was());
        }
        return pid;
    }
    // The child's exit code once it has ended, else -1 (kept for asking twice).
    QHash<pid_t, int> codes;
    int beendet(pid_t pid)
    {
        int status = 0;
        if (!codes.contains(pid) && ::waitpid(pid, &status, WNOHANG) == pid)
            codes[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
        return codes.value(pid, -1);
    }
    static int verbunden(const QByteArray &p)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 ? fd : -1;
    }

private slots:
    void init()
    {
        erhalten.clear();
        altesLaufzeit = qgetenv("XDG_RUNTIME_DIR");
        laufzeit = new QTemporaryDir;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit->path()));
    }

    void cleanup()
    {
        qDeleteAll(findChildren<TEmpfaenger *>(Qt::FindDirectChildrenOnly));
        delete laufzeit;
        qputenv("XDG_RUNTIME_DIR", altesLaufzeit);
    }

    void senderDieNichtOderNurTeilweiseSenden_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<bool>("dannEnde");
        QTest::addColumn<int>("fristMs");
        const QByteArray ganz = Uebergabeformat::verpacken({QStringLiteral("/a/Wette.qsvx")});
        const QByteArray zuGross = QByteArray::fromHex("00000001") + QByteArray::fromHex("00200000");
        // Cut off when time is up...
        QTest::newRow("schweigt") << QByteArray() << false << 300;
        QTest::newRow("halbe Nachricht, dann still") << ganz.left(ganz.size() / 2) << false << 300;
        // ...or at once, long before it is.
        QTest::newRow("halbe Nachricht, dann Ende") << ganz.left(ganz.size() / 2) << true << 60000;
        QTest::newRow("Zahl allein, dann Ende") << ganz.left(2) << true << 60000;
        QTest::newRow("kündigt mehr als die Grenze an") << zuGross + QByteArray(4096, 'a') << false << 60000;
    }

    // Each is cut off without an answer, nothing is opened, and a proper
    // sender is served meanwhile.
    void senderDieNichtOderNurTeilweiseSenden()
    {
        QFETCH(QByteArray, daten);
        QFETCH(bool, dannEnde);
        QFETCH(int, fristMs);
        QVERIFY(empfaenger(fristMs)->lauscht());
        const int fd = rohVerbinden();
        QCOMPARE(::send(fd, daten.constData(), static_cast<size_t>(daten.size()), MSG_NOSIGNAL), daten.size());
        if (dannEnde)
            ::shutdown(fd, SHUT_WR);

        auto ordentlich = senden({QStringLiteral("/b/Plan.psvx")}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(fertig(ordentlich), 250); // well before the other's time is up
        QVERIFY(ordentlich.get());
        QTRY_COMPARE(erhalten, QList<QStringList>{{QStringLiteral("/b/Plan.psvx")}});

        QTRY_COMPARE_WITH_TIMEOUT(antwort(fd), QByteArray("zu"), 2000);
        ::close(fd);
        QTest::qWait(20);
        QCOMPARE(erhalten.size(), 1);
    }

    void senderWartetNichtEwig_data()
    {
        QTest::addColumn<int>("pfade");
        QTest::newRow("keine Antwort") << 1;
        QTest::newRow("Nachricht größer als der Puffer, nie gelesen") << 4000; // about 1 MB
    }

    // A program that listens but never reads or answers.
    void senderWartetNichtEwig()
    {
        QFETCH(int, pfade);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        memcpy(a.sun_path, pfad().constData(), static_cast<size_t>(pfad().size()));
        const int taub = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QCOMPARE(::bind(taub, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        QCOMPARE(::listen(taub, 1), 0);
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!Dateiuebergabe::uebergeben(QStringList(pfade, QString(120, QLatin1Char('x'))), 400));
        QVERIFY2(uhr.elapsed() >= 390 && uhr.elapsed() < 1500, QByteArray::number(uhr.elapsed()));
        ::close(taub);
    }

    void nachrichtInEinzelnenBytes()
    {
        empfaenger(3000);
        const QByteArray ganz = Uebergabeformat::verpacken({QStringLiteral("/ä/1.qsvx"), QStringLiteral("/2.psvx")});
        const int fd = rohVerbinden();
        for (const char c : ganz) {
            QCOMPARE(antwort(fd), QByteArray("offen"));
            QCOMPARE(::send(fd, &c, 1, MSG_NOSIGNAL), 1);
            QTest::qWait(1);
        }
        QTRY_COMPARE(antwort(fd), QByteArray("J"));
        ::close(fd);
        QTRY_COMPARE(erhalten, (QList<QStringList>{{QStringLiteral("/ä/1.qsvx"), QStringLiteral("/2.psvx")}}));
    }

    // More silent senders than the receiver takes at once: the rest wait in
    // the queue, a proper sender still gets through once time is up for the
    // first ones, and every descriptor is closed in the end.
    void vieleSchweigendeSender()
    {
        const int vorher = offeneFds();
        empfaenger(300);
        const int mitEmpfaenger = offeneFds();
        QCOMPARE(mitEmpfaenger, vorher + 1); // the listening socket; the lock is let go
        QList<int> stille;
        for (int i = 0; i < TEmpfaenger::HoechstVerbindungen + 20; ++i)
            stille << rohVerbinden();
        QTest::qWait(100);
        // Served at once, and a few more taken into Qt's own queue; the rest
        // wait in the system's.
        QVERIFY(offeneFds() >= mitEmpfaenger + stille.size() + TEmpfaenger::HoechstVerbindungen);
        QVERIFY(offeneFds() <= mitEmpfaenger + stille.size() + TEmpfaenger::HoechstVerbindungen + 4);

        auto ordentlich = senden({QStringLiteral("/c.qsvx")}, 4000);
        QTRY_VERIFY_WITH_TIMEOUT(fertig(ordentlich), 4500);
        QVERIFY(ordentlich.get());
        QTRY_COMPARE(erhalten.size(), 1);
        for (const int fd : stille) {
            QTRY_COMPARE(antwort(fd), QByteArray("zu"));
            ::close(fd);
        }
        QTRY_COMPARE(offeneFds(), mitEmpfaenger);
        qDeleteAll(findChildren<TEmpfaenger *>(Qt::FindDirectChildrenOnly));
        QCOMPARE(offeneFds(), vorher);
    }

    void socketDateiNurFuerDenBenutzerUndBeimEndeEntfernt()
    {
        TEmpfaenger *e = empfaenger();
        QVERIFY(e->lauscht());
        struct stat info
        {
        };
        QCOMPARE(::lstat(pfad().constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0600u);

        // A second copy leaves the socket to the first, which still receives.
        TEmpfaenger *zweiter = empfaenger();
        QVERIFY(!zweiter->lauscht());
        delete zweiter;
        QVERIFY(QFile::exists(QFile::decodeName(pfad())));
        auto f = senden({QStringLiteral("/d.qsvx")}, 3000);
        QTRY_VERIFY(fertig(f));
        QVERIFY(f.get());

        delete e;
        QVERIFY(!QFile::exists(QFile::decodeName(pfad())));
        QVERIFY(!Dateiuebergabe::uebergeben({QStringLiteral("/d.qsvx")}, 300));
    }

    // Left behind by a program that ended abruptly: nobody listens on it.
    void verwaisterSocketWirdErsetzt()
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        memcpy(a.sun_path, pfad().constData(), static_cast<size_t>(pfad().size()));
        const int alt = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(::bind(alt, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        ::close(alt);
        QVERIFY(!Dateiuebergabe::uebergeben({QStringLiteral("/e.qsvx")}, 300));

        QVERIFY(empfaenger()->lauscht());
        auto f = senden({QStringLiteral("/e.qsvx")}, 3000);
        QTRY_VERIFY(fertig(f));
        QVERIFY(f.get());
    }

    // The folder's mode keeps other users out; should one reach the socket
    // all the same, neither side deals with it.
    void andererBenutzer()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user");
        constexpr uid_t Fremder = 65534;
        const QByteArray socket = pfad();
        const QByteArray ordner = QFile::encodeName(QFileInfo(QFile::decodeName(socket)).path());

        // Its sending is refused.
        QVERIFY(empfaenger()->lauscht());
        const QByteArray nachricht = Uebergabeformat::verpacken({QStringLiteral("/fremd.qsvx")});
        ::chmod(QFile::encodeName(laufzeit->path()).constData(), 0711);
        ::chmod(ordner.constData(), 0711);
        ::chmod(socket.constData(), 0666);
        const pid_t sender = alsFremder(Fremder, [&] {
            const int fd = verbunden(socket);
            if (fd < 0 || ::send(fd, nachricht.constData(), nachricht.size(), MSG_NOSIGNAL) != nachricht.size())
                return 3;
            char c = 0;
            return ::recv(fd, &c, 1, 0) == 1 ? 1 : 0; // the end, or reset with the message unread
        });
        QTRY_VERIFY(beendet(sender) >= 0);
        QCOMPARE(beendet(sender), 0);
        QTest::qWait(20);
        QVERIFY(erhalten.isEmpty());
        qDeleteAll(findChildren<TEmpfaenger *>(Qt::FindDirectChildrenOnly));

        // Its listening is not told the files.
        QTemporaryDir offen;
        ::chmod(QFile::encodeName(offen.path()).constData(), 0777);
        const QByteArray fremdSocket = QFile::encodeName(offen.filePath(QStringLiteral("s")));
        const pid_t empfaengerPid = alsFremder(Fremder, [&] {
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            memcpy(a.sun_path, fremdSocket.constData(), static_cast<size_t>(fremdSocket.size()));
            const int l = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(l, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(l, 1) != 0)
                return 3;
            const int fd = ::accept(l, nullptr, nullptr);
            char c = 0;
            if (::recv(fd, &c, 1, 0) != 1)
                return 0;
            ::send(fd, "J", 1, MSG_NOSIGNAL);
            return 1;
        });
        QTRY_VERIFY(QFile::exists(QFile::decodeName(fremdSocket)));
        QCOMPARE(::rename(fremdSocket.constData(), socket.constData()), 0);
        QVERIFY(!Dateiuebergabe::uebergeben({QStringLiteral("/geheim.qsvx")}, 2000));
        QTRY_VERIFY(beendet(empfaengerPid) >= 0);
        QCOMPARE(beendet(empfaengerPid), 0);

        // A socket folder of another user is not used at all.
        ::unlink(socket.constData());
        QCOMPARE(::chown(ordner.constData(), Fremder, Fremder), 0);
        QCOMPARE(Dateiuebergabe::socketPfad(), QString());
        QVERIFY(!empfaenger()->lauscht());
    }

    // Not a socket: not this program's to remove.
    void andereDateiAmPfadBleibt()
    {
        QFile fremd(QFile::decodeName(pfad()));
        QVERIFY(fremd.open(QIODevice::WriteOnly));
        fremd.write("Inhalt");
        fremd.close();
        QVERIFY(!empfaenger()->lauscht());
        QVERIFY(fremd.open(QIODevice::ReadOnly));
        QCOMPARE(fremd.readAll(), QByteArray("Inhalt"));
    }
};

QTEST_GUILESS_MAIN(TestUebergabe)
#include "tst_uebergabe.moc"
