/*
 * A 20 ms timer drives pruefen(), which hands each visible modal dialog it finds to the next step
 * in the list, with getan as the position. Timer events are also delivered in a dialog's own loop,
 * so this works while the test is blocked in it.
 */
#include "modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {
QString ohneKuerzel(QString text) { return text.remove(QLatin1Char('&')); }
} // namespace

ModalWaechter::ModalWaechter(QList<Schritt> schritte, int zeitLimitMs)
    : schritte(std::move(schritte)), zeitLimit(zeitLimitMs)
{
    connect(&takt, &QTimer::timeout, this, &ModalWaechter::pruefen);
    takt.start(20);
    uhr.start();
}

void ModalWaechter::pruefen()
{
    QWidget *dialog = QApplication::activeModalWidget();
    // Checked before anything else, so no step runs once the time is up.
    if (uhr.elapsed() > zeitLimit) {
        ueberschritten = true;
        takt.stop();
        if (dialog)
            dialog->close();
        return;
    }
    if (!dialog || !dialog->isVisible() || getan >= schritte.size())
        return;
    titel << dialog->windowTitle();
    auto *box = qobject_cast<QMessageBox *>(dialog);
    // Other dialogs add an empty text, which keeps texte and titel at the same index per step.
    texte << (box ? box->text() : QString());
    QStringList beschriftungen;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty())
            beschriftungen << ohneKuerzel(b->text());
    knoepfe << beschriftungen;
    // getan moves on before the step runs, so a poll from a nested event loop can't repeat it.
    schritte[getan++](dialog); // polling goes on: a dialog left open still meets the time limit
}

ModalWaechter::Schritt DrueckeKnopf(const QString &beschriftung)
{
    return [beschriftung](QWidget *dialog) {
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->isVisible() && ohneKuerzel(b->text()) == beschriftung) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        qWarning("kein Knopf %s", qPrintable(beschriftung));
    };
}

ModalWaechter::Schritt DrueckeTaste(int taste)
{
    return [taste](QWidget *dialog) { QTest::keyClick(dialog, static_cast<Qt::Key>(taste)); };
}
