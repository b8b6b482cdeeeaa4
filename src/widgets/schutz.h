#pragma once

// No exception may cross a Qt frame. Every event handler runs its body
// through Schutz: an error ends the action and is shown in the standard
// error box with its text.

#include <exception>
#include <functional>
#include <utility>

#include <QObject>
#include <QString>

#include "widgets/dialoge.h"
#include "core/fehler.h"

template <class F> void Schutz(F &&aktion)
{
    try {
        std::forward<F>(aktion)();
    } catch (const EFehler &e) {
        Dialoge::fehlerBox(e.text());
    } catch (const std::exception &e) {
        Dialoge::fehlerBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Dialoge::fehlerBox(QStringLiteral("Unbekannter Fehler"));
    }
}

// Connects a signal to a handler without arguments, run through Schutz.
template <class Sender, class Signal, class Empfaenger>
QMetaObject::Connection verbinde(Sender *sender, Signal signal, Empfaenger *empfaenger, void (Empfaenger::*handler)())
{
    return QObject::connect(sender, signal, empfaenger,
                            [empfaenger, handler] { Schutz([&] { (empfaenger->*handler)(); }); });
}
