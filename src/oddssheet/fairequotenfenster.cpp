#include "oddssheet/fairequotenfenster.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/ausgaenge.h"
#include "core/befehle.h"
#include "core/fehler.h"
#include "files/einstellungen.h"
#include "hilfe_kontexte.h"
#include "oddssheet/logic/fairequoten.h"
#include "oddssheet/quotenblattfenster.h"
#include "oddssheet/spielzeilenrahmen.h"
#include "widgets/bausteine.h"
#include "widgets/dialoge.h"
#include "widgets/feldregel.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "widgets/schutz.h"
#include "widgets/zugang.h"

namespace {

const QString Titel = QStringLiteral("Faire Quoten und Value");
const QString BankrollSchluessel = QStringLiteral("FaireQuoten/Bankroll");
const QString AnteilSchluessel = QStringLiteral("FaireQuoten/KellyAnteil");

QLineEdit *feld(const QString &name, QWidget *eltern)
{
    QLineEdit *f = Eingabefeld(name, 12, eltern);
    f->setAlignment(Qt::AlignCenter);
    TFeldregel::setzen(f, TFeldregel::Regel::Quote)->enterWechseltFokus = true;
    f->setMinimumWidth(70);
    return f;
}

QLabel *kopf(const QString &text, QWidget *eltern)
{
    auto *k = new QLabel(text, eltern);
    k->setAlignment(Qt::AlignCenter);
    SchriftSetzen(k, Farbwert::Thema, true);
    return k;
}

QLabel *hinweisZeile(const char *name, QWidget *eltern)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    SchriftSetzen(l, Farbwert::Rot, true);
    TextLesbarMachen(l);
    return l;
}

QTableWidgetItem *zelle(const QString &text, Qt::Alignment ausrichtung = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *z = new QTableWidgetItem(text);
    z->setTextAlignment(ausrichtung);
    return z;
}

} // namespace

TFFaireQuoten::TFFaireQuoten(QWidget *hauptfenster) : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FFaireQuoten"));
    setWindowTitle(Titel);
    setFont(Fensterschrift());

    // The body scrolls where the screen is too small for it; the buttons below stay in view.
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 8);
    aussen->setSpacing(6);
    QWidget *koerper = koerperBauen();
    rollen = new TRollbereich(this);
    rollen->setObjectName(QStringLiteral("PRollen"));
    rollen->setFocusPolicy(Qt::NoFocus);
    rollen->setWidget(koerper);
    aussen->addWidget(rollen, 1);
    auto *leiste = new QHBoxLayout;
    leiste->setContentsMargins(8, 0, 8, 0);
    leiste->addWidget(untenBauen());
    aussen->addLayout(leiste);
    tabfolgeSetzen();

    KontextHilfe(this, IDH_FAIRE_QUOTEN);
    SchliessenTasten(this); // Ctrl+W and Escape
    zugangBenennen();

    const MargenMethode methode = GewaehlteMethode();
    {
        const QSignalBlocker still(CBMethode);
        CBMethode->setCurrentIndex(static_cast<int>(methode));
    }
    gemerktesLaden();
    Berechnen();

    ersteGroesse(koerper);
    // Beside the window it came from the first time, then where it was left.
    FensterDaneben(this, hauptfenster, minimumSizeHint().width());
    FensterplatzVerfolgen(this);
    einpassen(true);
}

// Odds, methods, value beside Kelly and the accumulator line, one below the other.
QWidget *TFFaireQuoten::koerperBauen()
{
    auto *koerper = new QWidget(this);
    koerper->setObjectName(QStringLiteral("PKoerper"));
    auto *spalte = new QVBoxLayout(koerper);
    spalte->setContentsMargins(8, 8, 8, 0);
    spalte->setSpacing(6);
    spalte->addWidget(quotenBauen());
    spalte->addWidget(methodenBauen(), 1);
    auto *unten = new QHBoxLayout;
    unten->addWidget(valueBauen(), 1);
    unten->addWidget(kellyBauen(), 1);
    spalte->addLayout(unten);
    LKombi = new QLabel(this);
    LKombi->setObjectName(QStringLiteral("LKombi"));
    LKombi->setWordWrap(true);
    LKombi->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LKombi->hide();
    spalte->addWidget(LKombi);
    return koerper;
}

