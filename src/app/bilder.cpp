#include "app/bilder.h"

#include <iterator>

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

static QIcon bildDatei(const char *name)
{
    bilderEinbinden();
    return QIcon(QStringLiteral(":/bilder/%1.svg").arg(QLatin1String(name)));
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
