// Build tool: renders the program's SVG pictures into PNG files, the start
// picture into bare pixels, at the sizes in
// bildgroessen.h and writes the resource list for them. The program then
// shows its pictures without parsing or rendering SVG at run time, which
// saves the SVG library and most of the start window's drawing time.
//
//   bilder_rendern ZIELORDNER BILD.svg...

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include "bildgroessen.h"

static bool speichern(const QImage &bild, const QString &pfad, const char *format)
{
    if (qstrcmp(format, "png") == 0)
        return bild.save(pfad, "PNG");
    const QImage pixel = bild.convertToFormat(QImage::Format_RGB32);
    QFile datei(pfad);
    const auto laenge = qint64(pixel.sizeInBytes());
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           datei.write(reinterpret_cast<const char *>(pixel.constBits()), laenge) == laenge && datei.flush();
}

static bool rendern(const QString &svg, const QString &ordner, QTextStream &liste)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "bilder_rendern: %s ist kein gültiges SVG\n", qPrintable(svg));
        return false;
    }
    const QString name = QFileInfo(svg).completeBaseName();
    for (const QSize groesse : BildGroessen(name)) {
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&maler);
        maler.end();
        const QString datei = BildDateiName(name, groesse);
        const QString pfad = ordner + QLatin1Char('/') + datei;
        if (!speichern(bild, pfad, BildFormat(name))) {
            std::fprintf(stderr, "bilder_rendern: %s nicht geschrieben\n", qPrintable(datei));
            return false;
        }
        liste << (BildUngepackt(name, groesse) ? "    <file compression-algorithm=\"none\">" : "    <file>") << datei
              << "</file>\n";
    }
    return true;
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() < 3) {
        std::fprintf(stderr, "Aufruf: bilder_rendern ZIELORDNER BILD.svg...\n");
        return 2;
    }
    const QString ordner = argumente.at(1);
    QString inhalt;
    QTextStream liste(&inhalt);
    liste << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/bilder\">\n";
    for (const QString &svg : argumente.mid(2)) {
        if (!rendern(svg, ordner, liste))
            return 1;
    }
    liste << "  </qresource>\n</RCC>\n";
    liste.flush();
    QFile qrc(ordner + QStringLiteral("/bilder.qrc"));
    const QByteArray bytes = inhalt.toUtf8();
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrc.write(bytes) != bytes.size() || !qrc.flush())
        return 1;
    return 0;
}