// Tab follows the reading order: odds, method, own probabilities, Kelly.
void TFFaireQuoten::tabfolgeSetzen()
{
    QList<QWidget *> reihe{EQuote[0], EQuote[1], EQuote[2], TMethoden,    CBMethode, EEigen[0],
                           EEigen[1], EEigen[2], EBankroll, EKellyAnteil, BAnPlaner};
    for (qsizetype i = 1; i < reihe.size(); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
}

// Bankroll and fraction as last typed, in later runs too. A stored text
// is only a starting text: it is checked as anything typed is.
void TFFaireQuoten::gemerktesLaden()
{
    for (const auto &[feld, schluessel] :
         {std::pair{EBankroll, BankrollSchluessel}, {EKellyAnteil, AnteilSchluessel}}) {
        const QString gemerkt = Einstellungen::wert(schluessel).toString();
        if (!gemerkt.isEmpty() && gemerkt.size() <= 12)
            feld->setText(gemerkt);
        connect(feld, &QLineEdit::textChanged, this,
                [schluessel](const QString &text) { Einstellungen::setzen(schluessel, text); });
    }
}

// As large as the body asks to be (the scroll box alone asks for less),
// with the button row below it.
void TFFaireQuoten::ersteGroesse(QWidget *koerper)
{
    QSize ziel = koerper->sizeHint();
    if (koerper->hasHeightForWidth()) // wrapped hints at that width, not at a narrow guess
        ziel.setHeight(koerper->heightForWidth(ziel.width()));
    const QSize rollenJetzt = rollen->sizeHint().expandedTo(rollen->minimumSizeHint());
    ziel.setHeight(ziel.height() + sizeHint().height() - rollenJetzt.height());
    resize(ziel.expandedTo(minimumSizeHint()));
}

TFFaireQuoten::~TFFaireQuoten() = default;

// The odds, the margin and the payout share.
QWidget *TFFaireQuoten::quotenBauen()
{
    auto *gitter = new QGridLayout;
    gitter->setHorizontalSpacing(8);
    gitter->setVerticalSpacing(2);
    gitter->addWidget(new QLabel(QStringLiteral("Quoten des Buchmachers")), 1, 0);
    for (int i = 0; i < 3; ++i) {
        gitter->addWidget(kopf(TippText(i), this), 0, i + 1);
        EQuote[i] = feld(QStringLiteral("EQuote%1").arg(TippText(i)), this);
        gitter->addWidget(EQuote[i], 1, i + 1);
        connect(EQuote[i], &QLineEdit::textChanged, this, [this] { Schutz([this] { Berechnen(); }); });
    }
    PMarge = ErgebnisPanel(QStringLiteral("PMarge"), 0, this);
    PAusschuettung = ErgebnisPanel(QStringLiteral("PAusschuettung"), 0, this);
    gitter->addWidget(kopf(QStringLiteral("Marge"), this), 0, 4);
    gitter->addWidget(PMarge, 1, 4);
    gitter->addWidget(kopf(QStringLiteral("Ausschüttung"), this), 0, 5);
    gitter->addWidget(PAusschuettung, 1, 5);
    for (TPanel *p : {PMarge, PAusschuettung})
        p->setMinimumWidth(80);
    gitter->setColumnStretch(6, 1);
    LFehler = hinweisZeile("LFehler", this);
    gitter->addWidget(LFehler, 2, 0, 1, 7);
    return Gruppe(QStringLiteral("Spiel"), gitter, QMargins(8, 4, 8, 6), 4, QStringLiteral("GSpiel"));
}

// One line per method; the choice of the method the program uses below it.
QWidget *TFFaireQuoten::methodenBauen()
{
    TMethoden = new QTableWidget(AnzMethoden, 8, this);
    TMethoden->setObjectName(QStringLiteral("TMethoden"));
    TMethoden->setHorizontalHeaderLabels({QStringLiteral("Methode"), QStringLiteral("1"), QStringLiteral("0"),
                                          QStringLiteral("2"), QStringLiteral("Quote 1"), QStringLiteral("Quote 0"),
                                          QStringLiteral("Quote 2"), QStringLiteral("Kennzahl")});
    TMethoden->verticalHeader()->hide();
    TMethoden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TMethoden->setSelectionMode(QAbstractItemView::NoSelection);
    TMethoden->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    TMethoden->setWordWrap(false);
    TMethoden->horizontalHeader()->setHighlightSections(false);
    // The name as wide as it needs, the figures sharing the rest alike.
    TMethoden->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TMethoden->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TMethoden->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int m = 0; m < AnzMethoden; ++m)
        TMethoden->setItem(m, 0, zelle(MethodenName(static_cast<MargenMethode>(m)), Qt::AlignLeft | Qt::AlignVCenter));
    TMethoden->resizeColumnsToContents();
    TMethoden->setMinimumHeight(TMethoden->horizontalHeader()->sizeHint().height() +
                                AnzMethoden * TMethoden->verticalHeader()->defaultSectionSize() + 4);

    CBMethode = new QComboBox(this);
    CBMethode->setObjectName(QStringLiteral("CBMethode"));
    for (int m = 0; m < AnzMethoden; ++m)
        CBMethode->addItem(MethodenName(static_cast<MargenMethode>(m)));
    verbinde(CBMethode, &QComboBox::currentIndexChanged, this, &TFFaireQuoten::CBMethodeChange);
    auto *wahl = new QLabel(QStringLiteral("&Methode für Tooltips, Value und Planer:"), this);
    wahl->setBuddy(CBMethode);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(wahl);
    zeile->addWidget(CBMethode);
    zeile->addStretch(1);

    auto *s = new QVBoxLayout;
    s->addWidget(TMethoden, 1);
    s->addLayout(zeile);
    return Gruppe(QStringLiteral("Wahrscheinlichkeiten und faire Quoten ohne Marge"), s, QMargins(8, 4, 8, 6), 4,
                  QStringLiteral("GMethoden"));
}

