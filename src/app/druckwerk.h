#pragma once

// The part of printing that needs Qt's print support: the printer and its
// dialog. It lives in the module libsorvenix_druck.so, which app/dialoge
// loads on the first print: the library is not needed to show a window, and
// every start would pay for loading it.
//
// What is printed is drawn by the program on the page it is handed, a paint
// device of Qt's GUI library.

#include <functional>

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace Druckwerk {

struct Auftrag
{
    QString dokument;        // the print job's name
    bool ganzeSeite = false; // the layout measures the whole sheet, not the printable area
    QString pdfDatei;        // not empty: into this PDF file, without a dialog
};

struct Funktionen
{
    // Asks for the printer in the print dialog (owned by `fenster`) and lets
    // `malen` draw on its pages; false when the dialog was cancelled. The
    // printer is kept for the whole run, so the choice made in the dialog is
    // offered again.
    bool (*drucken)(const Auftrag &auftrag, QWidget *fenster, const std::function<void(QPagedPaintDevice &)> &malen);
};

} // namespace Druckwerk

// The module's one entry point: extern "C" const Druckwerk::Funktionen *SvxDruckwerk().
