#pragma once

// Hands files from a second start of the program to the one already running
// for the same user, through a local socket. The socket lies in a folder
// that only this user may enter (in XDG_RUNTIME_DIR, else a folder with the
// user's id in the temporary folder), and the receiver also checks the
// connecting process's user, so that no other user can make the program
// open a file.

#include <functional>

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace Dateiuebergabe {

// The socket's path, its folder created when missing; empty when no folder
// that only this user can reach is to be had (for example one that another
// user has placed there).
QString socketPfad();

// Hands the files to the running program; true once it has accepted them.
// False when no program runs or it does not answer within `wartezeitMs`.
bool uebergeben(const QStringList &dateien, int wartezeitMs = 5000);

// Receives the files of later starts. `beiDateien` runs in the event loop,
// after the sender has been answered.
class TEmpfaenger : public QObject
{
    Q_OBJECT
public:
    explicit TEmpfaenger(std::function<void(const QStringList &)> beiDateien, QObject *eltern = nullptr);
    bool lauscht() const;

private:
    void verbindungAnnehmen();
    void lesen(QLocalSocket *verbindung);

    QLocalServer *server;
    std::function<void(const QStringList &)> beiDateien;
};

} // namespace Dateiuebergabe
