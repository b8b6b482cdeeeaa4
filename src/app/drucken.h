#pragma once

// Printing of a window panel: one page with the panel's picture at 80 % of the
// page width (app/logic/drucklayout.h). The panel is drawn as it stands on the
// screen (scrolled content as scrolled), but at several times its pixel size,
// so that text and lines stay sharp on paper while the page layout is the one
// of the on-screen size.

#include <QImage>

class QPainter;
class QRect;
class QWidget;

// Asks for the printer in the print dialog and prints `panel` of `fenster` as
// one page. A cancelled dialog prints nothing; a failure of the print system
// throws EFehler after the print job was ended.
void PanelDrucken(QWidget *panel, QWidget *fenster);

// Draws `bild` stretched into `rechteck` on the printer's painter.
void BitmapDrucken(QPainter &leinwand, const QRect &rechteck, const QImage &bild);

// The panel as on screen, `faktor` times its size in pixels.
QImage PanelBild(QWidget *panel, qreal faktor);

// The largest factor PanelBild is used with: four times the screen size is
// sharp at 600 dpi and keeps the picture below 40 MB.
inline constexpr qreal GroessterDruckFaktor = 4.0;
