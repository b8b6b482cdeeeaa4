#include "app/formen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/bilder.h"

#include "app/logic/var_def.h"
#include "app/schutz.h"
#include "app/zugang.h"

bool FormVorhanden(const QString &name)
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (auto it = fenster.crbegin(); it != fenster.crend(); ++it)
        if ((*it)->objectName() == name)
            return true;
    return false;
}

QToolButton *Werkzeugknopf(const QString &name, int bild, const QString &hinweis)
{
    auto *knopf = new QToolButton;
    knopf->setObjectName(name);
    knopf->setIcon(Bild(bild));
    knopf->setIconSize(QSize(34, 34));
    knopf->setFixedSize(44, 40);
    knopf->setAutoRaise(true);
    knopf->setToolTip(hinweis);
    return knopf;
}

void Eingabegrenze(QLineEdit *feld, int grenze)
{
    feld->setMaxLength(qMax(grenze, static_cast<int>(feld->text().size())));
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld, grenze](const QString &text) {
        feld->setMaxLength(qMax(grenze, static_cast<int>(text.size())));
    });
}

QLineEdit *Eingabefeld(const QString &name, int grenze, QWidget *eltern)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    if (grenze > 0)
        Eingabegrenze(feld, grenze);
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, Farbe(Eingabefarbe));
    feld->setPalette(p);
    return feld;
}

void FeldTextSetzen(QLineEdit *feld, const QString &text)
{
    if (text.size() > feld->maxLength())
        feld->setMaxLength(static_cast<int>(text.size())); // Qt would cut the text to the limit
    feld->setText(text);
}

QColor Farbe(int wert) { return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF); }

TPanel::TPanel(const QString &name, const QString &caption, QWidget *eltern) : QLabel(caption, eltern)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    ZugangEinrichten();
}

void TPanel::setText(const QString &caption)
{
    const QString alt = text();
    QLabel::setText(caption);
    ErgebnisAnsagen(this, alt);
    emit beschrieben();
}

void TPanel::setFarbe(int wert)
{
    hintergrund = wert;
    QPalette p = palette();
    p.setColor(QPalette::Window, Farbe(wert));
    setPalette(p);
    setAutoFillBackground(true);
}

void TPanel::setSchrift(int wert, bool fett, int pixel)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Farbe(wert));
    setPalette(p);
    QFont f = font();
    f.setBold(fett);
    if (pixel > 0)
        f.setPixelSize(pixel);
    setFont(f);
}

TastenFilter *TastenFilter::installieren(QLineEdit *feld, Regel regel)
{
    auto *filter = new TastenFilter(regel, feld);
    feld->installEventFilter(filter);
    return filter;
}

bool TastenFilter::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    auto *taste = static_cast<QKeyEvent *>(ereignis);
    switch (taste->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Qt moves the focus once, as it should
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
        return false; // no character
    default:
        break;
    }
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    const QString text = enter ? QStringLiteral("\r") : taste->text();
    if (text.isEmpty())
        return false; // modifiers and other keys that produce no character
    if (enter && beiEnter)
        Schutz(beiEnter);

    const QChar zeichen = text.at(0);
    if (enterWechseltFokus && (zeichen == QChar(9) || zeichen == QChar(10) || zeichen == QChar(13))) {
        auto *w = qobject_cast<QWidget *>(objekt);
        for (QWidget *ziel = w ? w->nextInFocusChain() : nullptr; ziel && ziel != w; ziel = ziel->nextInFocusChain()) {
            if ((ziel->focusPolicy() & Qt::TabFocus) && ziel->isVisibleTo(w->window()) && ziel->isEnabled()) {
                ziel->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }
    const bool erlaubt = regel == Regel::Ganzzahl ? GanzzahlTasteErlaubt(zeichen) : QuotenTasteErlaubt(zeichen);
    return !erlaubt;
}
