/*
 * Holds one set of viewer callbacks and hands help requests to it, dropping a request whose
 * callback is empty. F1 takes the same path: a shortcut on the window looks for a context number
 * and passes it to HilfeThema.
 */
#include "widgets/kontexthilfe.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "widgets/schutz.h"

namespace {
HilfeBetrachter &betrachter()
{
    static HilfeBetrachter b;
    return b;
}
} // namespace

void SetzeHilfeBetrachter(HilfeBetrachter b) { betrachter() = std::move(b); }

void HilfeThema(int kontext)
{
    if (betrachter().thema)
        betrachter().thema(kontext);
}

void HilfeInhalt(int kontext)
{
    if (betrachter().inhalt)
        betrachter().inhalt(kontext);
}

void HilfeSuchen()
{
    if (betrachter().suchen)
        betrachter().suchen();
}

void KontextHilfe(QWidget *fenster, int kontext)
{
    fenster->setProperty("HelpContext", kontext);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), fenster);
    QObject::connect(f1, &QShortcut::activated, fenster, [fenster] {
        Schutz([fenster] {
            QWidget *w = fenster->focusWidget() ? fenster->focusWidget() : fenster;
            // A control with number 0 defers to its parent. The window itself is still asked, then
            // the walk ends, so a dialog never borrows its owner's topic.
            for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
                const int nummer = w->property("HelpContext").toInt();
                if (nummer != 0) {
                    HilfeThema(nummer);
                    return;
                }
            }
        });
    });
}
