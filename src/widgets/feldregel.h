#pragma once

// The key rules of the input fields: which characters may be added to a
// field, as its validator, and the keys of such a field that type no
// character (Enter, the control keys).

#include <functional>

#include <QValidator>

class QLineEdit;
class TAbweisung;
class TFeldtasten;

// The tool tip of a whole-euro field that refused a comma or a point.
inline constexpr const char *NurGanzeEuro = "Nur ganze Euro";

// A field's key rule. It judges only what the user adds to the text (typed,
// pasted or dropped), never a text the program set: such a text stands as it
// is, whatever characters it holds, and the user can edit it. What the user
// adds may hold digits only, in an odds field the decimal comma too, where a
// point (from the main keys, the keypad or a pasted text) is entered as the
// comma, so "2.5" can't become 25. A change that adds anything else is
// refused whole. A stake field in whole euros refuses the comma and the point
// like any other character, but says why at once and goes on saying it: the
// field gets a red frame and the text NurGanzeEuro below it (a label named
// after the field, "<name>Abweisung"), until the field's text is taken
// (Enter, or the focus leaving the field), so "2,50" can't become 250
// unnoticed. Lengths stay the field's own (Eingabegrenze).
class TFeldregel : public QValidator
{
    Q_OBJECT
public:
    // GanzeEuro: the whole-number keys of a stake.
    enum class Regel { Ganzzahl, Quote, GanzeEuro };

    // Gives the field the rule as its validator, and the keys that go with it.
    static TFeldtasten *setzen(QLineEdit *feld, Regel regel);

    State validate(QString &text, int &pos) const override;
    // Makes a whole text what typing it would give: a point becomes the
    // comma of an odds field, what the rule refuses is left out.
    void fixup(QString &text) const override;

private:
    TFeldregel(Regel regel, QLineEdit *feld);
    void abgewiesen();

    Regel regel;
    QLineEdit *feld;
    QString bestand;                      // the field's text before the change being judged
    mutable bool kommaAbgewiesen = false; // the last change refused was a comma or point of a whole-euro field
    TAbweisung *abweisung = nullptr;      // made at the first refusal, owned by the field
    TFeldtasten *tasten = nullptr;
};

// The keys of a field with a key rule that type no character. Keys with Ctrl
// or that give a control character are discarded, also the clipboard
// shortcuts; only select-all (Ctrl+A), backspace and the keys that move the
// cursor or the focus reach the field. Enter is discarded as well, after
// `beiEnter` ran; it takes the field's text (see TFeldregel).
class TFeldtasten : public QObject
{
public:
    explicit TFeldtasten(QLineEdit *feld);

    // Tab, line feed and Enter move the focus to the next control, once per key.
    bool enterWechseltFokus = false;
    // Runs when Enter is pressed (the key is then discarded).
    std::function<void()> beiEnter;

    // The character of the key the field is taking now; none between keys.
    // A full field refuses it by its length before the rule sees it.
    QChar zeichen() const { return getippt; }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QLineEdit *feld;
    QChar getippt;
};

// Inserts a text into an odds field as if it were typed there under the odds
// key rule: a point becomes the decimal comma, what the rule refuses is left
// out, and the field's five characters end it, as at the keyboard.
void QuoteEintippen(QLineEdit *feld, const QString &text);
