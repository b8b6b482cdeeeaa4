#include "oddssheet/importfenster.h"

#include <functional>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/ausgaenge.h"
#include "files/einstellungen.h"
#include "files/zuletzt.h"
#include "hilfe_kontexte.h"
#include "imports/ergebnisabgleich.h"
#include "widgets/bausteine.h"
#include "widgets/formen.h"
#include "widgets/kontexthilfe.h"
#include "widgets/schutz.h"
#include "widgets/zugang.h"

using namespace Import;

namespace {

const QString SchluesselQuelle = QStringLiteral("Import/Quelle");
const QString SchluesselSchluss = QStringLiteral("Import/Schlussquoten");

} // namespace

// The file's games as the table shows them: one line per visible game, the
// tick in the first column. A model instead of items, so that a file of a
// hundred seasons costs a few bytes per game and not a widget item per cell.
class TImportModell : public QAbstractTableModel
{
public:
    explicit TImportModell(QObject *eltern) : QAbstractTableModel(eltern) {}

    std::function<const Spiel &(int zeile)> spiel;
    std::function<const Quoten *(const Spiel &)> quoten;
    std::function<bool(int zeile)> gewaehlt;
    std::function<bool(int zeile, bool an)> waehlen; // false: refused
    int zeilen = 0;

    void neu(int anzahl)
    {
        beginResetModel();
        zeilen = anzahl;
        endResetModel();
    }
    void geaendert(int zeile) { emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1)); }

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override { return eltern.isValid() ? 0 : zeilen; }
    int columnCount(const QModelIndex &eltern = QModelIndex()) const override { return eltern.isValid() ? 0 : 10; }

    // Why a game cannot be ticked; empty when it can.
    QString grund(const Spiel &s) const
    {
        if (!s.datum.isValid())
            return QStringLiteral("Datum unlesbar");
        const Quoten *q = quoten(s);
        if (!q)
            return QStringLiteral("keine Quoten");
        return q->grund();
    }

    QVariant data(const QModelIndex &i, int rolle) const override
    {
        if (!i.isValid() || i.row() >= zeilen)
            return {};
        const Spiel &s = spiel(i.row());
        const int c = i.column();
        if (rolle == Qt::CheckStateRole && c == TFImport::SpalteWahl)
            return gewaehlt(i.row()) ? Qt::Checked : Qt::Unchecked;
        if (rolle == Qt::TextAlignmentRole && c >= TFImport::SpalteQuote1 && c < TFImport::SpalteHinweis)
            return int(Qt::AlignCenter);
        if (rolle == Qt::ForegroundRole && !grund(s).isEmpty())
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        if (rolle == Qt::AccessibleTextRole && c == TFImport::SpalteWahl)
            return gewaehlt(i.row()) ? QStringLiteral("gewählt") : QStringLiteral("nicht gewählt");
        if (rolle != Qt::DisplayRole)
            return {};
        switch (c) {
        case TFImport::SpalteDatum:
            return s.datum.isValid() ? s.datum.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("?");
        case TFImport::SpalteZeit:
            return s.zeit;
        case TFImport::SpalteLiga:
            return s.liga;
        case TFImport::SpalteHeim:
            return s.heim;
        case TFImport::SpalteGast:
            return s.gast;
        case TFImport::SpalteHinweis: {
            const QString g = grund(s);
            return g.isEmpty() ? QString() : QStringLiteral("nicht wählbar: ") + g;
        }
        default:
            break;
        }
        if (c >= TFImport::SpalteQuote1 && c < TFImport::SpalteHinweis) {
            const Quoten *q = quoten(s);
            if (!q)
                return {};
            const Quote &einzeln = q->q[static_cast<std::size_t>(c - TFImport::SpalteQuote1)];
            return einzeln.brauchbar() ? QuoteAlsText(einzeln.wert) : QStringLiteral("–");
        }
        return {};
    }

    bool setData(const QModelIndex &i, const QVariant &wert, int rolle) override
    {
        if (!i.isValid() || i.column() != TFImport::SpalteWahl || rolle != Qt::CheckStateRole)
            return false;
        if (!grund(spiel(i.row())).isEmpty())
            return false;
        const bool an = wert.toInt() == Qt::Checked;
        if (!waehlen(i.row(), an))
            return false;
        geaendert(i.row());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (i.isValid() && i.column() == TFImport::SpalteWahl && grund(spiel(i.row())).isEmpty())
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override
    {
        if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole)
            return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
        if (abschnitt >= TFImport::SpalteQuote1 && abschnitt < TFImport::SpalteQuote1 + 3)
            return TippText(abschnitt - TFImport::SpalteQuote1);
        static const char *const koepfe[] = {"Wahl", "Datum", "Zeit", "Liga", "Heim", "Gast", "", "", "", "Hinweis"};
        return QString::fromUtf8(koepfe[abschnitt]);
    }
};

