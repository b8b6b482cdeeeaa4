/*
 * Draws the payouts of a system bet as bars over a common amount axis, with the total stake as a
 * line across. setzen() and leeren() each replace the whole state (table, cost, reason) together
 * with the accessible description and then ask for a repaint. paintEvent() works out the scale and
 * the drawing area anew and hands the same values to the three painting steps, so axis, bars and
 * cost line agree. An empty table means that just the reason is shown.
 */
#include "oddssheet/systembild.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

// A round step for the amount axis: 1, 2 or 5 times a power of ten, so that
// about four lines fit up to `hoechstens`.
double schritt(double hoechstens)
{
    // Needs a positive finite value, since the logarithm of 0 gives no usable power of ten. For
    // 230 the raw step is 57.5 and the power 10; 10, 20 and 50 are too small, so the step becomes
    // 100.
    const double roh = hoechstens / 4.0;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double faktor : {1.0, 2.0, 5.0})
        if (faktor * zehner >= roh)
            return faktor * zehner;
    return 10.0 * zehner;
}

QString spanne(const TSystemZeile &z)
{
    if (z.gewinnreihen == 0)
        return QStringLiteral("nichts");
    // Compared through SystemCent and not as doubles, so a difference that it drops does not make
    // one amount read as a range.
    if (SystemCent(z.mindestens) == SystemCent(z.hoechstens))
        return SystemBetrag(z.mindestens) + QStringLiteral(" EUR");
    return SystemBetrag(z.mindestens) + QStringLiteral(" bis ") + SystemBetrag(z.hoechstens) + QStringLiteral(" EUR");
}

} // namespace

TSystemBild::TSystemBild(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("Bild"));
    setAccessibleName(QStringLiteral("Bild der Auszahlungen"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(false);
    leeren(QString());
}

QSize TSystemBild::sizeHint() const { return {560, 200}; }
QSize TSystemBild::minimumSizeHint() const { return {240, 130}; }

QColor TSystemBild::linienFarbe(const QColor &grund)
{
    return grund.lightnessF() >= 0.5 ? QColor(190, 0, 0) : QColor(255, 120, 120);
}

void TSystemBild::setzen(const std::vector<TSystemZeile> &neu, double gesamteinsatz)
{
    zeilen = neu;
    kosten = gesamteinsatz;
    grund.clear();

    QStringList teile;
    teile << QStringLiteral("Für jede Zahl Richtiger ein Balken von der niedrigsten bis zur höchsten Auszahlung, "
                            "die Linie quer beim Gesamteinsatz von %1 EUR.")
                 .arg(SystemBetrag(kosten));
    for (const TSystemZeile &z : zeilen)
        teile << QStringLiteral("%1 Richtige: %2.").arg(z.richtige).arg(spanne(z));
    setAccessibleDescription(teile.join(QLatin1Char(' ')));
    update();
}

void TSystemBild::leeren(const QString &warum)
{
    zeilen.clear();
    kosten = 0.0;
    grund = warum;
    setAccessibleDescription(warum.isEmpty() ? QStringLiteral("Noch keine Auszahlungen berechnet.")
                                             : QStringLiteral("Keine Auszahlungen: ") + warum);
    update();
}

namespace {
// The height of `wert` in the drawing area whose top stands for `oben`.
double hoeheVon(const QRect &flaeche, double oben, double wert)
{
    // y grows downwards, so the amount is subtracted from the bottom: with 200 pixels for 300 EUR,
    // 150 EUR lie 100 pixels above it. `oben` must not be 0.
    return flaeche.bottom() - wert / oben * flaeche.height();
}
} // namespace

void TSystemBild::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QPalette &p = palette();
    maler.fillRect(rect(), p.color(QPalette::Base));
    maler.setPen(p.color(QPalette::Mid));
    maler.drawRect(rect().adjusted(0, 0, -1, -1));

    if (zeilen.empty()) {
        maler.setPen(p.color(QPalette::Text));
        maler.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, grund);
        return;
    }

    // The scale covers the cost as well as the highest payout, so the cost line stays inside the
    // area even when no bar reaches it.
    double oben = kosten;
    for (const TSystemZeile &z : zeilen)
        oben = std::max(oben, z.hoechstens);
    // The negated comparison also catches NaN. schritt() and hoeheVon() need a positive finite
    // top, so 1 stands in.
    if (!(oben > 0.0) || !std::isfinite(oben))
        oben = 1.0;
    const double teil = schritt(oben);
    // Five per cent of headroom, then up to a whole step: 230 becomes 241.5, and with steps of 100
    // the axis ends at 300.
    oben = std::ceil(oben * 1.05 / teil) * teil;

    const QFontMetrics fm(font());
    // The left margin is measured on the label of the topmost line; achseMalen() ends its labels 6
    // pixels before the area.
    const int links = fm.horizontalAdvance(SystemBetrag(oben)) + 14;
    // Room for the two text rows that balkenMalen() puts below the axis: the numbers and the word
    // "Richtige".
    const int unten = 2 * fm.height() + 8;
    const QRect flaeche(links, fm.height() / 2 + 6, width() - links - 12, height() - unten - fm.height() / 2 - 6);
    if (flaeche.width() < 20 || flaeche.height() < 20)
        return;
    achseMalen(maler, flaeche, oben, teil);
    balkenMalen(maler, flaeche, oben);
    kostenMalen(maler, flaeche, oben);
}