// Own probabilities and the expected value of one euro.
QWidget *TFFaireQuoten::valueBauen()
{
    auto *gitter = new QGridLayout;
    gitter->setHorizontalSpacing(6);
    gitter->setVerticalSpacing(2);
    gitter->addWidget(new QLabel(QStringLiteral("Eigene Wahrscheinlichkeit in %")), 1, 0);
    gitter->addWidget(new QLabel(QStringLiteral("Value je Euro (p·Q − 1)")), 2, 0);
    for (int i = 0; i < 3; ++i) {
        gitter->addWidget(kopf(TippText(i), this), 0, i + 1);
        EEigen[i] = feld(QStringLiteral("EEigen%1").arg(TippText(i)), this);
        EEigen[i]->setPlaceholderText(QStringLiteral("fair"));
        gitter->addWidget(EEigen[i], 1, i + 1);
        connect(EEigen[i], &QLineEdit::textChanged, this, [this] { Schutz([this] { Berechnen(); }); });
        PEV[i] = ErgebnisPanel(QStringLiteral("PEV%1").arg(TippText(i)), 0, this);
        PEV[i]->setMinimumWidth(70);
        gitter->addWidget(PEV[i], 2, i + 1);
    }
    gitter->addWidget(new QLabel(QStringLiteral("Summe")), 3, 0);
    PSumme = ErgebnisPanel(QStringLiteral("PSumme"), 0, this);
    gitter->addWidget(PSumme, 3, 1);
    LSummenWarnung = hinweisZeile("LSummenWarnung", this);
    gitter->addWidget(LSummenWarnung, 4, 0, 1, 4);
    gitter->setRowStretch(5, 1);
    return Gruppe(QStringLiteral("Value"), gitter, QMargins(8, 4, 8, 6), 4, QStringLiteral("GValue"));
}

