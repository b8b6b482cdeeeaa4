#include "app/bilder.h"

#include <iterator>

#include <QCoreApplication>
#include <QHash>
#include <QString>

// The pictures live in a static library; their resource must be registered
// by hand before the first use.
static void bilderEinbinden()
{
    static const bool eingebunden = [] {
        Q_INIT_RESOURCE(sorvenix);
        return true;
    }();
    (void)eingebunden;
}

// One icon per picture for the whole run: each QIcon made from a file parses
// its SVG again and renders its own pixmaps, and the odds sheet alone asks
// for the same few pictures in every one of its fifteen rows. Emptied while
// the application object is still whole (post routines run first thing in
// its destructor), so no pixmap outlives it.
static QHash<QString, QIcon> &bildSpeicher()
{
    static QHash<QString, QIcon> speicher;
    return speicher;
}

static QIcon bildDatei(const char *name)
{
    bilderEinbinden();
    QHash<QString, QIcon> &speicher = bildSpeicher();
    const QString pfad = QStringLiteral(":/bilder/%1.svg").arg(QLatin1String(name));
    if (const auto gefunden = speicher.constFind(pfad); gefunden != speicher.constEnd())
        return *gefunden;
    if (speicher.isEmpty() && QCoreApplication::instance())
        qAddPostRoutine([] { bildSpeicher().clear(); });
    return *speicher.insert(pfad, QIcon(pfad));
}

QIcon Bild(int index)
{
    static const char *const namen[] = {"berechnen", "planer",  "beenden",        "loeschen", "optionen",
                                        "speichern", "oeffnen", "info",           "weiter",   "hilfe",
                                        "kalender",  "drucken", "quoten_loeschen"};
    if (index < 0 || index >= static_cast<int>(std::size(namen)))
        return QIcon();
    return bildDatei(namen[index]);
}

QIcon HilfeBildKlein() { return bildDatei("hilfe_klein"); }
QIcon Startbild() { return bildDatei("start"); }
QIcon Programmsymbol() { return bildDatei("sorvenix"); }
