#include "widgets/feldregel.h"

#include <optional>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "core/zahlen.h"
#include "widgets/schutz.h"

namespace {

bool IstEnter(const QKeyEvent *taste) { return taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter; }

// Whether the rule lets a character into the text.
bool Erlaubt(TFeldregel::Regel regel, QChar zeichen)
{
    if (zeichen == QChar(8)) // backspace is a key, not a character of the text
        return false;
    return regel == TFeldregel::Regel::Quote ? QuotenTasteErlaubt(zeichen) : GanzzahlTasteErlaubt(zeichen);
}

// The character typing `zeichen` enters under the rule: a point in an odds
// field is the decimal comma. None where the rule refuses it.
std::optional<QChar> Eingetippt(TFeldregel::Regel regel, QChar zeichen)
{
    if (regel == TFeldregel::Regel::Quote && zeichen == QLatin1Char('.'))
        return QLatin1Char(',');
    if (!Erlaubt(regel, zeichen))
        return std::nullopt;
    return zeichen;
}

// A text as typing it under the rule gives it.
QString AlsGetippt(TFeldregel::Regel regel, const QString &text)
{
    QString getippt;
    for (QChar zeichen : text)
        if (const std::optional<QChar> z = Eingetippt(regel, zeichen))
            getippt += *z;
    return getippt;
}

// The red frame drawn around a field that refused a key.
class TAbweisungsrahmen : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        maler.setPen(QPen(QColor(200, 0, 0), 2));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

// The refusal at a whole-euro field: a red frame around it and a short text
// below it, both in the field's window above everything else, following the
// field; they stay while the user goes on typing, and go when the field's
// text is taken (Enter, the focus leaving it) or the field goes. It watches
// the field before the field's keys do (TFeldtasten).
class TAbweisung : public QObject
{
public:
    TAbweisung(QLineEdit *feld, const QString &text) : QObject(feld), feld(feld)
    {
        QWidget *fenster = feld->window();
        rahmen = new TAbweisungsrahmen(fenster);
        rahmen->setAttribute(Qt::WA_TransparentForMouseEvents);
        rahmen->hide();
        zeile = new QLabel(text, fenster);
        zeile->setObjectName(feld->objectName() + QStringLiteral("Abweisung"));
        zeile->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Fixed colours that read on each other whatever the desktop theme.
        zeile->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; color: #A00000; border: 1px solid "
                                            "#C80000; padding: 1px 4px; font-weight: bold; }"));
        zeile->hide();
        connect(feld, &QLineEdit::editingFinished, this, &TAbweisung::verbergen);
        feld->installEventFilter(this);
        fenster->installEventFilter(this);
    }
    ~TAbweisung() override
    {
        delete rahmen;
        delete zeile;
    }
    void zeigen()
    {
        if (!rahmen || !zeile)
            return;
        setzen();
        rahmen->show();
        rahmen->raise();
        zeile->show();
        zeile->raise();
    }
    void verbergen()
    {
        if (rahmen)
            rahmen->hide();
        if (zeile)
            zeile->hide();
    }
    bool sichtbar() const { return zeile && zeile->isVisible(); }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            if (sichtbar())
                QMetaObject::invokeMethod(
                    this, [this] { setzen(); }, Qt::QueuedConnection);
            break;
        case QEvent::Hide:
            if (objekt == feld)
                verbergen();
            break;
        case QEvent::KeyPress: // Enter takes the text as it stands
            if (objekt == feld && IstEnter(static_cast<QKeyEvent *>(ereignis)))
                verbergen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void setzen()
    {
        if (!rahmen || !zeile)
            return;
        QWidget *fenster = feld->window();
        const QRect feldRect(feld->mapTo(fenster, QPoint(0, 0)), feld->size());
        rahmen->setGeometry(feldRect.adjusted(-2, -2, 2, 2));
        zeile->adjustSize();
        QPoint ort(feldRect.left(), feldRect.bottom() + 3);
        if (ort.y() + zeile->height() > fenster->height()) // no room below: above it
            ort.setY(feldRect.top() - 3 - zeile->height());
        ort.setX(qBound(0, ort.x(), qMax(0, fenster->width() - zeile->width())));
        zeile->move(ort);
    }

    QLineEdit *feld;
    QPointer<QWidget> rahmen;
    QPointer<QLabel> zeile;
};

