#include <QApplication>
#include <QDir>

#include <cstdio>

#include "desktop/dateiuebergabe.h"
#include "desktop/logic/befehlszeile.h"
#include "files/einstellungen.h"
#include "start/programmstart.h"
#include "widgets/formen.h"

int main(int argc, char *argv[])
{
    // Help and version are answered before the application object, which
    // needs a screen. The files are taken after it: it removes Qt's own
    // options and their values from the arguments.
    QStringList roh;
    for (int i = 0; i < argc; ++i)
        roh << QString::fromLocal8Bit(argv[i]);
    if (const QString ausgabe = AufrufLesen(roh, QString()).ausgabe; !ausgabe.isEmpty()) {
        std::fputs(ausgabe.toUtf8().constData(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    const QStringList dateien = AufrufLesen(QCoreApplication::arguments(), QDir::currentPath()).dateien;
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
