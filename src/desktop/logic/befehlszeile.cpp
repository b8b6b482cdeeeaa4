#include "desktop/logic/befehlszeile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

Dateiart DateiartVon(const QString &pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == QLatin1String("qsvx"))
        return Dateiart::Quotenblatt;
    if (endung == QLatin1String("psvx"))
        return Dateiart::Plan;
    return Dateiart::Unbekannt;
}

QStringList DateienAusArgumenten(const QStringList &argumente, const QString &arbeitsordner)
{
    QStringList dateien;
    bool nurDateien = false;
    for (const QString &argument : argumente) {
        if (!nurDateien && argument == QLatin1String("--")) {
            nurDateien = true;
            continue;
        }
        if (argument.isEmpty() || (!nurDateien && argument.startsWith(QLatin1Char('-'))))
            continue;
        QString pfad = argument;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ||
            argument.contains(QLatin1String("://"))) {
            const QUrl url(argument);
            if (!url.isLocalFile())
                continue;
            pfad = url.toLocalFile();
        }
        dateien << QDir::cleanPath(QDir(arbeitsordner).absoluteFilePath(pfad));
    }
    return dateien;
}
