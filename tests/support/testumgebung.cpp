#include "testumgebung.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include "app/dialoge.h"
#include "app/formen.h"
#include "app/logic/var_def.h"
#include "programm.h"

void TestumgebungEinrichten()
{
    Dialoge::Test::aktivieren();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DatenPfad = SpezialOrdner(CSIDL_APPDATA) + QStringLiteral("/Sorvenix/");
    QDir().mkpath(DatenPfad);
    TempPfad = TempOrdner();
    BefehleEinrichten();
    TastaturRegelnEinrichten(); // as the program does at start
}