namespace {

// Space ticks the game of the current line, wherever in the line the cursor stands.
class Leertaste : public QObject
{
public:
    Leertaste(QTableView *tabelle) : QObject(tabelle), tabelle(tabelle) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Space)
            return false;
        const QModelIndex i = tabelle->currentIndex();
        if (!i.isValid())
            return true;
        const QModelIndex wahl = i.siblingAtColumn(TFImport::SpalteWahl);
        const bool an = wahl.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        tabelle->model()->setData(wahl, an ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }

private:
    QTableView *tabelle;
};

QLabel *Beschriftung(const QString &text, QWidget *fuer, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setBuddy(fuer);
    return l;
}

} // namespace

TFImport::TFImport(Import::Spieldatei d, const std::array<bool, AnzSpiele> &leer, QWidget *eltern)
    : QDialog(eltern), datei(std::move(d)), leer(leer), gewaehlt(datei.spiele.size(), false)
{
    setObjectName(QStringLiteral("FImport"));
    setWindowTitle(QStringLiteral("Spiele importieren"));
    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(filterBauen());
    haupt->addWidget(tabelleBauen(), 1);
    haupt->addLayout(untenBauen());
    zugangBenennen();

    ligenUndTageSetzen();
    schlussquotenVorwaehlen();
    quellenFuellen();
    tabelleFuellen();
    verdrahten();

    KontextHilfe(this, IDH_SPIELE_IMPORTIEREN);
    SchliessenTasten(this); // Ctrl+W and Escape
    resize(980, 560);
    FensterplatzLaden(this);
}

// Filters: source, closing odds, league, dates.
QHBoxLayout *TFImport::filterBauen()
{
    auto *filter = Reihe(0, 8);
    CBQuelle = new QComboBox(this);
    CBQuelle->setObjectName(QStringLiteral("CBQuelle"));
    cbSchlussquoten = new QCheckBox(QStringLiteral("&Schlussquoten"), this);
    cbSchlussquoten->setObjectName(QStringLiteral("cbSchlussquoten"));
    CBLiga = new QComboBox(this);
    CBLiga->setObjectName(QStringLiteral("CBLiga"));
    EVon = new QDateEdit(this);
    EVon->setObjectName(QStringLiteral("EVon"));
    EBis = new QDateEdit(this);
    EBis->setObjectName(QStringLiteral("EBis"));
    for (QDateEdit *e : {EVon, EBis}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
    }
    filter->addWidget(Beschriftung(QStringLiteral("&Quelle:"), CBQuelle, this));
    filter->addWidget(CBQuelle, 1);
    filter->addWidget(cbSchlussquoten);
    filter->addSpacing(12);
    filter->addWidget(Beschriftung(QStringLiteral("&Liga:"), CBLiga, this));
    filter->addWidget(CBLiga);
    filter->addSpacing(12);
    filter->addWidget(Beschriftung(QStringLiteral("&von"), EVon, this));
    filter->addWidget(EVon);
    filter->addWidget(Beschriftung(QStringLiteral("&bis"), EBis, this));
    filter->addWidget(EBis);
    return filter;
}

// The table of the visible games over the model.
QTableView *TFImport::tabelleBauen()
{
    auto *tabelle = new QTableView(this);
    tabelle->setObjectName(QStringLiteral("TImportSpiele"));
    TImportSpiele = tabelle;
    auto *modell = new TImportModell(this);
    modell->spiel = [this](int z) -> const Spiel & { return datei.spiele[static_cast<std::size_t>(sichtbar[z])]; };
    modell->quoten = [this](const Spiel &s) { return quotenVon(s); };
    modell->gewaehlt = [this](int z) { return gewaehlt[static_cast<std::size_t>(sichtbar[z])]; };
    modell->waehlen = [this](int z, bool an) { return waehlen(z, an); };
    tabelle->setModel(modell);
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->verticalHeader()->hide();
    tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    tabelle->setColumnWidth(SpalteWahl, 48);
    tabelle->setColumnWidth(SpalteDatum, 90);
    tabelle->setColumnWidth(SpalteZeit, 50);
    tabelle->setColumnWidth(SpalteLiga, 45);
    tabelle->setColumnWidth(SpalteHeim, 170);
    tabelle->setColumnWidth(SpalteGast, 170);
    for (int c = SpalteQuote1; c < SpalteHinweis; ++c)
        tabelle->setColumnWidth(c, 52);
    tabelle->setColumnHidden(SpalteZeit, !datei.hatZeit); // older files have no kick-off times
    tabelle->installEventFilter(new Leertaste(tabelle));
    return tabelle;
}

