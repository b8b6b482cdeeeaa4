#include "imports/spieldatei.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <string>

#include <QFile>
#include <QHash>
#include <QStringList>

#include "core/ausgaenge.h"
#include "files/ansi.h"

namespace Import {

namespace {

constexpr int GroessteSpalten = 4096; // a header wider than this is no game table
constexpr int LaengsterName = 100;    // team names and other texts are cut here
constexpr qint64 Schritt = qint64(1) << 20;

// The names the format's notes give the sources.
struct Name
{
    const char *code;
    const char *name;
};
constexpr Name Namen[] = {
    {"B365", "Bet365"},       {"BW", "Bet&Win"},
    {"IW", "Interwetten"},    {"PS", "Pinnacle"},
    {"P", "Pinnacle"},        {"WH", "William Hill"},
    {"VC", "VC Bet"},         {"1XB", "1xBet"},
    {"BF", "Betfair"},        {"BFE", "Betfair Exchange"},
    {"LB", "Ladbrokes"},      {"GB", "Gamebookers"},
    {"SJ", "Stan James"},     {"SB", "Sportingbet"},
    {"BS", "Blue Square"},    {"SO", "Sporting Odds"},
    {"SY", "Stanleybet"},     {"CL", "Coral"},
    {"BV", "BetVictor"},      {"BFD", "Betfred"},
    {"BMGM", "BetMGM"},       {"Max", "Höchstquote"},
    {"Avg", "Durchschnitt"},  {"BbMx", "Höchstquote"},
    {"BbAv", "Durchschnitt"},
};

bool IstGueltigesUtf8(const char *p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int folge;
        unsigned min;
        unsigned wert;
        if ((c & 0xE0) == 0xC0) {
            folge = 1, min = 0x80, wert = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            folge = 2, min = 0x800, wert = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            folge = 3, min = 0x10000, wert = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= folge)
            return false;
        for (int k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(p[i + k]);
            if ((f & 0xC0) != 0x80)
                return false;
            wert = (wert << 6) | (f & 0x3F);
        }
        if (wert < min || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF))
            return false;
        i += folge + 1;
    }
    return true;
}

// One field of a record: where it lies in the buffer, and for a quoted field
// with doubled quotes its unescaped bytes.
struct Feld
{
    qsizetype anfang = 0, laenge = 0;
    bool entkommen = false;
};

// Splits the file into records. Quoted fields may hold commas, quotes ("")
// and line breaks; an unclosed quote runs to the end of the file.
class Zerleger
{
public:
    Zerleger(const QByteArray &bytes, qsizetype anfang, char trenner)
        : d(bytes.constData()), n(bytes.size()), pos(anfang), trenner(trenner)
    {
    }

    bool amEnde() const { return pos >= n; }
    qsizetype position() const { return pos; }
    int zeile() const { return zeileNr; }

    // Reads one record into `felder` (at most `grenze` of them are kept; the
    // rest of the line is skipped). Returns the line it began on.
    int naechster(std::vector<Feld> &felder, std::vector<std::string> &entkommene, int grenze)
    {
        felder.clear();
        entkommene.clear();
        const int beginn = zeileNr;
        for (;;) {
            Feld f;
            if (pos < n && d[pos] == '"') {
                ++pos;
                f.anfang = pos;
                std::string text;
                bool verdoppelt = false;
                while (pos < n) {
                    if (d[pos] == '"') {
                        if (pos + 1 < n && d[pos + 1] == '"') {
                            if (!verdoppelt) {
                                text.assign(d + f.anfang, static_cast<std::size_t>(pos - f.anfang));
                                verdoppelt = true;
                            }
                            text.push_back('"');
                            pos += 2;
                            continue;
                        }
                        break;
                    }
                    if (d[pos] == '\n')
                        ++zeileNr;
                    if (verdoppelt)
                        text.push_back(d[pos]);
                    ++pos;
                }
                f.laenge = pos - f.anfang;
                if (pos < n)
                    ++pos; // closing quote
                // Anything after the closing quote up to the separator is dropped.
                while (pos < n && d[pos] != trenner && d[pos] != '\n' && d[pos] != '\r')
                    ++pos;
                if (verdoppelt && static_cast<int>(felder.size()) < grenze) {
                    f.entkommen = true;
                    f.anfang = static_cast<qsizetype>(entkommene.size());
                    entkommene.push_back(std::move(text));
                }
            } else {
                f.anfang = pos;
                while (pos < n && d[pos] != trenner && d[pos] != '\n' && d[pos] != '\r')
                    ++pos;
                f.laenge = pos - f.anfang;
            }
            if (static_cast<int>(felder.size()) < grenze)
                felder.push_back(f);
            if (pos >= n)
                return beginn;
            if (d[pos] == trenner) {
                ++pos;
                continue;
            }
            // CR LF, LF or a lone CR end the record.
            if (d[pos] == '\r')
                ++pos;
            if (pos < n && d[pos] == '\n')
                ++pos;
            ++zeileNr;
            return beginn;
        }
    }

