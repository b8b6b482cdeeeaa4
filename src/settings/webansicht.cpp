/*
 * Loads the browser plug-in on the first request and lets it build each view. The plug-in is kept
 * in a static pointer, so a path set after a successful load has no effect.
 */
#include "settings/webansicht.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QPluginLoader>
#include <QWidget>

#include "core/fehler.h"
#include "settings/neuigkeitenansicht.h"

namespace WebAnsicht {

namespace {
QString &pluginPfad()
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
    // Flags already set are kept: "--a" becomes "--a --no-sandbox".
    if (!schalter.isEmpty())
        schalter += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", schalter + "--no-sandbox");
}

// The plug-in stays loaded for the rest of the run once it was.
INeuigkeitenAnsicht &ansicht()
{
    static INeuigkeitenAnsicht *geladen = nullptr;
    if (!geladen) {
        QPluginLoader lader(pluginPfad().isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/libsorvenix_web.so")
                                : pluginPfad());
        // Null when the library can't be loaded and also when its root object lacks the interface.
        // The pointer then stays null, so the next call tries again.
        geladen = qobject_cast<INeuigkeitenAnsicht *>(lader.instance());
        if (!geladen)
            throw EFehler(QStringLiteral("Die Seitenansicht kann nicht geladen werden:\r") + lader.errorString());
    }
    return *geladen;
}
} // namespace

void setzePluginPfad(const QString &pfad) { pluginPfad() = pfad; }

QWidget *erzeugen(QWidget *eltern)
{
    INeuigkeitenAnsicht &plugin = ansicht();
    SandkastenFuerRoot(); // before the engine's first use
    return plugin.erzeugen(eltern);
}

} // namespace WebAnsicht