// Ticks or unticks the visible game in line `z`; a tick beyond fifteen or
// beyond the sheet's free rows is refused with a message.
bool TFImport::waehlen(int z, bool an)
{
    if (an) {
        int anzahl = 0;
        for (bool g : gewaehlt)
            anzahl += g ? 1 : 0;
        if (anzahl >= AnzSpiele) {
            Dialoge::zeige(Dialoge::Typ::Information,
                           QStringLiteral("Es lassen sich höchstens fünfzehn Spiele übernehmen: so viele Zeilen "
                                          "hat das Quotenblatt."));
            return false;
        }
        const int frei = freieZeilen();
        if (anzahl >= frei) {
            const QString zeilen = frei == 0   ? QStringLiteral("keine freie Zeile mehr")
                                   : frei == 1 ? QStringLiteral("nur noch eine freie Zeile")
                                               : QStringLiteral("nur noch %1 freie Zeilen").arg(frei);
            Dialoge::zeige(Dialoge::Typ::Information,
                           QStringLiteral("Das Quotenblatt hat %1; mehr Spiele lassen sich nicht übernehmen. Mit "
                                          "„ab Zeile 1“ werden die Zeilen von oben an überschrieben.")
                               .arg(zeilen));
            return false;
        }
    }
    gewaehlt[static_cast<std::size_t>(sichtbar[z])] = an;
    zaehlerSetzen();
    return true;
}

// The count of ticked games, "ab Zeile 1" and the buttons, with what the buttons do.
QHBoxLayout *TFImport::untenBauen()
{
    auto *unten = Reihe(0, 8);
    LGewaehlt = new QLabel(this);
    LGewaehlt->setObjectName(QStringLiteral("LGewaehlt"));
    unten->addWidget(LGewaehlt, 1);
    cbAbZeile1 = new QCheckBox(QStringLiteral("ab &Zeile 1 (überschreibt die Zeilen)"), this);
    cbAbZeile1->setObjectName(QStringLiteral("cbAbZeile1"));
    unten->addWidget(cbAbZeile1);
    auto *BHilfe = Dialogknopf(QStringLiteral("BHilfe"), QStringLiteral("&Hilfe"), this);
    auto *BAbbrechen = Dialogknopf(QStringLiteral("BAbbrechen"), QStringLiteral("Abbrechen"), this);
    BUebernehmen = Dialogknopf(QStringLiteral("BUebernehmen"), QStringLiteral("Ü&bernehmen"), this, true);
    unten->addWidget(BHilfe);
    unten->addWidget(BAbbrechen);
    unten->addWidget(BUebernehmen);
    verbinde(BUebernehmen, &QPushButton::clicked, this, &TFImport::BUebernehmenClick);
    verbinde(BHilfe, &QPushButton::clicked, this, &TFImport::BHilfeClick);
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    return unten;
}

void TFImport::zugangBenennen()
{
    ZugangSetzen(CBQuelle, QStringLiteral("Quelle der Quoten"));
    ZugangSetzen(cbSchlussquoten, QStringLiteral("Schlussquoten statt der Quoten vor dem Spiel"));
    ZugangSetzen(CBLiga, QStringLiteral("Liga"));
    ZugangSetzen(EVon, QStringLiteral("Spiele vom"));
    ZugangSetzen(EBis, QStringLiteral("Spiele bis"));
    ZugangSetzen(TImportSpiele, QStringLiteral("Spiele der Datei"),
                 QStringLiteral("Leertaste wählt das Spiel der Zeile oder hebt die Wahl auf"));
    ZugangSetzen(cbAbZeile1, QStringLiteral("Ab Zeile 1 übernehmen"));
    ZugangSetzen(BUebernehmen, QStringLiteral("Gewählte Spiele ins Quotenblatt übernehmen"));
}

// The file's leagues and its first and last day.
void TFImport::ligenUndTageSetzen()
{
    CBLiga->addItem(QStringLiteral("alle"));
    CBLiga->addItems(datei.ligen());
    QDate erster, letzter;
    for (const Spiel &s : datei.spiele)
        if (s.datum.isValid()) {
            if (!erster.isValid() || s.datum < erster)
                erster = s.datum;
            if (!letzter.isValid() || s.datum > letzter)
                letzter = s.datum;
        }
    if (erster.isValid()) {
        for (QDateEdit *e : {EVon, EBis})
            e->setDateRange(erster, letzter);
        EVon->setDate(erster);
        EBis->setDate(letzter);
    } else {
        EVon->setEnabled(false);
        EBis->setEnabled(false);
    }
}

