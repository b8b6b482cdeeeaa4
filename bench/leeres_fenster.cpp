// The yardstick of the start-up benchmark: a bare Qt Widgets window from the
// same build, shown and ended after the first turn of the event loop, as
// the program does with SORVENIX_BEREIT_MELDEN.

#include <cstdio>

#include <sys/resource.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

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
        rusage verbrauch{};
        getrusage(RUSAGE_SELF, &verbrauch);
        const double cpu = (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1e3 +
                           (verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1e3;
        std::printf("Verbrauch: CPU %.1f ms, Spitzen-RSS %ld KiB\n", cpu, verbrauch.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
