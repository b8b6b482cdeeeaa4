#include "widgets/dialoge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QStringList>
#include <QTreeView>
#include <QWindow>
#include <QHeaderView>

#include "widgets/kontexthilfe.h"
#include "widgets/schutz.h"
#include "core/befehle.h"
#include "core/fehler.h"
#include "core/programm.h"
#include "files/zuletzt.h"

namespace Dialoge {

namespace {

struct Testzustand
{
    bool aktiv = false;
    QList<Meldung> meldungen;
    QQueue<int> antworten;
    QQueue<QString> dateien;
    QList<DateiDialog> dateiDialoge;
    QQueue<QString> druckziele;
    int druckDialoge = 0;
};

Testzustand &test()
{
    static Testzustand t;
    return t;
}

int ersterKnopf(int knoepfe)
{
    for (int k : {OK, Ja, Nein, Abbrechen, Hilfe})
        if (knoepfe & k)
            return k;
    return OK;
}

QMessageBox::Icon symbolVon(Typ typ)
{
    switch (typ) {
    case Typ::Warnung:
        return QMessageBox::Warning;
    case Typ::Fehler:
        return QMessageBox::Critical;
    case Typ::Information:
        return QMessageBox::Information;
    case Typ::Bestaetigung:
        return QMessageBox::Question;
    case Typ::Einfach:
        break;
    }
    return QMessageBox::NoIcon;
}

// "\r" in the program's texts is a line break.
QString anzeigeText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The program's buttons in the order a box shows them, with Qt's buttons.
constexpr std::pair<int, QMessageBox::StandardButton> Zuordnung[] = {
    {OK, QMessageBox::Ok}, {Ja, QMessageBox::Yes}, {Nein, QMessageBox::No}, {Abbrechen, QMessageBox::Cancel}};

// What Escape and the close box answer: cancel, else no, else OK. Never help,
// which would only open a topic and leave the box without an answer.
int escapeKnopf(int knoepfe)
{
    for (int k : {Abbrechen, Nein, OK})
        if (knoepfe & k)
            return k;
    return 0;
}

// A shown window of the program that stays on top of the others (the start
// window during start-up), or null.
QWidget *obenBleibendesFenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && (w->windowFlags() & Qt::WindowStaysOnTopHint))
            return w;
    return nullptr;
}

// A box shown while a stay-on-top window is visible stays on top itself and
// belongs to that window, so the window can't cover the box's buttons and
// leave the program looking frozen. Not a child widget: the box lives on the
// stack and must not be deleted with the other window.
void UeberObenBleibendemFenster(QMessageBox &box)
{
    QWidget *oben = obenBleibendesFenster();
    if (!oben)
        return;
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.winId(); // creates the box's native window
    if (box.windowHandle() && oben->windowHandle())
        box.windowHandle()->setTransientParent(oben->windowHandle());
}

int zeigeBox(QMessageBox::Icon symbol, const QString &titel, const QString &text, int knoepfe, int hilfeKontext,
             const QString &details = QString())
{
    // No parent: the box stands centred on the screen, in front of every window of the program.
    QMessageBox box(symbol, titel, anzeigeText(text), QMessageBox::NoButton);
    box.setWindowModality(Qt::ApplicationModal);
    UeberObenBleibendemFenster(box);
    box.setTextFormat(Qt::PlainText); // an offending text such as "<b>" is shown as it is, never as markup
    if (!details.isEmpty())
        box.setDetailedText(details);
    QHash<QAbstractButton *, int> antworten;
    for (const auto &[knopf, standard] : Zuordnung)
        if (knoepfe & knopf)
            antworten.insert(box.addButton(standard), knopf);
    if (knoepfe & Hilfe) {
        QAbstractButton *hilfe = box.addButton(QMessageBox::Help);
        hilfe->disconnect(); // keep the box open, as a help button does
        QObject::connect(hilfe, &QAbstractButton::clicked, [hilfeKontext] { HilfeThema(hilfeKontext); });
    }
    if (antworten.isEmpty()) // a box needs a button that answers it
        antworten.insert(box.addButton(QMessageBox::Ok), OK);
    const int escape = escapeKnopf(knoepfe) ? escapeKnopf(knoepfe) : OK;
    for (auto it = antworten.cbegin(); it != antworten.cend(); ++it) {
        if (it.value() == escape)
            box.setEscapeButton(it.key());
        if (it.value() == ersterKnopf(knoepfe & ~Hilfe))
            box.setDefaultButton(qobject_cast<QPushButton *>(it.key()));
    }
    box.exec();
    return antworten.value(box.clickedButton(), escape);
}

