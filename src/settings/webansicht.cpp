#include "settings/webansicht.h"

#include <unistd.h>

#include <QWidget>

#include "app/modul.h"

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
    const auto erzeuger = reinterpret_cast<Erzeuger>(
        ModulEingang(modulPfad(), QStringLiteral("libsorvenix_web.so"), "SvxNeuigkeitenseite",
                     QStringLiteral("Die Seitenansicht kann nicht geladen werden:")));
    SandkastenFuerRoot(); // before the engine's first use
    return erzeuger(eltern);
}

} // namespace WebAnsicht
