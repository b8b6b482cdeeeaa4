#include "extras/logic/hersteller.h"

#include <QUrlQuery>

#include "core/programm.h"

QUrl MailAnHersteller()
{
    QUrl adresse;
    adresse.setScheme(QStringLiteral("mailto"));
    adresse.setPath(HerstellerMail);
    QUrlQuery frage;
    frage.addQueryItem(QStringLiteral("subject"), ProgName);
    adresse.setQuery(frage);
    return adresse;
}
