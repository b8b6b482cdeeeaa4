/*
 * Runs print jobs on one shared printer object: Drucken sets it up from the job, shows the dialog
 * unless a PDF file is named, then calls the caller's drawing function. SvxDruckwerk hands out
 * Drucken through a function table.
 */
#include "app/druckwerk.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// One printer for the whole run, so that the choice made in the dialog
// (printer, file, copies) is offered again next time.
QPrinter &drucker()
{
    static QPrinter p(QPrinter::HighResolution);
    return p;
}

bool Drucken(const Druckwerk::Auftrag &auftrag, QWidget *fenster, const std::function<void(QPagedPaintDevice &)> &malen)
{
    QPrinter &p = drucker();
    // Set on every call, since the printer still carries the previous job's values.
    p.setDocName(auftrag.dokument);
    p.setFullPage(auftrag.ganzeSeite);
    if (!auftrag.pdfDatei.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(auftrag.pdfDatei);
    } else {
        QPrintDialog dialog(&p, fenster);
        dialog.setWindowTitle(QStringLiteral("Drucken"));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // An exception thrown while drawing passes through, so true means that the drawing returned
    // normally.
    malen(p);
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT const Druckwerk::Funktionen *SvxDruckwerk()
{
    // Static, so the returned pointer stays valid after the call.
    static const Druckwerk::Funktionen funktionen{&Drucken};
    return &funktionen;
}
