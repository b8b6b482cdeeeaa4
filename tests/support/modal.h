#pragma once

// For the few tests that must see a real modal dialog: polls
// QApplication::activeModalWidget() from the dialog's own event loop, records
// what the dialog shows and answers it step by step. A dialog still open when
// the time is up is closed, so that a test fails instead of hanging.

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;

class ModalWaechter : public QObject
{
    Q_OBJECT
public:
    // Each step runs once, on a later poll that finds a modal widget open.
    using Schritt = std::function<void(QWidget *dialog)>;
    explicit ModalWaechter(QList<Schritt> schritte, int zeitLimitMs = 5000);

    bool zeitUeberschritten() const { return ueberschritten; }
    int schritteGetan() const { return getan; }
    // Of the dialog as each step found it: title, text (message boxes) and the
    // captions of its buttons without their '&'.
    QStringList titel, texte;
    QList<QStringList> knoepfe;

private:
    void pruefen();

    QList<Schritt> schritte;
    int getan = 0;
    int zeitLimit;
    bool ueberschritten = false;
    QTimer takt;
    QElapsedTimer uhr;
};

// Steps for the common answers: press the button with this caption (no '&'),
// or send a key to the dialog.
ModalWaechter::Schritt DrueckeKnopf(const QString &beschriftung);
ModalWaechter::Schritt DrueckeTaste(int taste);
