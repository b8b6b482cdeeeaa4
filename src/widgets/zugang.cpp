/*
 * Gives panels an accessible interface of their own and sends out changes of their caption.
 * ZugangEinrichten installs a factory, which builds a TPanelZugang when Qt asks for a panel's
 * interface; that object reads the caption from the label at each query and keeps no copy.
 * ErgebnisAnsagen reports a change through senden, which lets a test listener hear it first. The
 * remaining functions give controls names and descriptions, singly or for a whole area.
 */
#include "widgets/zugang.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QHash>
#include <QSet>
#include <QLabel>

namespace {

class TPanelZugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TPanelZugang(QWidget *panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    // Without a name of its own the panel is named by its caption, so it is never silent while it
    // shows something. The value is the caption in either case.
    QString text(QAccessible::Text art) const override
    {
        switch (art) {
        case QAccessible::Name:
            return widget()->accessibleName().isEmpty() ? caption() : widget()->accessibleName();
        case QAccessible::Value:
            return caption();
        default:
            return QAccessibleWidget::text(art);
        }
    }

    void *interface_cast(QAccessible::InterfaceType art) override
    {
        // The cast matters: the text interface is a second base class with its own address inside
        // the object, and the caller gets a bare void pointer.
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    // Read-only text: no caret, no selection.
    void selection(int, int *anfang, int *ende) const override { *anfang = *ende = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive: 0 to 3 of "120,50" gives "120".
    QString text(int anfang, int ende) const override { return caption().mid(anfang, ende - anfang); }
    int characterCount() const override { return static_cast<int>(caption().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int stelle, int *anfang, int *ende) const override
    {
        *anfang = *ende = stelle;
        return {};
    }

private:
    QString caption() const { return static_cast<QLabel *>(widget())->text(); }
};

void (*testHoerer)(QAccessibleEvent *) = nullptr;

void senden(QAccessibleEvent *ereignis)
{
    if (testHoerer)
        testHoerer(ereignis);
    QAccessible::updateAccessibility(ereignis);
}

// Qt asks with the object's class name first and then with those of its base classes, so classes
// derived from TPanel get this interface too. Null leaves the object to other factories. The match
// on TPanel is also what makes the cast to QLabel in caption() valid.
QAccessibleInterface *panelFabrik(const QString &klasse, QObject *objekt)
{
    if (klasse == QLatin1String("TPanel") && objekt && objekt->isWidgetType())
        return new TPanelZugang(static_cast<QWidget *>(objekt));
    return nullptr;
}

} // namespace

void ZugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(panelFabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

void ZugangSetzen(QWidget *steuerelement, const QString &name, const QString &beschreibung)
{
    steuerelement->setAccessibleName(name);
    steuerelement->setAccessibleDescription(beschreibung.isEmpty() ? name : beschreibung);
}

// Call it after the panel has its new text, with the caption from before. The same text again is
// not announced.
void ErgebnisAnsagen(QLabel *panel, const QString &alt)
{
    const QString neu = panel->text();
    if (neu == alt)
        return;
    // The caption is offered both as text and as value, so both kinds of change are reported. The
    // events live on the stack: a listener must not keep the pointer.
    QAccessibleTextUpdateEvent text(panel, 0, alt, neu);
    senden(&text);
    QAccessibleValueChangeEvent wert(panel, neu);
    senden(&wert);
}

void ZugangTest::mithoeren(void (*hoerer)(QAccessibleEvent *)) { testHoerer = hoerer; }

void ZugangBenennen(QWidget *bereich, const std::vector<ZugangEintrag> &eintraege)
{
    // One walk over the area instead of a search per entry: the odds sheet
    // names a dozen controls among several hundred. A name that occurs twice
    // is left to findChild, which knows which of them comes first.
    QHash<QString, QWidget *> einmal;
    QSet<QString> doppelt;
    for (QWidget *w : bereich->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Skipping known duplicates keeps a third control of the same name from entering `einmal`
        // again as if it were unique.
        if (name.isEmpty() || doppelt.contains(name))
            continue;
        if (einmal.contains(name)) {
            einmal.remove(name);
            doppelt.insert(name);
        } else {
            einmal.insert(name, w);
        }
    }
    for (const ZugangEintrag &e : eintraege) {
        const QString name = QLatin1String(e.objekt);
        QWidget *steuerelement = doppelt.contains(name) ? bereich->findChild<QWidget *>(name) : einmal.value(name);
        // An entry without a control stops a build with assertions; other builds pass over it.
        Q_ASSERT_X(steuerelement, "ZugangBenennen", e.objekt);
        if (steuerelement)
            ZugangSetzen(steuerelement, e.name, e.beschreibung);
    }
}

void BildknoepfeBenennen(QWidget *bereich)
{
    for (QAbstractButton *knopf : bereich->findChildren<QAbstractButton *>()) {
        // Names given earlier are kept, so a call after ZugangBenennen fills just the gaps.
        if (knopf->text().isEmpty() && knopf->accessibleName().isEmpty() && !knopf->toolTip().isEmpty())
            ZugangSetzen(knopf, knopf->toolTip());
    }
}