QStringList qtFilter(const QString &filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList ergebnis;
    for (int i = 0; i + 1 < teile.size(); i += 2)
        ergebnis << QStringLiteral("%1 (%2)").arg(teile[i],
                                                  QString(teile[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return ergebnis;
}

QString mitEndung(const QString &pfad, const QString &endung)
{
    if (endung.isEmpty() || pfad.isEmpty() || !QFileInfo(pfad).suffix().isEmpty())
        return pfad;
    return pfad + QLatin1Char('.') + endung;
}

// Qt's own file dialog opens too small for its columns: about 800 x 500,
// with the name column taking half the list.
void BrauchbareGroesse(QFileDialog &fd)
{
    fd.resize(800, 500);
    if (auto *liste = fd.findChild<QTreeView *>())
        liste->header()->resizeSection(0, 400);
}

bool dateiDialog(DateiDialog &dialog, QWidget *eltern, bool speichern)
{
    if (test().aktiv) {
        test().dateiDialoge.append(dialog);
        const QString antwort = test().dateien.isEmpty() ? QString() : test().dateien.dequeue();
        if (antwort.isEmpty())
            return false;
        dialog.dateiName = mitEndung(antwort, dialog.standardEndung);
        return true;
    }
    QFileDialog fd(eltern, dialog.titel, dialog.ordner);
    fd.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setFileMode(QFileDialog::AnyFile); // the open dialog, too, takes a name that doesn't exist
    // A save over an existing file asks first: the dialog's own question.
    const QStringList filter = qtFilter(dialog.filter);
    fd.setNameFilters(filter);
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= filter.size())
        fd.selectNameFilter(filter[dialog.filterIndex - 1]);
    fd.setDefaultSuffix(dialog.standardEndung);
    if (!dialog.dateiName.isEmpty())
        fd.selectFile(dialog.dateiName);
    BrauchbareGroesse(fd);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty())
        return false;
    dialog.dateiName = mitEndung(fd.selectedFiles().constFirst(), dialog.standardEndung);
    return true;
}

} // namespace

QString titelVon(Typ typ)
{
    switch (typ) {
    case Typ::Warnung:
        return QStringLiteral("Warnung");
    case Typ::Fehler:
        return QStringLiteral("Fehler");
    case Typ::Information:
        return QStringLiteral("Information");
    case Typ::Bestaetigung:
        return QStringLiteral("Bestätigen");
    case Typ::Einfach:
        break;
    }
    return ProgName;
}

int zeige(Typ typ, const QString &text, int knoepfe, int hilfeKontext, const QString &details)
{
    if (test().aktiv) {
        test().meldungen.append({typ, titelVon(typ), text, knoepfe, hilfeKontext, details});
        return test().antworten.isEmpty() ? ersterKnopf(knoepfe) : test().antworten.dequeue();
    }
    return zeigeBox(symbolVon(typ), titelVon(typ), text, knoepfe, hilfeKontext, details);
}

void fehlerBox(const QString &text)
{
    const QString kurz = Fehlertext::kurzfassung(text);
    const QString details = kurz == text ? QString() : text;
    if (test().aktiv) {
        test().meldungen.append({Typ::Fehler, ProgName, kurz, OK, 0, details});
        return;
    }
    zeigeBox(QMessageBox::Critical, ProgName, kurz, OK, 0, details);
}

bool aenderungenKlaeren(const QString &frage, const std::function<bool()> &geaendert,
                        const std::function<void()> &speichern)
{
    if (!geaendert())
        return true;
    const int antwort = zeige(Typ::Bestaetigung, frage, Ja | Nein | Abbrechen);
    if (antwort == Nein)
        return true;
    if (antwort != Ja)
        return false;
    Schutz(speichern);
    return !geaendert();
}

void amEndeKlaeren(QWidget *fenster, std::function<bool()> geaendert, std::function<bool()> klaeren)
{
    Befehle::setzeEndePruefung(fenster->objectName(), [fenster, geaendert, klaeren] {
        if (geaendert()) {
            fenster->show();
            fenster->raise();
            fenster->activateWindow();
        }
        return klaeren();
    });
}

bool zuletztVorhanden(const QString &art, const QString &pfad)
{
    if (QFileInfo(pfad).isFile())
        return true;
    Zuletzt::vergessen(art, pfad);
    zeige(Typ::Information, QStringLiteral("Die Datei %1 gibt es nicht mehr.").arg(pfad));
    return false;
}

std::optional<QString> druckAntwort()
{
    if (!test().aktiv)
        return std::nullopt;
    ++test().druckDialoge;
    return test().druckziele.isEmpty() ? QString() : test().druckziele.dequeue();
}

bool oeffnen(DateiDialog &dialog, QWidget *eltern) { return dateiDialog(dialog, eltern, false); }
bool speichern(DateiDialog &dialog, QWidget *eltern) { return dateiDialog(dialog, eltern, true); }

namespace Test {
void aktivieren() { test().aktiv = true; }
void abschalten() { test().aktiv = false; }
void zuruecksetzen()
{
    test().meldungen.clear();
    test().antworten.clear();
    test().dateien.clear();
    test().dateiDialoge.clear();
    test().druckziele.clear();
    test().druckDialoge = 0;
}
const QList<Meldung> &meldungen() { return test().meldungen; }
void antworteMit(int knopf) { test().antworten.enqueue(knopf); }
void dateiWaehlen(const QString &pfad) { test().dateien.enqueue(pfad); }
const QList<DateiDialog> &dateiDialoge() { return test().dateiDialoge; }
void druckenIn(const QString &pdfPfad) { test().druckziele.enqueue(pdfPfad); }
int druckDialoge() { return test().druckDialoge; }
} // namespace Test

} // namespace Dialoge

void HinweisZeigen(const THinweis &hinweis)
{
    const auto typ = hinweis.art == THinweis::Art::Fehler ? Dialoge::Typ::Fehler : Dialoge::Typ::Information;
    Dialoge::zeige(typ, hinweis.text, hinweis.hilfeKontext ? Dialoge::OK | Dialoge::Hilfe : Dialoge::OK,
                   hinweis.hilfeKontext);
}
