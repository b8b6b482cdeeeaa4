#pragma once

// The sizes, in device pixels, at which the build renders each picture. The
// windows ask for 13 to 34 pixels, twice that on a screen scaled by two; a
// size in between is scaled down from the next larger one. Each size is kept
// in the program's memory, so only a few are rendered.

#include <QSize>
#include <QString>
#include <QVector>

inline QVector<QSize> BildGroessen(const QString &name)
{
    if (name == QLatin1String("start"))
        return {QSize(400, 300), QSize(800, 600)};
    QVector<QSize> groessen;
    for (int kante : {16, 24, 34, 48, 68})
        groessen.append(QSize(kante, kante));
    if (name == QLatin1String("sorvenix")) // the window icon, which the desktop may show large
        groessen << QSize(128, 128);
    return groessen;
}

// The start picture is opaque and large: it is kept as the bare pixels of a
// QImage::Format_RGB32 image ("roh"), which needs no decoder, so the start
// window shows without delay. The other pictures keep their transparency in
// PNG.
inline const char *BildFormat(const QString &name) { return name == QLatin1String("start") ? "roh" : "png"; }

// The start picture in the size of the start window is stored unpacked: the
// program then shows it straight from its read-only data, without unpacking
// half a megabyte into fresh memory and copying it once more, which costs
// more at start than the pixels cost on disk. The larger size, for screens
// scaled by two, stays packed.
inline bool BildUngepackt(const QString &name, QSize groesse)
{
    return name == QLatin1String("start") && groesse == QSize(400, 300);
}

inline QString BildDateiName(const QString &name, QSize groesse)
{
    return QStringLiteral("%1-%2x%3.%4")
        .arg(name)
        .arg(groesse.width())
        .arg(groesse.height())
        .arg(QLatin1String(BildFormat(name)));
}