// A file with closing odds only (the files of further leagues) starts with
// them; one whose closing cells are all empty (the coming games) never does.
void TFImport::schlussquotenVorwaehlen()
{
    cbSchlussquoten->setEnabled(datei.hatSchlussquoten());
    bool vorher = false, schlussBrauchbar = false;
    for (const Quelle &q : datei.quellen)
        vorher = vorher || q.hatVorher();
    for (std::size_t i = 0; i < datei.spiele.size() && !schlussBrauchbar; ++i)
        for (std::size_t q = 0; q < datei.quellen.size() && !schlussBrauchbar; ++q)
            schlussBrauchbar =
                datei.quellen[q].hatSchluss() && datei.spiele[i].quotenVon(static_cast<int>(q), true).brauchbar();
    cbSchlussquoten->setChecked(schlussBrauchbar &&
                                (!vorher || Einstellungen::wert(SchluesselSchluss, false).toBool()));
}

// Every filter shows the table anew; the closing odds change the sources too.
void TFImport::verdrahten()
{
    connect(CBQuelle, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { Schutz([&] { tabelleFuellen(); }); });
    connect(CBLiga, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { Schutz([&] { tabelleFuellen(); }); });
    connect(EVon, &QDateEdit::dateChanged, this, [this] { Schutz([&] { tabelleFuellen(); }); });
    connect(EBis, &QDateEdit::dateChanged, this, [this] { Schutz([&] { tabelleFuellen(); }); });
    connect(cbSchlussquoten, &QCheckBox::toggled, this, [this] {
        Schutz([&] {
            quellenFuellen();
            tabelleFuellen();
        });
    });
    connect(cbAbZeile1, &QCheckBox::toggled, this, [this] { Schutz([&] { abZeile1Geaendert(); }); });
}

TFImport::~TFImport() = default;

int TFImport::quelle() const
{
    const QString code = CBQuelle->currentData().toString();
    return code.isEmpty() ? -1 : datei.quelleNach(code);
}

bool TFImport::schluss() const { return cbSchlussquoten->isChecked(); }

const Quoten *TFImport::quotenVon(const Spiel &s) const
{
    const int q = quelle();
    if (q < 0)
        return nullptr;
    return &s.quotenVon(q, schluss());
}

// The sources that have all three columns before the game, or at its close
// when the closing odds are chosen; the source chosen before stays chosen.
void TFImport::quellenFuellen()
{
    const QString vorher =
        CBQuelle->count() ? CBQuelle->currentData().toString() : Einstellungen::wert(SchluesselQuelle).toString();
    const QSignalBlocker sperre(CBQuelle);
    CBQuelle->clear();
    for (const Quelle &q : datei.quellen)
        if (schluss() ? q.hatSchluss() : q.hatVorher())
            CBQuelle->addItem(q.name, q.code);
    int i = CBQuelle->findData(vorher);
    if (i < 0) // by default Pinnacle's, else the average, else the first
        for (const char *code : {"PS", "P", "Avg", "BbAv"})
            if ((i = CBQuelle->findData(QLatin1String(code))) >= 0)
                break;
    CBQuelle->setCurrentIndex(std::max(i, 0));
}

void TFImport::tabelleFuellen()
{
    sichtbar.clear();
    const int liga = CBLiga->currentIndex();
    const QString ligaText = CBLiga->currentText();
    for (std::size_t i = 0; i < datei.spiele.size(); ++i) {
        const Spiel &s = datei.spiele[i];
        bool zeigen = liga <= 0 || s.liga == ligaText;
        if (s.datum.isValid() && EVon->isEnabled())
            zeigen = zeigen && s.datum >= EVon->date() && s.datum <= EBis->date();
        if (zeigen)
            sichtbar.push_back(static_cast<int>(i));
    }
    // Only what the table shows is ticked: a filtered-out or now unusable game loses its tick.
    std::vector<bool> bleibt(datei.spiele.size(), false);
    for (int i : sichtbar) {
        const Quoten *q = quotenVon(datei.spiele[static_cast<std::size_t>(i)]);
        bleibt[static_cast<std::size_t>(i)] = gewaehlt[static_cast<std::size_t>(i)] && q && q->brauchbar() &&
                                              datei.spiele[static_cast<std::size_t>(i)].datum.isValid();
    }
    gewaehlt = bleibt;
    static_cast<TImportModell *>(TImportSpiele->model())->neu(static_cast<int>(sichtbar.size()));
    zaehlerSetzen();
}

