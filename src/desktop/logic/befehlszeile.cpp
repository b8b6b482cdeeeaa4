#include "desktop/logic/befehlszeile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/programm.h"

Dateiart DateiartVon(const QString &pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == QLatin1String("qsvx"))
        return Dateiart::Quotenblatt;
    if (endung == QLatin1String("psvx"))
        return Dateiart::Plan;
    return Dateiart::Unbekannt;
}

namespace {

// The parser's own help names its headings in English unless Qt's German
// texts are loaded, which they are not this early: the help is written here.
QString Hilfetext(const QList<QCommandLineOption> &optionen)
{
    QString text = QStringLiteral("Aufruf: sorvenix [Optionen] [Dateien …]\n"
                                  "Öffnet Quotenblätter (.qsvx) und Pläne (.psvx). Läuft %1 schon, öffnet es "
                                  "die Dateien dort.\n\nOptionen:\n")
                       .arg(ProgName);
    for (const QCommandLineOption &option : optionen) {
        QStringList namen;
        for (const QString &name : option.names())
            namen << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        text += QStringLiteral("  %1  %2\n").arg(namen.join(QStringLiteral(", ")), -14).arg(option.description());
    }
    return text;
}

QString AlsPfad(const QString &argument, const QString &arbeitsordner)
{
    QString pfad = argument;
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || argument.contains(QLatin1String("://"))) {
        const QUrl url(argument);
        if (!url.isLocalFile())
            return {};
        pfad = url.toLocalFile();
    }
    return QDir::cleanPath(QDir(arbeitsordner).absoluteFilePath(pfad));
}

} // namespace

TAufruf AufrufLesen(const QStringList &argumente, const QString &arbeitsordner)
{
    const QList<QCommandLineOption> optionen{
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Zeigt die Version des Programms.")},
    };
    QCommandLineParser parser;
    // Qt's own options ("-style", "-reverse") are words after one dash, not
    // letters to take one by one.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(optionen);
    // Unknown options are no error: they are skipped.
    parser.parse(argumente);
    if (parser.isSet(optionen[0]))
        return {{}, Hilfetext(optionen)};
    if (parser.isSet(optionen[1]))
        return {{}, ProgName + QLatin1Char(' ') + ProgVersion + QLatin1Char('\n')};
    TAufruf aufruf;
    for (const QString &argument : parser.positionalArguments()) {
        // A dash alone stands for the standard input, which is not read.
        if (argument.isEmpty() || argument == QLatin1String("-"))
            continue;
        const QString pfad = AlsPfad(argument, arbeitsordner);
        if (!pfad.isEmpty())
            aufruf.dateien << pfad;
    }
    return aufruf;
}