// Bankroll, fraction of full Kelly and the stakes.
QWidget *TFFaireQuoten::kellyBauen()
{
    auto *gitter = new QGridLayout;
    gitter->setHorizontalSpacing(6);
    gitter->setVerticalSpacing(2);
    EBankroll = feld(QStringLiteral("EBankroll"), this);
    EKellyAnteil = feld(QStringLiteral("EKellyAnteil"), this);
    EKellyAnteil->setText(QStringLiteral("25"));
    for (QLineEdit *e : {EBankroll, EKellyAnteil})
        e->setMaximumWidth(110);
    auto *lBank = new QLabel(QStringLiteral("&Bankroll in EUR"), this);
    lBank->setBuddy(EBankroll);
    auto *lAnteil = new QLabel(QStringLiteral("&Anteil von vollem Kelly in %"), this);
    lAnteil->setBuddy(EKellyAnteil);
    gitter->addWidget(lBank, 0, 0);
    gitter->addWidget(EBankroll, 0, 1);
    gitter->addWidget(lAnteil, 1, 0);
    gitter->addWidget(EKellyAnteil, 1, 1);
    gitter->setColumnStretch(2, 1);
    for (QLineEdit *e : {EBankroll, EKellyAnteil})
        connect(e, &QLineEdit::textChanged, this, [this] { Schutz([this] { Berechnen(); }); });

    auto *einsaetze = new QGridLayout;
    einsaetze->setHorizontalSpacing(6);
    einsaetze->addWidget(new QLabel(QStringLiteral("Einsatz in EUR")), 1, 0);
    for (int i = 0; i < 3; ++i) {
        einsaetze->addWidget(kopf(TippText(i), this), 0, i + 1);
        PKelly[i] = ErgebnisPanel(QStringLiteral("PKelly%1").arg(TippText(i)), 0, this);
        PKelly[i]->setMinimumWidth(70);
        einsaetze->addWidget(PKelly[i], 1, i + 1);
    }
    BAnPlaner = new QPushButton(QStringLiteral("An den &Planer"), this);
    BAnPlaner->setObjectName(QStringLiteral("BAnPlaner"));
    BAnPlaner->setToolTip(QStringLiteral("Die Einsätze, auf ganze Euro gerundet, als Verteilung in den Planer"));
    verbinde(BAnPlaner, &QPushButton::clicked, this, &TFFaireQuoten::BAnPlanerClick);
    LKellyHinweis = hinweisZeile("LKellyHinweis", this);

    auto *s = new QVBoxLayout;
    s->addLayout(gitter);
    s->addLayout(einsaetze);
    s->addWidget(LKellyHinweis);
    auto *knopfZeile = new QHBoxLayout;
    knopfZeile->addStretch(1);
    knopfZeile->addWidget(BAnPlaner);
    s->addLayout(knopfZeile);
    s->addStretch(1);
    return Gruppe(QStringLiteral("Kelly"), s, QMargins(8, 4, 8, 6), 4, QStringLiteral("GKelly"));
}

QWidget *TFFaireQuoten::untenBauen()
{
    auto *leiste = new QWidget(this);
    auto *reihe = new QHBoxLayout(leiste);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto *hilfe = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    hilfe->setObjectName(QStringLiteral("BHilfe"));
    auto *schliessen = new QPushButton(QStringLiteral("&Schließen"), leiste);
    schliessen->setObjectName(QStringLiteral("BSchliessen"));
    verbinde(hilfe, &QPushButton::clicked, this, &TFFaireQuoten::BHilfeClick);
    verbinde(schliessen, &QPushButton::clicked, this, &TFFaireQuoten::BSchliessenClick);
    reihe->addWidget(hilfe);
    reihe->addStretch(1);
    reihe->addWidget(schliessen);
    return leiste;
}

