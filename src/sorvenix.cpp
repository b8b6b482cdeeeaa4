#include <QApplication>
#include <QDir>

#include "app/dateiuebergabe.h"
#include "app/formen.h"
#include "app/schriftvorlauf.h"
#include "app/logic/befehlszeile.h"
#include "programm.h"

int main(int argc, char *argv[])
{
    SchriftvorlaufStarten();
    // The news page's browser engine is loaded late; it needs shared GL contexts
    // from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const SchriftvorlaufEnde vorlaufEnde;
    const QStringList dateien = DateienAusArgumenten(QCoreApplication::arguments().mid(1), QDir::currentPath());
    // A second start with files hands them to the program already running.
    if (!dateien.isEmpty() && Dateiuebergabe::uebergeben(dateien))
        return 0;
    // Which family stands in for the windows' font is looked up on the font
    // thread too: it needs the whole font list and a font loaded.
    SchriftvorlaufAnwendungDa([] { Fensterschrift(); });
    DeutscheTexteLaden(app);
    ProgrammStarten(dateien);
    DateiEmpfangStarten();
    BereitMeldenEinrichten();
    return QApplication::exec();
}
