#include <QApplication>
#include <QDir>

#include "desktop/dateiuebergabe.h"
#include "desktop/logic/befehlszeile.h"
#include "files/einstellungen.h"
#include "start/programmstart.h"
#include "widgets/formen.h"

int main(int argc, char *argv[])
{
    // The news page's browser engine is loaded late; it needs shared GL contexts
    // from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList dateien = DateienAusArgumenten(QCoreApplication::arguments().mid(1), QDir::currentPath());
    // A second start with files hands them to the program already running.
    if (!dateien.isEmpty() && Dateiuebergabe::uebergeben(dateien))
        return 0;
    DeutscheTexteLaden(app);
    ProgrammStarten(dateien);
    DateiEmpfangStarten();
    BereitMeldenEinrichten();
    // What the windows remember is written once, as the program ends.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        FensterplaetzeSichern();
        QString grund;
        if (!Einstellungen::speichern(&grund))
            qWarning("%s", qPrintable(grund));
    });
    return QApplication::exec();
}
