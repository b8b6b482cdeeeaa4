// Takes the pictures of the help pages from the real windows, as the program
// shows them at its first start: demonstration data, no options file. Run it
// after a change to a window and compare the new pictures before committing:
//
//   cmake --build build --target hilfe_bilder
//   LANG=de_DE.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24" build/hilfe_bilder hilfe/seiten
//
// The pictures are at most BildBreite pixels wide, so that they fit the page
// view of the help window without a horizontal scroll bar. Where a window is
// wider, the overview is scaled down and carries numbered marks that the page
// explains; the details are cut out at their real size.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "start/startfenster.h"
#include "widgets/dialoge.h"
#include "widgets/formen.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/systemfenster.h"
#include "planner/planerfenster.h"
#include "start/programmstart.h"

namespace {

constexpr int BildBreite = 640;

// Where the pictures go, and whether one of them failed.
struct TAblage
{
    QString ziel;
    bool fehler = false;
};

void warten()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

void speichern(TAblage &ablage, const QImage &bild, const QString &name)
{
    const QString pfad = QDir(ablage.ziel).filePath(name);
    if (bild.width() > BildBreite || !bild.save(pfad, "PNG")) {
        std::fprintf(stderr, "Bild %s nicht gespeichert (%d Pixel breit)\n", qPrintable(pfad), bild.width());
        ablage.fehler = true;
        return;
    }
    std::printf("%s: %d x %d\n", qPrintable(pfad), bild.width(), bild.height());
}

// The widget's rectangle in the coordinates of its window, as grab() of the
// window lays it out.
QRect imFenster(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

template <typename T = QWidget> T *finde(QWidget *fenster, const QString &name)
{
    auto *w = fenster->findChild<T *>(name);
    if (!w) {
        std::fprintf(stderr, "Element %s fehlt\n", qPrintable(name));
        std::exit(1);
    }
    return w;
}

QGroupBox *gruppe(QWidget *fenster, const QString &titel)
{
    const auto gruppen = fenster->findChildren<QGroupBox *>();
    for (QGroupBox *g : gruppen)
        if (g->title() == titel)
            return g;
    std::fprintf(stderr, "Gruppe %s fehlt\n", qPrintable(titel));
    std::exit(1);
}

QImage fenster(QWidget *w)
{
    w->show();
    w->raise();
    warten();
    return w->grab().toImage();
}

// A numbered mark as the pages refer to it: a dark blue disc with a white
// figure and a thin white ring, so that it stands out on light and dark panels.
void marke(QPainter &maler, QPointF mitte, int nummer)
{
    maler.setPen(QPen(Qt::white, 2));
    maler.setBrush(QColor(0x1f, 0x4e, 0x8c));
    maler.drawEllipse(mitte, 9.5, 9.5);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(12);
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.drawText(QRectF(mitte.x() - 11, mitte.y() - 11, 22, 22), Qt::AlignCenter, QString::number(nummer));
}

struct Markierung
{
    QString element;
    double x; // share of the element's width where the mark sits
    double y;
};

QImage uebersicht(const QImage &bild, QWidget *fenster, const QList<Markierung> &marken)
{
    const double f = double(BildBreite) / bild.width();
    QImage klein = bild.scaledToWidth(BildBreite, Qt::SmoothTransformation);
    QPainter maler(&klein);
    maler.setRenderHint(QPainter::Antialiasing);
    int nummer = 1;
    for (const Markierung &m : marken) {
        const QRect r = imFenster(finde(fenster, m.element));
        marke(maler, QPointF((r.left() + m.x * r.width()) * f, (r.top() + m.y * r.height()) * f), nummer++);
    }
    return klein;
}

void quotenblatt(TAblage &ablage)
{
    const QImage bild = fenster(FMain);
    speichern(ablage,
              uebersicht(bild, FMain,
                         {{QStringLiteral("PTool"), 0.62, 0.5},
                          {QStringLiteral("PEinsatz"), -0.08, 0.5},
                          {QStringLiteral("frSpiel1"), 0.9, 0.72},
                          {QStringLiteral("BQDel"), 0.0, 0.0},
                          {QStringLiteral("PGewAng"), 0.0, 0.0},
                          {QStringLiteral("PRest"), 0.1, 0.22}}),
              QStringLiteral("quotenblatt.png"));

    // Game 1 from its header to the tip, where its fairness index stands.
    const QRect zeile = imFenster(finde(FMain, QStringLiteral("frSpiel1")));
    const QRect tipp = imFenster(finde(finde(FMain, QStringLiteral("frSpiel1")), QStringLiteral("RGTipp")));
    speichern(ablage, bild.copy(zeile.left(), zeile.top() - 3, tipp.right() + 6 - zeile.left(), zeile.height() + 6),
              QStringLiteral("spiel1.png"));

    // The results of the bottom band, from the combined odds to the commission.
    const QRect unten = imFenster(finde(FMain, QStringLiteral("PUnten")));
    const QRect von = imFenster(finde(FMain, QStringLiteral("PGewAng")));
    const QRect bis = imFenster(finde(FMain, QStringLiteral("Panel12")));
    speichern(ablage, bild.copy(von.left() - 4, unten.top(), bis.right() + 5 - von.left(), unten.height()),
              QStringLiteral("ergebnis.png"));
}

void planer(TAblage &ablage)
{
    speichern(ablage, fenster(FPlaner), QStringLiteral("planer.png"));

    // Hedging the draw, as the page's example does: mark "0", then calculate.
    finde<QCheckBox>(FPlaner, QStringLiteral("Check0"))->click();
    finde<QPushButton>(FPlaner, QStringLiteral("BBerechnen"))->click();
    warten();
    QImage bild = FPlaner->grab().toImage();
    speichern(ablage, bild.copy(imFenster(gruppe(FPlaner, QStringLiteral("Einsatz-Manipulation")))),
              QStringLiteral("planer_absichern.png"));

    // Undo the hedge and move the bar of outcome 2 to 20, the page's second example.
    finde<QCheckBox>(FPlaner, QStringLiteral("Check0"))->click();
    finde<QCheckBox>(FPlaner, QStringLiteral("CBAbs"))->click();
    finde<QPushButton>(FPlaner, QStringLiteral("BBerechnen"))->click();
    finde<QScrollBar>(FPlaner, QStringLiteral("scroll2"))->setValue(20);
    warten();
    bild = FPlaner->grab().toImage();
    speichern(ablage, bild.copy(imFenster(gruppe(FPlaner, QStringLiteral("Einsatz-Manipulation")))),
              QStringLiteral("planer_schieben.png"));

    // A game without a draw, the page's example of the usual case.
    finde<QCheckBox>(FPlaner, QStringLiteral("cbAus"))->click();
    finde<QLineEdit>(FPlaner, QStringLiteral("Edit1"))->setText(QStringLiteral("1,8"));
    finde<QLineEdit>(FPlaner, QStringLiteral("Edit2"))->setText(QStringLiteral("2,1"));
    finde<QAbstractButton>(FPlaner, QStringLiteral("Button5"))->click();
    warten();
    bild = FPlaner->grab().toImage();
    const QRect oben = imFenster(gruppe(FPlaner, QStringLiteral("Wetteinsatz")));
    const QRect unten = imFenster(gruppe(FPlaner, QStringLiteral("Wettergebnis")));
    speichern(ablage, bild.copy(QRect(oben.topLeft(), unten.bottomRight()).adjusted(-2, -2, 2, 2)),
              QStringLiteral("planer_zwei.png"));
}

// The system bet of its page's example: odds 3,10, 3,20 and 3,35 with the
// tips 1, 0 and 2, "2 aus 3", 10,00 a row; scaled down to the page's width.
void systemwette(TAblage &ablage)
{
    const char *felder[3] = {"Edit1", "Edit0", "Edit2"};
    const char *quoten[3] = {"3,10", "3,20", "3,35"};
    for (int i = 1; i <= 3; ++i) {
        auto *zeile = finde(FMain, QStringLiteral("frSpiel%1").arg(i));
        finde<QLineEdit>(zeile, QLatin1String(felder[i - 1]))->setText(QLatin1String(quoten[i - 1]));
        finde<TRadioGroup>(zeile, QStringLiteral("RGTipp"))->setItemIndex(i - 1);
    }
    FMain->BSystemClick();
    QWidget *fenster = FensterSuchen(QStringLiteral("FSystem"));
    if (!fenster) {
        std::fprintf(stderr, "Systemwette nicht geöffnet\n");
        ablage.fehler = true;
        return;
    }
    warten();
    speichern(ablage, fenster->grab().toImage().scaledToWidth(BildBreite, Qt::SmoothTransformation),
              QStringLiteral("systemwette.png"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: hilfe_bilder <Zielordner>\n");
        return 2;
    }
    // A fresh data folder: no options file, so both windows show their
    // demonstration data exactly as at a first start.
    QTemporaryDir daten;
    qputenv("XDG_DATA_HOME", daten.path().toUtf8());

    QApplication app(argc, argv);
    TAblage ablage{QString::fromLocal8Bit(argv[1])};
    DeutscheTexteLaden(app);
    Dialoge::Test::aktivieren();
    ProgrammStarten();
    warten();

    speichern(ablage, fenster(FStart), QStringLiteral("startfenster.png"));
    FStart->hide();
    quotenblatt(ablage);
    planer(ablage);
    systemwette(ablage);

    // A message box during the shots means a picture shows a state the pages
    // don't describe.
    for (const Dialoge::Meldung &m : Dialoge::Test::meldungen()) {
        std::fprintf(stderr, "Meldung während der Aufnahme: %s\n", qPrintable(m.text));
        ablage.fehler = true;
    }
    return ablage.fehler ? 1 : 0;
}
