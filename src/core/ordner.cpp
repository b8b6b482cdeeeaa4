#include "core/ordner.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgPfad;
QString DatenPfad;
QString TempPfad;
QString HilfeDatei;

QString SpezialOrdner(int csidl)
{
    QStandardPaths::StandardLocation ort;
    switch (csidl) {
    case 26: // application data
    case 28: // local application data
        ort = QStandardPaths::GenericDataLocation;
        break;
    case 5: // personal documents
        ort = QStandardPaths::DocumentsLocation;
        break;
    case 16: // desktop
        ort = QStandardPaths::DesktopLocation;
        break;
    default:
        return QString();
    }
    QString pfad = QStandardPaths::writableLocation(ort);
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

QString TempOrdner()
{
    // A TMPDIR that names no folder gives an empty path here; the system's
    // own folder stands in then, never the current folder or the root.
    const QString system = QStringLiteral("/tmp/");
    QString pfad = QDir::tempPath();
    if (pfad.isEmpty() || !QFileInfo(pfad).isDir())
        return system;
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad.size() > 254 ? system : pfad;
}