TFeldregel::TFeldregel(Regel regel, QLineEdit *feld) : QValidator(feld), regel(regel), feld(feld), bestand(feld->text())
{
    connect(feld, &QLineEdit::textChanged, this, [this](const QString &text) { bestand = text; });
    connect(feld, &QLineEdit::inputRejected, this, &TFeldregel::abgewiesen);
}

TFeldtasten *TFeldregel::setzen(QLineEdit *feld, Regel regel)
{
    auto *pruefer = new TFeldregel(regel, feld);
    pruefer->tasten = new TFeldtasten(feld);
    feld->setValidator(pruefer);
    feld->installEventFilter(pruefer->tasten);
    return pruefer->tasten;
}

QValidator::State TFeldregel::validate(QString &text, int &) const
{
    kommaAbgewiesen = false;
    // The program sets a text whole (setText leaves the field unmodified);
    // it stands as it is.
    if (!feld->isModified())
        return Acceptable;
    // What the change added lies between what the old and the new text have
    // in common at their beginning and at their end.
    const qsizetype gemeinsam = qMin(text.size(), bestand.size());
    qsizetype vorn = 0;
    while (vorn < gemeinsam && text.at(vorn) == bestand.at(vorn))
        ++vorn;
    qsizetype hinten = 0;
    while (hinten < gemeinsam - vorn && text.at(text.size() - 1 - hinten) == bestand.at(bestand.size() - 1 - hinten))
        ++hinten;
    for (qsizetype i = vorn; i < text.size() - hinten; ++i) {
        const QChar zeichen = text.at(i);
        const std::optional<QChar> getippt = Eingetippt(regel, zeichen);
        if (!getippt) {
            kommaAbgewiesen = regel == Regel::GanzeEuro && (zeichen == QLatin1Char(',') || zeichen == QLatin1Char('.'));
            return Invalid;
        }
        text[i] = *getippt;
    }
    return Acceptable;
}

void TFeldregel::fixup(QString &text) const { text = AlsGetippt(regel, text); }

void TFeldregel::abgewiesen()
{
    const QChar taste = tasten->zeichen();
    const bool komma = kommaAbgewiesen || taste == QLatin1Char(',') || taste == QLatin1Char('.');
    kommaAbgewiesen = false;
    if (regel != Regel::GanzeEuro || !komma)
        return;
    if (!abweisung)
        abweisung = new TAbweisung(feld, QString::fromUtf8(NurGanzeEuro));
    abweisung->zeigen();
}

namespace {

// Keys that move the cursor or the focus, or delete, and type no character.
bool IstBewegungstaste(int taste)
{
    switch (taste) {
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
        return true;
    default:
        return false;
    }
}

// Moves the focus from `w` to the next control that takes it by Tab.
void FokusWeiter(QWidget *w)
{
    for (QWidget *ziel = w ? w->nextInFocusChain() : nullptr; ziel && ziel != w; ziel = ziel->nextInFocusChain()) {
        if ((ziel->focusPolicy() & Qt::TabFocus) && ziel->isVisibleTo(w->window()) && ziel->isEnabled()) {
            ziel->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

} // namespace

TFeldtasten::TFeldtasten(QLineEdit *feld) : QObject(feld), feld(feld) {}

bool TFeldtasten::eventFilter(QObject *, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyRelease)
        getippt = QChar();
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    auto *taste = static_cast<QKeyEvent *>(ereignis);
    getippt = taste->text().isEmpty() ? QChar() : taste->text().at(0);
    if (IstBewegungstaste(taste->key()) || taste->matches(QKeySequence::SelectAll))
        return false; // no character; the field selects all itself
    const bool enter = IstEnter(taste);
    const QString text = enter ? QStringLiteral("\r") : taste->text();
    if (text.isEmpty())
        return false; // modifiers and other keys that produce no character
    if (enter && beiEnter)
        Schutz(beiEnter);
    const QChar zeichen = text.at(0);
    if (enterWechseltFokus && (zeichen == QChar(9) || zeichen == QChar(10) || zeichen == QChar(13))) {
        FokusWeiter(feld);
        return true;
    }
    if (zeichen == QChar(8))
        return false; // backspace
    // Characters go to the field's rule; control characters and Ctrl
    // combinations, the clipboard's included, are no characters to type.
    return zeichen.category() == QChar::Other_Control || taste->modifiers().testFlag(Qt::ControlModifier);
}

void QuoteEintippen(QLineEdit *feld, const QString &text)
{
    if (!feld->isReadOnly()) // replaces the selection, keeps the field's limit and undo
        feld->insert(AlsGetippt(TFeldregel::Regel::Quote, text));
}
