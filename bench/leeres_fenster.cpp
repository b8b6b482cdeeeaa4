// The yardstick of the start-up benchmark: a bare Qt Widgets window from the
// same build, shown and ended after the first turn of the event loop, as
// the program does with SORVENIX_BEREIT_MELDEN. Built with
// SVX_MIT_BIBLIOTHEKEN it also loads the libraries the program must link and
// listens for second starts as the program does: what those cost before any
// window of the program is built.

#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "start/verbrauch.h"

#ifdef SVX_MIT_BIBLIOTHEKEN
#include <QLocalServer>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef SVX_MIT_BIBLIOTHEKEN
    QLocalServer uebergabe;
    uebergabe.listen(QStringLiteral("svx-leer-%1").arg(QCoreApplication::applicationPid()));
#endif
    QLabel fenster(QStringLiteral("Sorvenix"));
    fenster.resize(400, 300);
    fenster.show();
    // Painted before the ready mark, as the program paints its start window.
    fenster.repaint();
    QCoreApplication::processEvents();
    QTimer::singleShot(0, &app, [] {
        std::puts("bereit");
        VerbrauchMelden();
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