std::vector<int> TFImport::gewaehlteSpiele() const
{
    std::vector<int> g;
    for (int i : sichtbar)
        if (gewaehlt[static_cast<std::size_t>(i)])
            g.push_back(i);
    return g;
}

int TFImport::freieZeilen() const
{
    if (cbAbZeile1->isChecked())
        return AnzSpiele;
    int frei = 0;
    for (bool l : leer)
        frei += l ? 1 : 0;
    return frei;
}

void TFImport::abZeile1Geaendert()
{
    const int anzahl = static_cast<int>(gewaehlteSpiele().size());
    if (!cbAbZeile1->isChecked() && anzahl > freieZeilen()) {
        const QSignalBlocker sperre(cbAbZeile1);
        cbAbZeile1->setChecked(true);
        Dialoge::zeige(Dialoge::Typ::Information,
                       QStringLiteral("Es sind %1 Spiele gewählt, das Quotenblatt hat aber nur %2 freie Zeilen. "
                                      "Heben Sie erst die Wahl einiger Spiele auf.")
                           .arg(anzahl)
                           .arg(freieZeilen()));
    }
    zaehlerSetzen();
}

void TFImport::zaehlerSetzen()
{
    const int anzahl = static_cast<int>(gewaehlteSpiele().size());
    LGewaehlt->setText(QStringLiteral("%1 von %2 Spielen gewählt (höchstens %3)")
                           .arg(anzahl)
                           .arg(sichtbar.size())
                           .arg(std::min(AnzSpiele, freieZeilen())));
}

void TFImport::BUebernehmenClick()
{
    const std::vector<int> spiele = gewaehlteSpiele();
    if (spiele.empty()) {
        Dialoge::zeige(Dialoge::Typ::Information,
                       QStringLiteral("Es ist kein Spiel gewählt. Wählen Sie die Spiele in der ersten Spalte."));
        return;
    }
    std::vector<int> zeilen;
    for (int r = 0; r < AnzSpiele; ++r)
        if (cbAbZeile1->isChecked() || leer[static_cast<std::size_t>(r)])
            zeilen.push_back(r);
    if (spiele.size() > zeilen.size())
        return; // the ticks were refused before; nothing half-done
    ergebnis.clear();
    for (std::size_t k = 0; k < spiele.size(); ++k) {
        const Spiel &s = datei.spiele[static_cast<std::size_t>(spiele[k])];
        const Quoten *q = quotenVon(s);
        TImportZeile z;
        z.zeile = zeilen[k];
        for (int j = 0; j < 3; ++j)
            z.quoten[static_cast<std::size_t>(j)] = QuoteAlsText(q->q[static_cast<std::size_t>(j)].wert);
        z.bemerkung = Spielbeschreibung(s);
        ergebnis.push_back(z);
    }
    Einstellungen::setzen(SchluesselQuelle, CBQuelle->currentData().toString());
    if (cbSchlussquoten->isEnabled())
        Einstellungen::setzen(SchluesselSchluss, cbSchlussquoten->isChecked());
    accept();
}

void TFImport::BHilfeClick() { HilfeThema(IDH_SPIELE_IMPORTIEREN); }

void TFImport::done(int r)
{
    FensterplatzSichern(this);
    QDialog::done(r);
}

std::optional<std::vector<TImportZeile>> TFImport::Ausfuehren(const std::array<bool, AnzSpiele> &leer, QWidget *eltern)
{
    const QString pfad =
        DateiZumLesen(QStringLiteral("Spiele importieren"), QStringLiteral("Spieltabellen (CSV)|*.csv|Alle Dateien|*"),
                      Zuletzt::Spieltabelle, eltern);
    if (pfad.isEmpty())
        return std::nullopt;

    Leseergebnis gelesen;
    MitLesefortschritt(pfad, FortschrittAb, QStringLiteral("Spiele importieren"), eltern,
                       [&](const Weiterfrage &weiter) { gelesen = LeseSpieldateiAusDatei(pfad, weiter); });
    if (gelesen.abgebrochen)
        return std::nullopt;
    if (!gelesen.ok()) {
        Dialoge::zeige(Dialoge::Typ::Fehler, gelesen.fehler);
        return std::nullopt;
    }
    TFImport fenster(std::move(gelesen.datei), leer, eltern);
    if (fenster.exec() != QDialog::Accepted)
        return std::nullopt;
    return fenster.Ergebnis();
}