// Amount lines and their labels left of the area.
void TSystemBild::achseMalen(QPainter &maler, const QRect &flaeche, double oben, double teil) const
{
    const QColor schrift = palette().color(QPalette::Text);
    const QFontMetrics fm(font());
    QColor gitter = schrift;
    gitter.setAlphaF(0.18);
    // Half a step of tolerance, because repeated adding of `teil` may end slightly above `oben`
    // and the topmost line would then be missing.
    for (double w = 0.0; w <= oben + teil / 2; w += teil) {
        const double y = hoeheVon(flaeche, oben, w);
        maler.setPen(gitter);
        maler.drawLine(QPointF(flaeche.left(), y), QPointF(flaeche.right(), y));
        maler.setPen(schrift);
        maler.drawText(QRectF(0, y - fm.height() / 2.0, flaeche.left() - 6, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, SystemBetrag(w));
    }
    maler.setPen(schrift);
    maler.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
    maler.drawLine(flaeche.bottomLeft(), flaeche.topLeft());
}

// One bar per number of right tips; a bar of one amount is a thick mark.
void TSystemBild::balkenMalen(QPainter &maler, const QRect &flaeche, double oben) const
{
    const QColor schrift = palette().color(QPalette::Text);
    const QColor balken = palette().color(QPalette::Highlight);
    const QFontMetrics fm(font());
    const int n = static_cast<int>(zeilen.size());
    // n is at least 1, since paintEvent() returns early on an empty table. Five bars in 400 pixels
    // get 80 each and are 44 wide, the first centred 40 from the left.
    const double platz = static_cast<double>(flaeche.width()) / n;
    const double breite = std::clamp(platz * 0.55, 4.0, 48.0);
    for (int j = 0; j < n; ++j) {
        const TSystemZeile &z = zeilen[static_cast<std::size_t>(j)];
        const double mitte = flaeche.left() + platz * (j + 0.5);
        double y1 = hoeheVon(flaeche, oben, z.hoechstens), y2 = hoeheVon(flaeche, oben, z.mindestens);
        // Equal or nearly equal amounts would give a bar of no visible height; it is widened to 3
        // pixels around its middle.
        if (y2 - y1 < 3.0) {
            y1 = (y1 + y2) / 2 - 1.5;
            y2 = y1 + 3.0;
        }
        const QRectF balkenRechteck(mitte - breite / 2, y1, breite, y2 - y1);
        maler.fillRect(balkenRechteck, balken);
        maler.setPen(QPen(schrift, 1));
        maler.drawRect(balkenRechteck);
        maler.drawText(QRectF(mitte - platz / 2, flaeche.bottom() + 3, platz, fm.height()), Qt::AlignCenter,
                       QString::number(z.richtige));
    }
    maler.drawText(QRectF(flaeche.left(), flaeche.bottom() + 3 + fm.height(), flaeche.width(), fm.height()),
                   Qt::AlignCenter, QStringLiteral("Richtige"));
}

// The cost line, labelled at its right end above the line.
void TSystemBild::kostenMalen(QPainter &maler, const QRect &flaeche, double oben) const
{
    const QColor grundFarbe = palette().color(QPalette::Base);
    const QColor rot = linienFarbe(grundFarbe);
    const QFontMetrics fm(font());
    const double y = hoeheVon(flaeche, oben, kosten);
    maler.setPen(QPen(rot, 2, Qt::DashLine));
    maler.drawLine(QPointF(flaeche.left(), y), QPointF(flaeche.right(), y));
    const QString text = QStringLiteral("Gesamteinsatz %1").arg(SystemBetrag(kosten));
    const QRectF schild(flaeche.right() - fm.horizontalAdvance(text) - 8, y - fm.height() - 2,
                        fm.horizontalAdvance(text) + 6, fm.height());
    // The label is painted last over bars and grid lines, so its ground is filled first to keep
    // the text readable.
    maler.fillRect(schild, grundFarbe);
    maler.setPen(rot);
    maler.drawText(schild, Qt::AlignCenter, text);
}
