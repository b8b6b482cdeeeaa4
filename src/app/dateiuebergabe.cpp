#include "app/dateiuebergabe.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace Dateiuebergabe {

namespace {

constexpr char Bestaetigung = 'J';
constexpr qint64 HoechstGroesse = 1 << 20; // a list of paths, never more

// Creates the folder with mode 0700 and accepts it only when it is a real
// folder of this user that nobody else may enter.
bool eigenerOrdner(const QString &ordner)
{
    const QByteArray pfad = QFile::encodeName(ordner);
    ::mkdir(pfad.constData(), 0700);
    struct stat info
    {
    };
    if (::lstat(pfad.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(pfad.constData(), 0700) != 0)
        return false;
    return true;
}

bool vomSelbenBenutzer(QLocalSocket *verbindung)
{
#ifdef SO_PEERCRED
    struct ucred wer
    {
    };
    socklen_t laenge = sizeof wer;
    if (::getsockopt(static_cast<int>(verbindung->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0)
        return false;
    return wer.uid == ::geteuid();
#else
    Q_UNUSED(verbindung);
    return true; // the folder's mode alone keeps others out
#endif
}

} // namespace

QString socketPfad()
{
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    QString ordner;
    if (!laufzeit.isEmpty() && QDir(QFile::decodeName(laufzeit)).exists())
        ordner = QFile::decodeName(laufzeit) + QStringLiteral("/sorvenix");
    else
        ordner = QDir::tempPath() + QStringLiteral("/sorvenix-") + QString::number(::geteuid());
    if (!eigenerOrdner(ordner))
        return {};
    return ordner + QStringLiteral("/dateien");
}

bool uebergeben(const QStringList &dateien, int wartezeitMs)
{
    const QString pfad = socketPfad();
    if (pfad.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(pfad);
    if (!socket.waitForConnected(wartezeitMs))
        return false;
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    strom << dateien;
    socket.write(daten);
    if (!socket.waitForBytesWritten(wartezeitMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(wartezeitMs))
            return false;
    }
    char antwort = 0;
    return socket.getChar(&antwort) && antwort == Bestaetigung;
}

TEmpfaenger::TEmpfaenger(std::function<void(const QStringList &)> beiDateien, QObject *eltern)
    : QObject(eltern), server(new QLocalServer(this)), beiDateien(std::move(beiDateien))
{
    const QString pfad = socketPfad();
    if (pfad.isEmpty())
        return;
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(pfad) && server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(pfad);
        if (probe.waitForConnected(1000))
            return;                       // another copy of the program receives the files
        QLocalServer::removeServer(pfad); // left behind by a program that ended abruptly
        server->listen(pfad);
    }
    connect(server, &QLocalServer::newConnection, this, &TEmpfaenger::verbindungAnnehmen);
}

bool TEmpfaenger::lauscht() const { return server->isListening(); }

void TEmpfaenger::verbindungAnnehmen()
{
    while (QLocalSocket *verbindung = server->nextPendingConnection()) {
        connect(verbindung, &QLocalSocket::disconnected, verbindung, &QObject::deleteLater);
        if (!vomSelbenBenutzer(verbindung)) {
            verbindung->abort();
            continue;
        }
        connect(verbindung, &QLocalSocket::readyRead, this, [this, verbindung] { lesen(verbindung); });
        lesen(verbindung);
    }
}

void TEmpfaenger::lesen(QLocalSocket *verbindung)
{
    if (verbindung->bytesAvailable() > HoechstGroesse) {
        verbindung->abort();
        return;
    }
    QDataStream strom(verbindung);
    strom.startTransaction();
    QStringList dateien;
    strom >> dateien;
    if (!strom.commitTransaction())
        return; // the rest is still on its way
    disconnect(verbindung, &QLocalSocket::readyRead, this, nullptr);
    verbindung->putChar(Bestaetigung);
    verbindung->flush();
    verbindung->disconnectFromServer();
    // Opening may show message boxes with their own event loops: not while
    // the socket's signal is being handled.
    QTimer::singleShot(0, this, [this, dateien] {
        if (beiDateien)
            beiDateien(dateien);
    });
}

} // namespace Dateiuebergabe