void TFFaireQuoten::zugangBenennen()
{
    static const char *const ausgaenge[3] = {"den Heimsieg", "das Unentschieden", "den Auswärtssieg"};
    std::vector<ZugangEintrag> eintraege{
        {"PMarge", QStringLiteral("Marge des Buchmachers"), QStringLiteral("Fairniss-Index minus 1, in Prozent")},
        {"PAusschuettung", QStringLiteral("Ausschüttungsanteil"),
         QStringLiteral("Kehrwert des Fairniss-Index, in Prozent")},
        {"TMethoden", QStringLiteral("Faire Wahrscheinlichkeiten und Quoten je Methode"),
         QStringLiteral("Eine Zeile je Methode: Wahrscheinlichkeiten in Prozent, faire Quoten und Kennzahl")},
        {"CBMethode", QStringLiteral("Methode für Tooltips, Value und Planer"), {}},
        {"PSumme", QStringLiteral("Summe der Wahrscheinlichkeiten"), QStringLiteral("in Prozent")},
        {"EBankroll", QStringLiteral("Bankroll in EUR"), QStringLiteral("Das Geld, das Sie für Wetten bereithalten")},
        {"EKellyAnteil", QStringLiteral("Anteil von vollem Kelly in Prozent"),
         QStringLiteral("25 setzt ein Viertel des vollen Kelly-Einsatzes")},
        {"BAnPlaner", QStringLiteral("Einsätze an den Planer"), {}},
        {"LKombi", QStringLiteral("Kombiwette"), {}}};
    ZugangBenennen(this, eintraege);
    for (int i = 0; i < 3; ++i) {
        const QString n = TippText(i); // the suffix of the controls' names
        const QString fuer = QStringLiteral(" für ") + QString::fromUtf8(ausgaenge[i]);
        ZugangSetzen(EQuote[i], QStringLiteral("Quote für Ausgang %1").arg(n),
                     QStringLiteral("Quote des Buchmachers") + fuer);
        ZugangSetzen(EEigen[i], QStringLiteral("Eigene Wahrscheinlichkeit für Ausgang %1").arg(n),
                     QStringLiteral("In Prozent; leer: die faire Wahrscheinlichkeit der gewählten Methode"));
        ZugangSetzen(PEV[i], QStringLiteral("Value für Ausgang %1").arg(n),
                     QStringLiteral("Erwarteter Gewinn je Euro Einsatz, in Prozent"));
        ZugangSetzen(PKelly[i], QStringLiteral("Kelly-Einsatz für Ausgang %1").arg(n), QStringLiteral("in Euro"));
    }
}

void TFFaireQuoten::QuotenSetzen(const QString &quote1, const QString &quote0, const QString &quote2)
{
    const QString texte[3] = {quote1, quote0, quote2};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker still(EQuote[i]);
        FeldTextSetzen(EQuote[i], texte[i]);
    }
    Berechnen();
}

void TFFaireQuoten::BlattSetzen(BlattLeser blatt)
{
    blattLesen = std::move(blatt);
    kombiZeigen();
}

void TFFaireQuoten::kombiZeigen()
{
    const QString text = blattLesen ? KombiFairText(blattLesen(), GewaehlteMethode()) : QString();
    LKombi->setText(text.isEmpty() && blattLesen ? QStringLiteral("Kombiwette: Kein Spiel getippt.") : text);
    LKombi->setVisible(static_cast<bool>(blattLesen));
    einpassen();
}

// The hints come and go and change the body's height: on a small screen it
// scrolls just as far as the screen lacks room, and the window stays on it.
// Only a change of that height refits it, so a window the user moved stays.
void TFFaireQuoten::einpassen(bool immer)
{
    QWidget *koerper = rollen->widget();
    QSize noetig = koerper->minimumSizeHint();
    if (koerper->hasHeightForWidth())
        noetig.setHeight(qMax(noetig.height(), koerper->heightForWidth(noetig.width())));
    if (!immer && (!isVisible() || noetig == koerperGroesse))
        return;
    koerperGroesse = noetig;
    rollen->setMinimumWidth(0);
    FensterEinpassen(this, rollen); // how far the body scrolls
    layout()->activate();           // the window's smallest size follows it now, not later
    // Where the body scrolls, its scroll bar stands beside it, not over its right edge.
    if (rollen->minimumSizeHint().height() < noetig.height()) {
        rollen->setMinimumWidth(noetig.width() + rollen->verticalScrollBar()->sizeHint().width());
        layout()->activate();
    }
    FensterEinpassen(this, rollen);
}

bool TFFaireQuoten::event(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::WindowActivate && blattLesen)
        kombiZeigen();
    return QWidget::event(ereignis);
}

