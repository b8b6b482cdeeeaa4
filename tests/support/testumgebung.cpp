#include "testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/dialoge.h"
#include "app/formen.h"
#include "app/logic/var_def.h"
#include "programm.h"
#include "settings/netz.h"
#include "settings/webansicht.h"

namespace {
// The news page's browser engine, loaded late by a test, needs shared GL
// contexts from before the application object exists.
const bool glGeteilt = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
} // namespace

void TestumgebungEinrichten()
{
    Dialoge::Test::aktivieren();
    DatenPfad = SpezialOrdner(CSIDL_APPDATA) + QStringLiteral("/Sorvenix/");
    QDir().mkpath(DatenPfad);
    TempPfad = TempOrdner();
    BefehleEinrichten();
    TastaturRegelnEinrichten(); // as the program does at start
    WebAnsicht::setzeModulPfad(QStringLiteral(SVX_WEB_MODUL));
    Netz::setzeModulPfad(QStringLiteral(SVX_NETZ_MODUL));
    Dialoge::setzeDruckmodul(QStringLiteral(SVX_DRUCK_MODUL));
}
