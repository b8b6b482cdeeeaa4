#include "widgets/bausteine.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/formen.h"

TPanel *FarbPanel(const QString &name, const QColor &hintergrund, const QColor &schrift, int pixel, QWidget *eltern)
{
    auto *panel = new TPanel(name, QString(), eltern);
    panel->setFarbe(hintergrund);
    panel->setSchrift(schrift, true, pixel);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setEinpassen(true);
    return panel;
}

TPanel *ErgebnisPanel(const QString &name, int pixel, QWidget *eltern)
{
    return FarbPanel(name, Farbwert::Dunkelgrau, Farbwert::Weiss, pixel, eltern);
}

QGroupBox *Gruppe(const QString &titel, QLayout *inhalt, const QMargins &rand, int abstand, const QString &name)
{
    auto *gruppe = new QGroupBox(titel);
    if (!name.isEmpty())
        gruppe->setObjectName(name);
    inhalt->setContentsMargins(rand);
    inhalt->setSpacing(abstand);
    gruppe->setLayout(inhalt);
    return gruppe;
}

QHBoxLayout *Reihe(int rand, int abstand)
{
    auto *reihe = new QHBoxLayout;
    reihe->setContentsMargins(rand, rand, rand, rand);
    reihe->setSpacing(abstand);
    return reihe;
}

QVBoxLayout *Spalte(QWidget *w, int abstand)
{
    auto *spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(abstand);
    return spalte;
}

QPushButton *Dialogknopf(const QString &name, const QString &text, QWidget *eltern, bool standard)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(standard);
    return b;
}