    std::string_view bytes(const Feld &f, const std::vector<std::string> &entkommene) const
    {
        if (f.entkommen)
            return entkommene[static_cast<std::size_t>(f.anfang)];
        return {d + f.anfang, static_cast<std::size_t>(f.laenge)};
    }

private:
    const char *d;
    qsizetype n;
    qsizetype pos;
    char trenner;
    int zeileNr = 1;
};

// The separator of the cells: the comma of the published files, or the
// semicolon a spreadsheet set to German writes when it saves the file again;
// that one is chosen when the first line that is not empty has semicolons but
// no comma.
char Trenner(const QByteArray &bytes, qsizetype anfang)
{
    qsizetype i = anfang;
    while (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    bool semikolon = false;
    for (; i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r'; ++i) {
        if (bytes[i] == ',')
            return ',';
        semikolon = semikolon || bytes[i] == ';';
    }
    return semikolon ? ';' : ',';
}

std::string_view Getrimmt(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

Quote LeseQuote(std::string_view s)
{
    Quote q;
    s = Getrimmt(s);
    if (s.empty())
        return q; // Fehlt
    // from_chars would take "inf" and "nan"; odds begin with a digit.
    if (s.size() > 32 || !(s.front() >= '0' && s.front() <= '9')) {
        q.mangel = Mangel::KeineZahl;
        return q;
    }
    char puffer[33];
    for (std::size_t i = 0; i < s.size(); ++i)
        puffer[i] = s[i] == ',' ? '.' : s[i];
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(puffer, puffer + s.size(), wert, std::chars_format::fixed);
    if (fehler != std::errc() || ende != puffer + s.size() || !std::isfinite(wert)) {
        q.mangel = Mangel::KeineZahl;
        return q;
    }
    q.wert = static_cast<float>(wert);
    if (wert < 1.01)
        q.mangel = Mangel::ZuKlein;
    else if (wert > 1000)
        q.mangel = Mangel::ZuGross;
    else
        q.mangel = Mangel::Keiner;
    return q;
}

int LeseTore(std::string_view s)
{
    s = Getrimmt(s);
    int wert = -1;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (s.empty() || fehler != std::errc() || ende != s.data() + s.size() || wert < 0 || wert > 999)
        return -1;
    return wert;
}

QString AlsText(std::string_view s, bool ansi)
{
    s = Getrimmt(s);
    if (s.size() > LaengsterName * 4)
        s = s.substr(0, LaengsterName * 4);
    QString text = ansi ? VonAnsi(QByteArray(s.data(), static_cast<qsizetype>(s.size())))
                        : QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    // Control characters (a stray tab, a line break in quotes) become blanks.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    text = text.simplified();
    if (text.size() > LaengsterName)
        text.truncate(LaengsterName);
    return text;
}

bool BekannterCode(const QString &code)
{
    for (const Name &n : Namen)
        if (code == QLatin1String(n.code))
            return true;
    return false;
}

bool NurAsciiZeichen(const QString &code)
{
    bool nurZeichen = true;
    for (QChar c : code)
        nurZeichen = nurZeichen && c.isLetterOrNumber() && c.unicode() < 128;
    return nurZeichen;
}

// The columns `<code>H`, `<code>D` and `<code>A` into `ziel`; false when one is missing.
bool Dreier(const QHash<QString, int> &spalte, const QString &code, std::array<int, 3> &ziel)
{
    const auto h = spalte.constFind(code + QLatin1Char('H'));
    const auto d = spalte.constFind(code + QLatin1Char('D'));
    const auto a = spalte.constFind(code + QLatin1Char('A'));
    if (h == spalte.cend() || d == spalte.cend() || a == spalte.cend())
        return false;
    ziel = {{*h, *d, *a}};
    return true;
}

// The codes of all triples, in the order of the header.
std::vector<QString> DreierCodes(const QStringList &kopf, const QHash<QString, int> &spalte)
{
    std::vector<QString> codes;
    for (const QString &name : kopf) {
        if (name.size() < 2 || !name.endsWith(QLatin1Char('H')))
            continue;
        const QString code = name.chopped(1);
        std::array<int, 3> sp;
        if (!NurAsciiZeichen(code) || !Dreier(spalte, code, sp) || spalte.value(name) != sp[0])
            continue;
        codes.push_back(code);
    }
    return codes;
}

// A closing triple: a code ending in C whose stem is a source too.
bool IstSchluss(const QString &code, const std::vector<QString> &codes)
{
    const QString stamm = code.chopped(1);
    return code.endsWith(QLatin1Char('C')) && !stamm.isEmpty() &&
           (BekannterCode(stamm) || std::find(codes.begin(), codes.end(), stamm) != codes.end()) &&
           !BekannterCode(code);
}

// Sources from the header: every name `<code>H` with `<code>D` and `<code>A`
// beside it. `<code>C` is the closing triple of `<code>` when the file has
// that source or the code is one the format knows (a code may itself end in
// C, like "VC").
std::vector<Quelle> QuellenAusKopf(const QStringList &kopf, const QHash<QString, int> &spalte)
{
    std::vector<Quelle> quellen;
    auto finde = [&](const QString &code) -> Quelle & {
        for (Quelle &q : quellen)
            if (q.code == code)
                return q;
        Quelle q;
        q.code = code;
        q.name = QuellenName(code);
        quellen.push_back(q);
        return quellen.back();
    };
    const std::vector<QString> schlussKandidaten = DreierCodes(kopf, spalte);
    // First the triples before the game, in the order of the header ...
    std::vector<QString> vorher;
    for (const QString &code : schlussKandidaten)
        if (!IstSchluss(code, schlussKandidaten))
            vorher.push_back(code);
    for (const QString &code : vorher)
        Dreier(spalte, code, finde(code).spalten);
    // ... then the closing ones.
    for (const QString &code : schlussKandidaten) {
        if (std::find(vorher.begin(), vorher.end(), code) != vorher.end())
            continue;
        Dreier(spalte, code, finde(code.chopped(1)).schlussSpalten);
    }
    return quellen;
}

QString Fehlertext(const QString &was)
{
    return QStringLiteral("Die Datei ist keine Spieltabelle im CSV-Format: %1. Sie wird nicht übernommen.").arg(was);
}

// The records of the file with the fields of the last one.
struct Datensaetze
{
    Zerleger zerleger;
    std::vector<Feld> felder;
    std::vector<std::string> entkommene;

    int naechster(int grenze) { return zerleger.naechster(felder, entkommene, grenze); }
    // Field `i` of the record; empty where it has none.
    std::string_view feld(int i) const
    {
        if (i < 0 || i >= static_cast<int>(felder.size()))
            return {};
        return zerleger.bytes(felder[static_cast<std::size_t>(i)], entkommene);
    }
};

// The columns a game is read from; -1 where the file has none.
struct Spalten
{
    int heim = -1, gast = -1, datum = -1, liga = -1, zeit = -1;
    int toreHeim = -1, toreGast = -1, ergebnis = -1;
    // The odds columns in one flat list: per source before H D A, closing H D A.
    std::vector<int> quoten;
};

// Why the file is plainly no game table (empty, too large, binary, a web
// page); empty when it may be one.
QString Vorpruefung(const QByteArray &bytes, qsizetype anfang)
{
    if (bytes.isEmpty())
        return QStringLiteral("Die Datei ist leer. Sie wird nicht übernommen.");
    if (bytes.size() > GroessteDatei)
        return QStringLiteral("Die Datei ist größer als 512 MB und wird nicht gelesen.");
    const qsizetype probe = std::min<qsizetype>(bytes.size(), 65536);
    if (std::memchr(bytes.constData(), '\0', static_cast<std::size_t>(probe)) != nullptr)
        return Fehlertext(QStringLiteral("sie enthält Binärdaten statt Textzeilen"));
    qsizetype i = anfang;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i < bytes.size() && bytes[i] == '<')
        return Fehlertext(QStringLiteral("sie ist eine Webseite (HTML), keine Tabelle mit den Spalten "
                                         "„HomeTeam“ und „AwayTeam“"));
    return {};
}

// The header: the first record that is not empty. False when it is too wide.
bool LeseKopf(Datensaetze &saetze, bool ansi, QStringList &kopf)
{
    while (!saetze.zerleger.amEnde() && kopf.isEmpty()) {
        saetze.naechster(GroessteSpalten + 1);
        if (static_cast<int>(saetze.felder.size()) > GroessteSpalten)
            return false;
        bool leer = true;
        for (const Feld &f : saetze.felder)
            leer = leer && Getrimmt(saetze.zerleger.bytes(f, saetze.entkommene)).empty();
        if (leer)
            continue;
        for (const Feld &f : saetze.felder)
            kopf.append(AlsText(saetze.zerleger.bytes(f, saetze.entkommene), ansi));
    }
    return true;
}

// Each name of the header with its first column.
QHash<QString, int> SpaltenNachName(const QStringList &kopf)
{
    QHash<QString, int> spalte;
    for (int i = 0; i < kopf.size(); ++i)
        if (!kopf[i].isEmpty() && !spalte.contains(kopf[i]))
            spalte.insert(kopf[i], i);
    return spalte;
}

// The columns of a game but its odds into `sp`; the error when the teams or
// the date have none.
QString SpaltenFinden(const QHash<QString, int> &spalte, Spalten &sp)
{
    // The column by its name of today's files, else by an older one (or
    // that of the files of further leagues, which name country and league).
    auto eine = [&](const char *neu, const char *alt, const char *weitere = nullptr) {
        for (const char *name : {neu, alt, weitere})
            if (name && spalte.contains(QLatin1String(name)))
                return spalte.value(QLatin1String(name));
        return -1;
    };
    sp.heim = eine("HomeTeam", "HT", "Home");
    sp.gast = eine("AwayTeam", "AT", "Away");
    sp.datum = eine("Date", nullptr);
    if (sp.heim < 0 && sp.gast < 0)
        return Fehlertext(QStringLiteral("ihr fehlen die Spalten „HomeTeam“ und „AwayTeam“ (oder „HT“ und „AT“)"));
    if (sp.heim < 0)
        return Fehlertext(QStringLiteral("ihr fehlt die Spalte „HomeTeam“ (oder „HT“)"));
    if (sp.gast < 0)
        return Fehlertext(QStringLiteral("ihr fehlt die Spalte „AwayTeam“ (oder „AT“)"));
    if (sp.datum < 0)
        return Fehlertext(QStringLiteral("ihr fehlt die Spalte „Date“"));
    sp.liga = eine("Div", nullptr, "League");
    sp.zeit = eine("Time", nullptr);
    sp.toreHeim = eine("FTHG", "HG");
    sp.toreGast = eine("FTAG", "AG");
    sp.ergebnis = eine("FTR", "Res");
    return {};
}

std::vector<int> QuotenSpalten(const std::vector<Quelle> &quellen)
{
    std::vector<int> spalten;
    for (const Quelle &q : quellen) {
        for (int s : q.spalten)
            spalten.push_back(s);
        for (int s : q.schlussSpalten)
            spalten.push_back(s);
    }
    return spalten;
}

// The last record as a game; without teams for an empty line, or one of
// commas only.
Spiel SpielAus(const Datensaetze &saetze, const Spalten &sp, bool ansi)
{
    Spiel spiel;
    spiel.heim = AlsText(saetze.feld(sp.heim), ansi);
    spiel.gast = AlsText(saetze.feld(sp.gast), ansi);
    if (spiel.heim.isEmpty() || spiel.gast.isEmpty())
        return spiel;
    spiel.liga = AlsText(saetze.feld(sp.liga), ansi).left(20);
    spiel.datum = LeseDatum(AlsText(saetze.feld(sp.datum), ansi));
    spiel.zeit = AlsText(saetze.feld(sp.zeit), ansi).left(10);
    spiel.toreHeim = LeseTore(saetze.feld(sp.toreHeim));
    spiel.toreGast = LeseTore(saetze.feld(sp.toreGast));
    const std::string_view r = Getrimmt(saetze.feld(sp.ergebnis));
    if (r.size() == 1 && (r[0] == 'H' || r[0] == 'D' || r[0] == 'A'))
        spiel.ergebnis = r[0];
    spiel.quoten.resize(sp.quoten.size() / 3);
    for (std::size_t i = 0; i < sp.quoten.size(); ++i)
        if (sp.quoten[i] >= 0)
            spiel.quoten[i / 3].q[i % 3] = LeseQuote(saetze.feld(sp.quoten[i]));
    return spiel;
}

// The games after the header into `datei`, asking `fortschritt` now and then
// with the bytes done of `gesamt`. False when it cancelled.
bool LeseSpiele(Datensaetze &saetze, const Spalten &sp, int breite, const Fortschritt &fortschritt, qint64 gesamt,
                Spieldatei &datei)
{
    qint64 naechsteMeldung = 0;
    while (!saetze.zerleger.amEnde()) {
        if (fortschritt && saetze.zerleger.position() >= naechsteMeldung) {
            if (!fortschritt(saetze.zerleger.position(), gesamt))
                return false;
            naechsteMeldung = saetze.zerleger.position() + Schritt / 4;
        }
        const int zeile = saetze.naechster(breite);
        Spiel spiel = SpielAus(saetze, sp, datei.ansi);
        if (spiel.heim.isEmpty() || spiel.gast.isEmpty())
            continue; // an empty line, or one of commas only
        spiel.zeile = zeile;
        datei.spiele.push_back(std::move(spiel));
    }
    return true;
}

} // namespace

