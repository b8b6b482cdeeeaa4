#include "app/bilder.h"

#include <iterator>

#include <QString>

QIcon Bild(int index)
{
    static const char *const namen[] = {"berechnen", "planer",  "beenden", "loeschen", "optionen",
                                        "speichern", "oeffnen", "info",    "weiter",   "hilfe",
                                        "kalender",  "drucken", "quoten_loeschen"};
    if (index < 0 || index >= static_cast<int>(std::size(namen)))
        return QIcon();
    return QIcon(QStringLiteral(":/bilder/%1.svg").arg(QLatin1String(namen[index])));
}

QIcon HilfeBildKlein() { return QIcon(QStringLiteral(":/bilder/hilfe_klein.svg")); }
