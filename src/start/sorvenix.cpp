#include <QApplication>
#include <QDir>

#include "desktop/dateiuebergabe.h"
#include "desktop/befehlszeile.h"
#include "start/programmstart.h"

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
    return QApplication::exec();
}