QString Quoten::grund() const
{
    for (int i = 0; i < 3; ++i) {
        const QString ausgang = TippText(i);
        switch (q[static_cast<std::size_t>(i)].mangel) {
        case Mangel::Keiner:
            break;
        case Mangel::Fehlt:
            return QStringLiteral("Quote für „%1“ fehlt").arg(ausgang);
        case Mangel::KeineZahl:
            return QStringLiteral("Quote für „%1“ ist keine Zahl").arg(ausgang);
        case Mangel::ZuKlein:
            return QStringLiteral("Quote für „%1“ liegt unter 1,01").arg(ausgang);
        case Mangel::ZuGross:
            return QStringLiteral("Quote für „%1“ liegt über 1000").arg(ausgang);
        }
    }
    return {};
}

int Spieldatei::quelleNach(const QString &code) const
{
    for (std::size_t i = 0; i < quellen.size(); ++i)
        if (quellen[i].code.compare(code, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool Spieldatei::hatSchlussquoten() const
{
    for (const Quelle &q : quellen)
        if (q.hatSchluss())
            return true;
    return false;
}

QStringList Spieldatei::ligen() const
{
    QStringList ergebnis;
    for (const Spiel &s : spiele)
        if (!s.liga.isEmpty() && !ergebnis.contains(s.liga))
            ergebnis.append(s.liga);
    return ergebnis;
}

QString QuellenName(const QString &code)
{
    for (const Name &n : Namen)
        if (code == QLatin1String(n.code))
            return code + QStringLiteral(" – ") + QString::fromUtf8(n.name);
    return code;
}

QDate LeseDatum(QStringView text)
{
    const QStringView t = text.trimmed();
    // dd/mm/yy as published, dd.mm.yyyy as a spreadsheet set to German saves it.
    const auto teile = t.split(t.contains(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char('/'));
    if (teile.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int tag = teile[0].toInt(&ok1);
    const int monat = teile[1].toInt(&ok2);
    int jahr = teile[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || teile[0].size() > 2 || teile[1].size() > 2)
        return {};
    if (teile[2].size() == 2)
        jahr += jahr < 70 ? 2000 : 1900;
    else if (teile[2].size() != 4)
        return {};
    return QDate(jahr, monat, tag); // invalid for 31/02 and the like
}

QString QuoteAlsText(float wert)
{
    char puffer[64];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    if (fehler != std::errc())
        return {};
    std::string text(puffer, ende);
    if (text.size() > 5) {
        // More decimals than the field takes: round the value the file wrote.
        double genau = 0;
        std::from_chars(text.data(), text.data() + text.size(), genau);
        const std::size_t punkt = text.find('.');
        const int vorn = static_cast<int>(punkt == std::string::npos ? text.size() : punkt);
        const int stellen = std::max(0, 5 - vorn - 1);
        const double faktor = std::pow(10.0, stellen);
        genau = std::round(genau * faktor) / faktor;
        auto [e2, f2] = std::to_chars(puffer, puffer + sizeof puffer, genau, std::chars_format::fixed, stellen);
        if (f2 != std::errc())
            return {};
        text.assign(puffer, e2);
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
    }
    QString ergebnis = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    ergebnis.replace(QLatin1Char('.'), QLatin1Char(','));
    return ergebnis;
}

Leseergebnis LeseSpieldatei(const QByteArray &bytes, const Fortschritt &fortschritt)
{
    Leseergebnis ergebnis;
    auto fehler = [&](const QString &text) {
        Leseergebnis e;
        e.fehler = text;
        return e;
    };
    const qsizetype anfang = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QString vorab = Vorpruefung(bytes, anfang);
    if (!vorab.isEmpty())
        return fehler(vorab);
    Spieldatei &datei = ergebnis.datei;
    datei.ansi = !IstGueltigesUtf8(bytes.constData() + anfang, bytes.size() - anfang);

    Datensaetze saetze{Zerleger(bytes, anfang, Trenner(bytes, anfang)), {}, {}};
    saetze.felder.reserve(256);
    QStringList kopf;
    if (!LeseKopf(saetze, datei.ansi, kopf))
        return fehler(Fehlertext(QStringLiteral("ihre Kopfzeile hat mehr als %1 Spalten").arg(GroessteSpalten)));
    const QHash<QString, int> spalte = SpaltenNachName(kopf);
    Spalten sp;
    const QString fehlt = SpaltenFinden(spalte, sp);
    if (!fehlt.isEmpty())
        return fehler(fehlt);
    datei.hatZeit = sp.zeit >= 0;
    datei.hatErgebnisse = sp.ergebnis >= 0;
    datei.quellen = QuellenAusKopf(kopf, spalte);
    sp.quoten = QuotenSpalten(datei.quellen);

    if (!LeseSpiele(saetze, sp, static_cast<int>(kopf.size()), fortschritt, bytes.size(), datei)) {
        Leseergebnis abbruch;
        abbruch.abgebrochen = true;
        return abbruch;
    }
    if (datei.spiele.empty())
        return fehler(QStringLiteral("Die Datei enthält keine Spiele, nur ihre Kopfzeile. Sie wird nicht übernommen."));
    if (fortschritt)
        fortschritt(bytes.size(), bytes.size());
    return ergebnis;
}

Leseergebnis LeseSpieldateiAusDatei(const QString &pfad, const Fortschritt &fortschritt)
{
    Leseergebnis ergebnis;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        ergebnis.fehler = QStringLiteral("Die Datei „%1“ lässt sich nicht öffnen: %2").arg(pfad, datei.errorString());
        return ergebnis;
    }
    const qint64 groesse = datei.size();
    if (groesse > GroessteDatei) {
        ergebnis.fehler = QStringLiteral("Die Datei ist größer als 512 MB und wird nicht gelesen.");
        return ergebnis;
    }
    // The reading is the first half of the progress, the table the second.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(groesse));
    while (!datei.atEnd()) {
        if (fortschritt && !fortschritt(bytes.size(), 2 * groesse)) {
            ergebnis.abgebrochen = true;
            return ergebnis;
        }
        const QByteArray stueck = datei.read(Schritt);
        if (stueck.isEmpty()) {
            if (datei.error() != QFileDevice::NoError) {
                ergebnis.fehler =
                    QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2").arg(pfad, datei.errorString());
                return ergebnis;
            }
            break;
        }
        bytes.append(stueck);
        if (bytes.size() > GroessteDatei) {
            ergebnis.fehler = QStringLiteral("Die Datei ist größer als 512 MB und wird nicht gelesen.");
            return ergebnis;
        }
    }
    Fortschritt zweiteHaelfte;
    if (fortschritt)
        zweiteHaelfte = [&](qint64 erledigt, qint64 gesamt) {
            return fortschritt(bytes.size() + erledigt, bytes.size() + gesamt);
        };
    return LeseSpieldatei(bytes, zweiteHaelfte);
}

} // namespace Import
