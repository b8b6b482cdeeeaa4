#include "settings/webansicht.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLoggingCategory>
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

// Adds a switch for the engine, once, before its first use.
void SchalterSetzen(const QByteArray &neu)
{
    QByteArray schalter = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (schalter.contains(neu))
        return;
    if (!schalter.isEmpty())
        schalter += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", schalter + neu);
}

QtMessageHandler vorherigeAusgabe = nullptr;

// The two notes the engine writes because the program has no shared GL
// context (it draws the page in software, see SoftwareZeichnen); every other
// message goes on as before.
void OhneGlHinweise(QtMsgType art, const QMessageLogContext &ort, const QString &text)
{
    if (art == QtWarningMsg && (text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")) ||
                                text.startsWith(QLatin1String("No suitable graphics backend found"))))
        return;
    if (vorherigeAusgabe)
        vorherigeAusgabe(art, ort, text);
}

// The news page is a plain page, drawn in software. A shared GL context for
// the engine would have to exist from before the application object, and
// creating it loads the desktop's whole graphics stack at every start (on an
// X display some 57 MiB and twice the start-up time) for a page that may
// never be opened. Without it the engine composes in software; its scene
// graph is told to do the same instead of probing for GL first.
void SoftwareZeichnen()
{
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

} // namespace

void EngineLeiseSchalten()
{
    // The engine's own log lines (its renderer, its GPU probing, the page's
    // console) stay off the terminal unless SORVENIX_DEBUG asks for them.
    if (qEnvironmentVariableIsSet("SORVENIX_DEBUG"))
        return;
    SchalterSetzen("--disable-logging");
    SchalterSetzen("--log-level=3");
    QLoggingCategory::setFilterRules(QStringLiteral("js=false\njs.*=false\nqt.webengine*=false"));
    static const bool gefiltert = [] {
        vorherigeAusgabe = qInstallMessageHandler(OhneGlHinweise);
        return true;
    }();
    Q_UNUSED(gefiltert);
}

namespace {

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

QString Verweigert()
{
    if (::geteuid() != 0 || qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1")
        return QString();
    return QStringLiteral("Die Neuigkeiten werden nicht angezeigt, weil Sorvenix mit den Rechten des Administrators "
                          "(root) läuft. Die Seitenansicht lädt Inhalte aus dem Internet und darf darum nur "
                          "abgeschirmt vom übrigen System laufen; das ist für den Administrator nicht möglich.\r\r"
                          "Starten Sie Sorvenix als gewöhnlicher Benutzer. Soll die Seite trotzdem auch für den "
                          "Administrator erscheinen, muss dieser die Abschirmung ausdrücklich abschalten "
                          "(Umgebungsvariable QTWEBENGINE_DISABLE_SANDBOX=1).");
}

QWidget *erzeugen(QWidget *eltern)
{
    if (const QString grund = Verweigert(); !grund.isEmpty())
        throw EFehler(grund);
    // Both before the engine's library is loaded: it writes its first note then.
    SoftwareZeichnen();
    EngineLeiseSchalten();
    return ansicht().erzeugen(eltern);
}

} // namespace WebAnsicht
