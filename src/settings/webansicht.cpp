#include "settings/webansicht.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>

#include "app/logic/fehler.h"

namespace WebAnsicht {

namespace {
QString &modulPfad()
{
    static QString pfad;
    return pfad;
}

void SandkastenFuerRoot()
{
    if (geteuid() != 0)
        return;
    QByteArray schalter = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (schalter.contains("--no-sandbox"))
        return;
    if (!schalter.isEmpty())
        schalter += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", schalter + "--no-sandbox");
}
} // namespace

void setzeModulPfad(const QString &pfad) { modulPfad() = pfad; }

QWidget *erzeugen(QWidget *eltern)
{
    using Erzeuger = QWidget *(*)(QWidget *);
    const QString pfad = modulPfad().isEmpty()
                             ? QCoreApplication::applicationDirPath() + QStringLiteral("/libsorvenix_web.so")
                             : modulPfad();
    QLibrary modul(pfad);
    auto erzeuger = reinterpret_cast<Erzeuger>(modul.resolve("SvxNeuigkeitenseite"));
    if (!erzeuger)
        throw EFehler(QStringLiteral("Die Seitenansicht kann nicht geladen werden:\r%1").arg(modul.errorString()));
    SandkastenFuerRoot(); // before the engine's first use
    return erzeuger(eltern);
}

} // namespace WebAnsicht
