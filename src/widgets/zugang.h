#pragma once

// What a screen reader learns about the controls: every input field, result
// panel and picture button carries a German name and description taken from
// its label or caption, and a result panel reports its new value when a
// calculation writes it.
//
// A panel (TPanel) is a label whose caption is its value: its accessible
// interface keeps the name apart ("Gewinn") and gives the caption as value
// and as text, which a plain label with a name set would hide.

#include <vector>

#include <QString>

class QLabel;
class QWidget;

// Installs the accessible interface of the program's panels; once is enough.
void ZugangEinrichten();

void ZugangSetzen(QWidget *steuerelement, const QString &name, const QString &beschreibung = QString());

// Tells assistive technology that a panel's caption changed from `alt`.
void ErgebnisAnsagen(QLabel *panel, const QString &alt);

// Names and descriptions by object name, for the controls below `bereich`.
struct ZugangEintrag
{
    const char *objekt;
    QString name;
    QString beschreibung;
};
void ZugangBenennen(QWidget *bereich, const std::vector<ZugangEintrag> &eintraege);

// Picture buttons below `bereich` that have no name yet are named after
// their hint, which is what a sighted user reads on them.
void BildknoepfeBenennen(QWidget *bereich);

class QAccessibleEvent;
namespace ZugangTest {
// Hears every announcement of a panel, also where no bridge to assistive
// technology runs (tests on the offscreen platform); null stops it.
void mithoeren(void (*hoerer)(QAccessibleEvent *ereignis));
} // namespace ZugangTest
