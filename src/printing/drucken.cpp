#include "printing/drucken.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPrinter>
#include <QRect>
#include <QWidget>

#include "widgets/dialoge.h"
#include "printing/drucklayout.h"
#include "core/fehler.h"

namespace {

struct Sanduhr
{
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
};

// One printer for the whole run, so that the choice made in the dialog
// (printer, file, copies) is offered again next time.
QPrinter &drucker()
{
    static QPrinter p(QPrinter::HighResolution);
    return p;
}

bool druckerWaehlen(QPrinter &p, QWidget *eltern)
{
    if (const std::optional<QString> antwort = Dialoge::druckAntwort()) {
        if (antwort->isEmpty())
            return false;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(*antwort);
        return true;
    }
    QPrintDialog dialog(&p, eltern);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool Drucken(const QString &dokument, bool ganzeSeite, const std::function<void(QPagedPaintDevice &)> &malen,
             QWidget *eltern)
{
    QPrinter &p = drucker();
    p.setDocName(dokument);
    p.setFullPage(ganzeSeite);
    if (!druckerWaehlen(p, eltern))
        return false;
    malen(p);
    return true;
}

QImage PanelBild(QWidget *panel, qreal faktor)
{
    faktor = qBound(1.0, faktor, GroessterDruckFaktor);
    QImage bild((QSizeF(panel->size()) * faktor).toSize(), QImage::Format_RGB32);
    bild.setDevicePixelRatio(faktor);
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
    Drucken(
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
            if (!leinwand.end())
                throw EFehler(QStringLiteral("Der Druck ist fehlgeschlagen."));
        },
        fenster);
}
