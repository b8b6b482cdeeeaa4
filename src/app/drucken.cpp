/*
 * Prints a widget by drawing it into an enlarged image and stretching that image onto one page.
 * PanelDrucken hands Dialoge::drucken a callback; only there, with the page size known, is the
 * target rectangle computed and the image rendered and painted. A failure to begin or end painting
 * leaves the callback as EFehler.
 */
#include "app/drucken.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QRect>
#include <QWidget>

#include "app/dialoge.h"
#include "app/logic/drucklayout.h"
#include "app/logic/fehler.h"

namespace {

// The destructor restores the cursor, so the wait cursor also goes away when the callback throws.
struct Sanduhr
{
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

QImage PanelBild(QWidget *panel, qreal faktor)
{
    // A target 4800 wide for a panel 800 wide asks for 6.0, gets 4.0 and yields an image 3200
    // wide; BitmapDrucken stretches it the rest of the way.
    faktor = qBound(1.0, faktor, GroessterDruckFaktor);
    QImage bild((QSizeF(panel->size()) * faktor).toSize(), QImage::Format_RGB32);
    bild.setDevicePixelRatio(faktor);
    // A new QImage holds uninitialised pixels, so whatever the panel leaves unpainted needs a
    // colour first.
    bild.fill(panel->palette().color(panel->backgroundRole()));
    panel->render(&bild, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return bild;
}

void BitmapDrucken(QPainter &leinwand, const QRect &rechteck, const QImage &bild)
{
    if (rechteck.isEmpty() || bild.isNull())
        return;
    leinwand.save();
    leinwand.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QImage ohneVerhaeltnis = bild;
    ohneVerhaeltnis.setDevicePixelRatio(1.0); // source in the picture's own pixels
    leinwand.drawImage(rechteck, ohneVerhaeltnis, ohneVerhaeltnis.rect());
    leinwand.restore();
}

void PanelDrucken(QWidget *panel, QWidget *fenster)
{
    if (!panel)
        return;
    // The layout measures the whole sheet, as the page size of the printer does.
    Dialoge::drucken(
        fenster ? fenster->windowTitle() : QString(), true,
        [panel](QPagedPaintDevice &seite) {
            const Sanduhr sanduhr;
            const QRect ziel = DruckRechteck(seite.width(), seite.height(), panel->width(), panel->height());
            const QImage bild = PanelBild(panel, panel->width() > 0 ? qreal(ziel.width()) / panel->width() : 1.0);

            QPainter leinwand;
            if (!leinwand.begin(&seite))
                throw EFehler(QStringLiteral("Der Druck konnte nicht gestartet werden. Bitte prüfen Sie den "
                                             "Drucker oder die Ausgabedatei."));
            BitmapDrucken(leinwand, ziel, bild);
            // Ended explicitly, because the painter's destructor could not report a failure.
            if (!leinwand.end())
                throw EFehler(QStringLiteral("Der Druck ist fehlgeschlagen."));
        },
        fenster);
}
