#pragma once

// The picture of a system bet: for every number j of right tips one bar from
// the lowest to the highest payout, and the bet's total cost as a dashed line
// across. Everything is drawn in the colours of the widget's palette (the
// cost line in a red chosen for the palette's base colour), so the picture
// reads on light and dark desktop themes alike and prints as it shows. Its
// accessible description says in words what the bars show.

#include <vector>

#include <QString>
#include <QWidget>

class QPainter;

#include "oddssheet/logic/systemwette.h"

class TSystemBild : public QWidget
{
    Q_OBJECT
public:
    explicit TSystemBild(QWidget *eltern = nullptr);

    // Shows the table of a calculation.
    void setzen(const std::vector<TSystemZeile> &zeilen, double gesamteinsatz);
    // Shows no bars, only `grund` (why there is nothing to show).
    void leeren(const QString &grund);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The red of the cost line on this base colour.
    static QColor linienFarbe(const QColor &grund);

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    void achseMalen(QPainter &maler, const QRect &flaeche, double oben, double teil) const;
    void balkenMalen(QPainter &maler, const QRect &flaeche, double oben) const;
    void kostenMalen(QPainter &maler, const QRect &flaeche, double oben) const;

    std::vector<TSystemZeile> zeilen;
    double kosten = 0.0;
    QString grund;
};
