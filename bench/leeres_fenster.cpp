// The yardstick of the start-up benchmark: a bare Qt Widgets window from the
// same build, shown and ended after the first turn of the event loop, as
// the program does with SORVENIX_BEREIT_MELDEN.

#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "start/verbrauch.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