void TFFaireQuoten::Berechnen()
{
    TFaireEingabe e;
    for (int i = 0; i < 3; ++i) {
        e.quoten[i] = EQuote[i]->text();
        e.eigen[i] = EEigen[i]->text();
    }
    e.bankroll = EBankroll->text();
    e.kellyAnteil = EKellyAnteil->text();
    e.methode = static_cast<MargenMethode>(qBound(0, CBMethode->currentIndex(), AnzMethoden - 1));
    const TFaireAnsicht a = FaireAnsicht(e);

    LFehler->setText(a.fehler);
    LFehler->setVisible(!a.fehler.isEmpty());
    PMarge->setText(a.marge);
    PAusschuettung->setText(a.ausschuettung);
    TMethoden->clearSpans();
    for (int m = 0; m < AnzMethoden; ++m) {
        const TFaireZeile &z = a.methoden[static_cast<std::size_t>(m)];
        for (int s = 1; s < 8; ++s)
            TMethoden->setItem(m, s, zelle(QString()));
        if (!a.fehler.isEmpty())
            continue;
        if (!z.gueltig) {
            auto *grund = zelle(z.grund, Qt::AlignLeft | Qt::AlignVCenter);
            grund->setToolTip(z.grund); // whole, where a narrow window cuts it
            TMethoden->setItem(m, 1, grund);
            TMethoden->setSpan(m, 1, 1, 7);
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            TMethoden->item(m, 1 + i)->setText(z.p[i]);
            TMethoden->item(m, 4 + i)->setText(z.quote[i]);
        }
        TMethoden->item(m, 7)->setText(z.kennzahl);
    }
    // The line of the method the program uses stands out.
    for (int m = 0; m < AnzMethoden; ++m)
        for (int s = 0; s < 8; ++s)
            if (QTableWidgetItem *item = TMethoden->item(m, s)) {
                QFont schrift = TMethoden->font();
                schrift.setBold(m == static_cast<int>(e.methode));
                item->setFont(schrift);
            }

    for (int i = 0; i < 3; ++i) {
        PEV[i]->setText(a.fehler.isEmpty() ? a.ev[i] : QString());
        PEV[i]->setFarbe(a.evPositiv[i] ? Farben[1] : Farbwert::Dunkelgrau);
        PKelly[i]->setText(a.fehler.isEmpty() ? a.kelly[i] : QString());
    }
    PSumme->setText(a.summe);
    LSummenWarnung->setText(a.summenWarnung);
    LSummenWarnung->setVisible(!a.summenWarnung.isEmpty());
    LKellyHinweis->setText(a.fehler.isEmpty() ? a.kellyHinweis : QString());
    LKellyHinweis->setVisible(!LKellyHinweis->text().isEmpty());
    kellyEuro = a.kellyEuro;
    BAnPlaner->setEnabled(a.fehler.isEmpty() && a.kellyHinweis.isEmpty());
    einpassen();
}

void TFFaireQuoten::CBMethodeChange()
{
    const int index = CBMethode->currentIndex();
    if (index < 0 || index >= AnzMethoden)
        return;
    MethodeWaehlen(static_cast<MargenMethode>(index));
    Berechnen();
    kombiZeigen();
    // The tooltips follow: those of the odds sheet here, the planner's through its command.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *blatt = qobject_cast<TFMain *>(w))
            blatt->FaireHinweiseErneuern();
    Befehle::faireQuotenMethodeGeaendert();
}

void TFFaireQuoten::BAnPlanerClick()
{
    long long summe = 0;
    for (int e : kellyEuro)
        summe += e;
    if (summe < 1) {
        Dialoge::zeige(
            Dialoge::Typ::Information,
            QStringLiteral("Auf ganze Euro gerundet setzt Kelly hier nichts; der Planer bleibt, wie er ist."));
        return;
    }
    // Outcomes 1, 0, 2 as the fields show them.
    Befehle::verteilungAnPlaner(EQuote[0]->text(), EQuote[1]->text(), EQuote[2]->text(), kellyEuro[0], kellyEuro[1],
                                kellyEuro[2]);
}

void TFFaireQuoten::BHilfeClick() { HilfeThema(IDH_FAIRE_QUOTEN); }

void TFFaireQuoten::BSchliessenClick() { close(); }

void FaireQuotenZeigen(QWidget *hauptfenster, const QString &quote1, const QString &quote0, const QString &quote2,
                       TFFaireQuoten::BlattLeser blatt)
{
    auto *fenster = qobject_cast<TFFaireQuoten *>(FensterSuchen(QStringLiteral("FFaireQuoten")));
    if (!fenster) {
        fenster = new TFFaireQuoten(hauptfenster);
        // It may read the odds sheet's rows: it must not outlive the sheet.
        if (hauptfenster)
            QObject::connect(hauptfenster, &QObject::destroyed, fenster, [fenster] { delete fenster; });
    }
    if (!(quote1.isEmpty() && quote0.isEmpty() && quote2.isEmpty()))
        fenster->QuotenSetzen(quote1, quote0, quote2);
    fenster->BlattSetzen(std::move(blatt));
    fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
