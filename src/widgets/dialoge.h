#pragma once

// Every message box and file dialog of the program goes through here, so that
// tests can read what would be shown and give the answer. In the running
// program they are real Qt dialogs with German buttons.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "core/hinweis.h"

class QWidget;

namespace Dialoge {

enum class Typ { Warnung, Fehler, Information, Bestaetigung, Einfach };

enum Knopf { OK = 0x1, Abbrechen = 0x2, Ja = 0x4, Nein = 0x8, Hilfe = 0x10 };

struct Meldung
{
    Typ typ;
    QString titel;
    QString text;
    int knoepfe;
    int hilfeKontext;
    QString details = QString(); // the whole text when the box shows it shortened
};

// A message box with type, buttons and help topic; returns the button
// pressed. The help button opens its topic and leaves the box open. Escape
// and the close box answer Abbrechen, else Nein, else OK; Enter the first
// of OK, Ja, Nein, Abbrechen. `details`, when given, is the box's detailed
// text (a reason behind the message).
int zeige(Typ typ, const QString &text, int knoepfe = OK, int hilfeKontext = 0, const QString &details = QString());

// The application's standard error box, used by the event-handler guard. A
// long text is shown shortened (Fehlertext::kurzfassung); the whole text is
// then the box's detailed text.
void fehlerBox(const QString &text);

// Before a window's unsaved work is lost ("Beenden", closing, opening, "Neu",
// an entry of "Zuletzt geöffnet"): when `geaendert` says there is some, asks
// `frage` with Ja, Nein and Abbrechen. Nein lets the work go. Ja runs
// `speichern` (its error shown in the error box) and lets the work go only
// when nothing is unsaved afterwards: a save dialog cancelled or a failed
// save keeps it. Abbrechen and the close box keep it. True when it may go.
bool aenderungenKlaeren(const QString &frage, const std::function<bool()> &geaendert,
                        const std::function<void()> &speichern);
// For a window that only hides, whose work lives until the program ends: at
// the end (core/befehle.h, under the window's object name) the window comes
// to the front when `geaendert` says it has unsaved changes, then `klaeren`
// asks about them.
void amEndeKlaeren(QWidget *fenster, std::function<bool()> geaendert, std::function<bool()> klaeren);
// An entry of "Zuletzt geöffnet" of kind `art` (files/zuletzt.h) chosen:
// true when its file is there; one that is gone leaves the list, and the
// user is told.
bool zuletztVorhanden(const QString &art, const QString &pfad);

// An open or save dialog object, as a window keeps it: its settings stay and
// `dateiName` holds the last file chosen in it.
struct DateiDialog
{
    QString titel;
    QString filter;         // "Beschreibung|*.ext|Beschreibung|*.ext"
    int filterIndex = 1;    // 1-based, as the filter entries are counted
    QString standardEndung; // appended to a name typed without extension
    QString ordner;         // start folder
    QString dateiName;      // proposed file; after a confirmed dialog the chosen path
};

// Shows the dialog; true when the user confirmed a file (then in dateiName).
bool oeffnen(DateiDialog &dialog, QWidget *eltern = nullptr);
bool speichern(DateiDialog &dialog, QWidget *eltern = nullptr);

// The answer a test gave for the next print dialog (printing/drucken.h):
// none while the real dialogs are shown; an empty path cancels, any other
// prints into that PDF file.
std::optional<QString> druckAntwort();

// The title a message box of this type carries.
QString titelVon(Typ typ);

namespace Test {
// Once switched on (by a test program), nothing is shown: messages are
// recorded and answered, file dialogs answered from the queue below.
void aktivieren();
void abschalten();                        // real dialogs again, for the tests of the dialogs themselves
void zuruecksetzen();                     // forget everything recorded and queued
const QList<Meldung> &meldungen();        // in the order shown
void antworteMit(int knopf);              // next message box's answer (default: first button)
void dateiWaehlen(const QString &pfad);   // next file dialog's answer; empty = cancel
const QList<DateiDialog> &dateiDialoge(); // the dialogs as they were when shown
void druckenIn(const QString &pdfPfad);   // next print dialog: confirmed, into this PDF; empty = cancel
int druckDialoge();                       // print dialogs shown so far
} // namespace Test

} // namespace Dialoge

// Shows a message of a calculation in its box: an error or an information,
// with Help where the message names a topic.
void HinweisZeigen(const THinweis &hinweis);
