/*
 * Keeps the bets in a SQLite file that is opened at first use. Changes run through one path: open,
 * back up once a day, then a transaction that writes the bets, their games and settled figures and
 * empties the cache of evaluations. Lists and evaluations read the settled columns instead of
 * settling again. After a commit the change is remembered, so that one step can be undone. A file
 * found damaged sets a flag that blocks further writes until a backup is restored. Kept queries
 * must be dropped before their connection is removed.
 */
#include "journal/logic/wettbuch.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include "core/fehler.h"
#include "core/ordner.h"
#include "files/satzdatei.h"
#include "journal/logic/wettcsv.h"

namespace {

// "SVXW": marks a journal among SQLite files.
constexpr int AnwendungsKennung = 0x53565857;
// The fixed width with the largest unit first makes text order the same as time order. The index,
// ORDER BY zeit and the comparisons in wo() rely on that, and zeitAus accepts exactly this shape.
const QString Zeitformat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Local times made from date and time without asking the C library for the
// zone of each one (every such call reads the zone file's state again, which
// for 100,000 bets costs more than reading them): the offset from UTC is
// found once per day, and used for any time of a day whose offset doesn't
// change; on the two days of a year when it does, each time is made alone.
class TOrtszeiten
{
public:
    QDateTime zeit(const QDate &tag, const QTime &uhr)
    {
        // A day seen for the first time gets an empty entry, which is filled only if midnight and
        // the last second share an offset. On a Berlin day in March when the clocks change, these
        // are 3600 and 7200, so the entry stays empty and each time is made with the zone. On an
        // ordinary winter day both are 3600, and that value serves the whole day.
        const auto [it, neu] = m_versatz.try_emplace(tag.toJulianDay());
        if (neu) {
            const int frueh = QDateTime(tag, QTime(0, 0)).offsetFromUtc();
            const int spaet = QDateTime(tag, QTime(23, 59, 59)).offsetFromUtc();
            if (frueh == spaet)
                it->second = frueh;
        }
        return it->second ? QDateTime(tag, uhr, Qt::OffsetFromUTC, *it->second) : QDateTime(tag, uhr);
    }

private:
    std::unordered_map<qint64, std::optional<int>> m_versatz;
};

// The time of a bet as stored ("2026-03-14T15:30:00", local time), read
// without QDateTime's format parser, which costs more than the rest of a row;
// invalid for any other text. With `ortszeiten`, made through them.
QDateTime zeitAus(const QString &text, TOrtszeiten *ortszeiten = nullptr)
{
    // The length is tested first, so the fixed positions below are within the text.
    if (text.size() != 19 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-') ||
        text.at(10) != QLatin1Char('T') || text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':'))
        return {};
    bool gut = true;
    // Builds a number digit by digit, "2026" as 2, 20, 202, 2026. A character that is no digit
    // only clears the flag; the number is then nonsense, which is why the flag is looked at before
    // the date and time are used.
    auto zahl = [&](int ab, int n) {
        int w = 0;
        for (int i = ab; i < ab + n; ++i) {
            const char16_t c = text.at(i).unicode();
            gut = gut && c >= u'0' && c <= u'9';
            w = w * 10 + (c - u'0');
        }
        return w;
    };
    const QDate tag(zahl(0, 4), zahl(5, 2), zahl(8, 2));
    const QTime uhr(zahl(11, 2), zahl(14, 2), zahl(17, 2));
    if (!gut || !tag.isValid() || !uhr.isValid())
        return {};
    return ortszeiten ? ortszeiten->zeit(tag, uhr) : QDateTime(tag, uhr);
}

// The tables version 2 added, made the same way in a new journal and by the
// migration from version 1.
constexpr const char *PlanerTabelle = "CREATE TABLE planer ("
                                      " wette INTEGER NOT NULL REFERENCES wetten (nr) ON DELETE CASCADE,"
                                      " ausgang INTEGER NOT NULL CHECK (ausgang BETWEEN 0 AND 2),"
                                      " einsatz_cent INTEGER NOT NULL,"
                                      " quote_text TEXT NOT NULL,"
                                      " quote REAL NOT NULL,"
                                      " PRIMARY KEY (wette, ausgang))";
// The name as primary key is what the ON CONFLICT clause in buchmacherMerken needs to overwrite an
// entry instead of failing.
constexpr const char *BuchmacherTabelle =
    "CREATE TABLE buchmacher (name TEXT PRIMARY KEY, steuer_profil TEXT NOT NULL, steuer_satz INTEGER NOT NULL)";
// One row per key from filterSchluessel, holding the bytes from auswertungDaten. The rows are a
// cache: transaktion deletes them with each change, and auswerten makes them again.
constexpr const char *AuswertungTabelle = "CREATE TABLE auswertung (filter TEXT PRIMARY KEY, daten BLOB NOT NULL)";

// The current schema. Version 1 had no closing odds, no cash-outs, no
// planner bets, no bookmakers' table and none of the settled columns.
const char *const Schema[] = {
    "CREATE TABLE wetten ("
    " nr INTEGER PRIMARY KEY,"
    " id TEXT NOT NULL UNIQUE,"
    " zeit TEXT NOT NULL,"
    " art INTEGER NOT NULL CHECK (art BETWEEN 0 AND 3),"
    " buchmacher TEXT NOT NULL,"
    " einsatz_cent INTEGER NOT NULL,"
    " steuer_profil TEXT NOT NULL,"
    " steuer_satz INTEGER NOT NULL,"
    " notiz TEXT NOT NULL,"
    " systeme INTEGER NOT NULL DEFAULT 0,"
    " reiheneinsatz_cent INTEGER NOT NULL DEFAULT 0,"
    " ausgezahlt_cent INTEGER,"
    " zustand INTEGER NOT NULL DEFAULT 0,"
    " bezahlt_cent INTEGER NOT NULL DEFAULT 0,"
    " auszahlung_cent INTEGER NOT NULL DEFAULT 0,"
    " hoechstens_cent INTEGER NOT NULL DEFAULT 0,"
    " quote REAL NOT NULL DEFAULT 0,"
    " clv REAL,"
    " spiele_text TEXT NOT NULL DEFAULT '',"
    " quote_oder_system TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX wetten_zeit ON wetten (zeit, nr)",
    "CREATE TABLE spiele ("
    " wette INTEGER NOT NULL REFERENCES wetten (nr) ON DELETE CASCADE,"
    " pos INTEGER NOT NULL,"
    " text TEXT NOT NULL,"
    " tipp INTEGER NOT NULL,"
    " quote_text TEXT NOT NULL,"
    " quote REAL NOT NULL,"
    " bank INTEGER NOT NULL,"
    " ergebnis INTEGER NOT NULL,"
    " schlussquote_text TEXT NOT NULL DEFAULT '',"
    " schlussquote REAL NOT NULL DEFAULT 0,"
    " PRIMARY KEY (wette, pos))",
    PlanerTabelle,
    BuchmacherTabelle,
    AuswertungTabelle,
};

// From version 1 to 2.
const char *const Migration2[] = {
    "ALTER TABLE wetten ADD COLUMN systeme INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN reiheneinsatz_cent INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN ausgezahlt_cent INTEGER",
    "ALTER TABLE wetten ADD COLUMN zustand INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN bezahlt_cent INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN auszahlung_cent INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN hoechstens_cent INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN quote REAL NOT NULL DEFAULT 0",
    "ALTER TABLE wetten ADD COLUMN clv REAL",
    "ALTER TABLE wetten ADD COLUMN spiele_text TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE wetten ADD COLUMN quote_oder_system TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE spiele ADD COLUMN schlussquote_text TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE spiele ADD COLUMN schlussquote REAL NOT NULL DEFAULT 0",
    "CREATE INDEX wetten_zeit ON wetten (zeit, nr)",
    PlanerTabelle,
    BuchmacherTabelle,
    AuswertungTabelle,
};

// The columns each version's tables must have, read without a row.
const char *const SchemaProbe1[] = {
    "SELECT nr, id, zeit, art, buchmacher, einsatz_cent, steuer_profil, steuer_satz, notiz FROM wetten LIMIT 0",
    "SELECT wette, pos, text, tipp, quote_text, quote, bank, ergebnis FROM spiele LIMIT 0",
    nullptr,
    nullptr,
    nullptr,
    nullptr};
// Both probe lists must have the same length, with nullptr filling the shorter one: schemaPruefen
// chooses between them with ?: inside a range-based for, which needs two arrays of one type. The
// first nullptr ends the probing.
const char *const SchemaProbe2[] = {
    "SELECT nr, id, zeit, art, buchmacher, einsatz_cent, steuer_profil, steuer_satz, notiz, systeme, "
    "reiheneinsatz_cent, ausgezahlt_cent, zustand, bezahlt_cent, auszahlung_cent, hoechstens_cent, quote, clv, "
    "spiele_text, quote_oder_system FROM wetten LIMIT 0",
    "SELECT wette, pos, text, tipp, quote_text, quote, bank, ergebnis, schlussquote_text, schlussquote FROM spiele "
    "LIMIT 0",
    "SELECT wette, ausgang, einsatz_cent, quote_text, quote FROM planer LIMIT 0",
    "SELECT name, steuer_profil, steuer_satz FROM buchmacher LIMIT 0",
    "SELECT filter, daten FROM auswertung LIMIT 0",
    nullptr};

// wetteAus reads these columns by position, from 0 for nr to 11 for ausgezahlt_cent. Reordering
// them here without changing the numbers there would put values into the wrong fields.
const char *const WettSpalten = "nr, id, zeit, art, buchmacher, einsatz_cent, steuer_profil, steuer_satz, notiz, "
                                "systeme, reiheneinsatz_cent, ausgezahlt_cent";

QString keinWettbuch(const QString &pfad, const QString &warum)
{
    return QStringLiteral("Die Datei „%1“ ist kein Wettbuch von Sorvenix oder beschädigt (%2). Sie bleibt, wie sie "
                          "ist.")
        .arg(QDir::toNativeSeparators(pfad), warum);
}

// SQLite's primary result code: Qt's driver reports the extended codes
// (SQLITE_IOERR_WRITE is 778, SQLITE_IOERR_FSYNC 1034), whose low byte is the
// primary one.
int sqlCode(const QSqlError &e)
{
    bool gut = false;
    const int nr = e.nativeErrorCode().toInt(&gut);
    // 778 & 0xFF is 10, so a failed write meets the same case as a plain I/O error. An error
    // without a number gives -1, which matches no case in sqlGrund and so ends in the driver's own
    // text.
    return gut ? nr & 0xFF : -1;
}

QString sqlGrund(const QSqlError &e)
{
    switch (sqlCode(e)) {
    case 13: // SQLITE_FULL
        return QStringLiteral("Die Platte ist voll");
    case 10: // SQLITE_IOERR
        return QStringLiteral("Schreib- oder Lesefehler der Platte");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("Die Datei ist beschädigt");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt");
    case 8:  // SQLITE_READONLY
    case 23: // SQLITE_AUTH
        return QStringLiteral("Die Datei darf nicht geschrieben werden");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("Die Datei lässt sich nicht öffnen");
    default:
        break;
    }
    const QString text = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    return text.isEmpty() ? QStringLiteral("unbekannter Fehler") : text;
}

// Just these two codes condemn the file. A full disk or a lock held by another program passes, so
// such errors are reported without blocking later writes.
bool beschaedigt(const QSqlError &e)
{
    const int nr = sqlCode(e);
    return nr == 11 || nr == 26;
}

QString filterSchluessel(const TFilter &f, const QDate &heute)
{
    // The key holds the days the period stands for, not the period itself, so the same choice gets
    // a new key once the days move on. The kind goes through SichtbareArt as in wo(), so filters
    // that pick the same kinds share an entry. Without valid days, kind or bookmaker the key is
    // "||-1|". The bookmaker's free text stands last, where a "|" in it can't be mistaken for a
    // separator before another field.
    const auto [von, bis] = ZeitraumTage(f.zeitraum, heute);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate))
        .arg(f.art ? static_cast<int>(SichtbareArt(*f.art)) : -1)
        .arg(f.buchmacher);
}

QByteArray auswertungDaten(const TAuswertung &a)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    // The stream format is fixed, so the bytes don't change their layout with the Qt version in
    // use.
    s.setVersion(QDataStream::Qt_6_0);
    const TKennzahlen &k = a.kennzahlen;
    // Writes a number even when there is none, so the fields after it stay at the same place; the
    // flag in front tells whether the number counts.
    auto opt = [&s](const std::optional<double> &o) { s << bool(o) << (o ? *o : 0.0); };
    // The leading 2 is the version of this layout. kennzahlenAus and auswertungAus read the fields
    // in the very same order, so a change here needs the same change there and a new number in
    // both places.
    s << quint32(2) << qint32(k.wetten) << qint32(k.abgerechnet) << qint32(k.treffer) << qint64(k.summeEinsatz)
      << qint64(k.summeAuszahlung) << qint64(k.gewinn);
    opt(k.roi);
    opt(k.trefferquote);
    opt(k.durchschnittsquote);
    s << qint32(k.verlustserie) << qint64(k.drawdown) << qint64(k.offen) << qint32(k.offeneWetten);
    opt(k.clv);
    s << quint32(a.verlauf.size());
    for (const TVerlaufPunkt &p : a.verlauf)
        s << p.zeit.toMSecsSinceEpoch() << qint32(p.zeit.offsetFromUtc()) << qint64(p.kumuliert);
    s << quint32(a.monate.size());
    for (const TMonatsGewinn &m : a.monate)
        s << qint32(m.jahr) << qint32(m.monat) << qint64(m.gewinn);
    return b;
}

// The key figures at the start of the cached bytes; false when they are of
// another version.
bool kennzahlenAus(QDataStream &s, TKennzahlen &k)
{
    // Takes the flag and the number from the stream in either case, matching how they were
    // written; skipping the number would shift everything behind it.
    auto opt = [&s](std::optional<double> &o) {
        bool da = false;
        double w = 0;
        s >> da >> w;
        o = da ? std::optional<double>(w) : std::nullopt;
    };
    quint32 version = 0;
    qint32 wetten = 0, abgerechnet = 0, treffer = 0, serie = 0, offeneWetten = 0;
    qint64 einsatz = 0, auszahlung = 0, gewinn = 0, drawdown = 0, offen = 0;
    s >> version >> wetten >> abgerechnet >> treffer >> einsatz >> auszahlung >> gewinn;
    // Other layouts are turned away before the rest is read. The caller treats them like a missing
    // entry, and auswerten computes the figures anew and overwrites the row. Whether the stream
    // ran short is not tested here but in auswertungAus.
    if (version != 2)
        return false;
    opt(k.roi);
    opt(k.trefferquote);
    opt(k.durchschnittsquote);
    s >> serie >> drawdown >> offen >> offeneWetten;
    opt(k.clv);
    k.wetten = wetten;
    k.abgerechnet = abgerechnet;
    k.treffer = treffer;
    k.summeEinsatz = einsatz;
    k.summeAuszahlung = auszahlung;
    k.gewinn = gewinn;
    k.verlustserie = serie;
    k.drawdown = drawdown;
    k.offen = offen;
    k.offeneWetten = offeneWetten;
    return true;
}

// The cached figures; nullopt when the bytes are not what auswertungDaten
// wrote (the file is read as hostile).
std::optional<TAuswertung> auswertungAus(const QByteArray &b, qint64 hoechstensWetten)
{
    QDataStream s(b);
    s.setVersion(QDataStream::Qt_6_0);
    TAuswertung a;
    if (!kennzahlenAus(s, a.kennzahlen))
        return std::nullopt;
    const qint32 wetten = a.kennzahlen.wetten;
    quint32 n = 0;
    s >> n;
    // The count comes from the file and is tested before memory is reserved for it. There can't be
    // more points than bets, and the highest entry number stands in for the number of bets: with
    // 50 as the highest, a count of 51 is refused.
    if (s.status() != QDataStream::Ok || n > std::min<quint64>(hoechstensWetten, MaxVerlaufPunkte) || wetten < 0 ||
        wetten > hoechstensWetten)
        return std::nullopt;
    a.verlauf.reserve(n);
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        qint64 ms = 0, kum = 0;
        qint32 versatz = 0;
        s >> ms >> versatz >> kum;
        // An offset outside 18 hours either way rejects the whole entry before a time is made from
        // it.
        if (versatz < -18 * 3600 || versatz > 18 * 3600)
            return std::nullopt;
        // The offset kept with each point spares a lookup of the zone per point.
        a.verlauf.push_back({QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, versatz), kum});
    }
    s >> n;
    // Nothing is reserved for the months, and the loop stops at the first failed read, so a count
    // that passes this test but exceeds the bytes present costs little.
    if (s.status() != QDataStream::Ok || n > static_cast<quint64>(hoechstensWetten) + 1200)
        return std::nullopt;
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        qint32 j = 0, m = 0;
        qint64 g = 0;
        s >> j >> m >> g;
        a.monate.push_back({j, m, g});
    }
    // Bytes left over are as wrong as bytes missing. A last element read only in part was still
    // added to the list, but it goes no further, since the whole result is dropped here.
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return std::nullopt;
    return a;
}

// The change that undo takes back.
struct TRueckgaengig
{
    // Holds a single step: each recorded change replaces the one before. It is set after the
    // commit, so a change that failed leaves the earlier step in place.
    enum Art { Nichts, Eingetragen, Geaendert, Geloescht, Importiert } art = Nichts;
    std::vector<TWette> wetten;  // Geaendert: the bets before; Geloescht: the bet
    std::vector<qint64> nummern; // Geloescht: its entry number
    QStringList ids;             // Eingetragen, Importiert: what was added
};

// Creates the file of a new journal, readable by its owner alone.
void wettbuchAnlegen(const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    // The mode is given at creation, so there is no moment when others could read the file. O_EXCL
    // makes the call fail if the file exists; that is no error here, as another process may have
    // created it since oeffnen looked.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
        throw EFehler(QStringLiteral("Das Wettbuch „%1“ konnte nicht angelegt werden: %2.")
                          .arg(QDir::toNativeSeparators(pfad), Fehlertext::ausErrno(errno)));
    if (fd >= 0)
        ::close(fd);
}

void dateikopfPruefen(const QString &pfad)
{
    // The header alone tells a file that is no SQLite database, or one cut
    // short, before SQLite touches it.
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw EFehler(QStringLiteral("Das Wettbuch „%1“ lässt sich nicht lesen: %2.")
                          .arg(QDir::toNativeSeparators(pfad), f.errorString()));
    const QByteArray kopf = f.read(100);
    // The literal includes its closing NUL, so 16 bytes are compared. The length test comes first
    // because be() below reads up to byte 95 without a check of its own.
    if (kopf.size() < 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw EFehler(keinWettbuch(pfad, QStringLiteral("keine SQLite-Datenbank")));
    // Numbers in the header have their highest byte first: the bytes 0x10 and 0x00 give 16 * 256 =
    // 4096.
    auto be = [&kopf](int ab, int n) {
        quint64 w = 0;
        for (int i = 0; i < n; ++i)
            w = (w << 8) | static_cast<quint8>(kopf[ab + i]);
        return w;
    };
    quint64 seite = be(16, 2);
    // A page of 65536 bytes doesn't fit into two bytes, so the format writes it as 1.
    if (seite == 1)
        seite = 65536;
    const quint64 seiten = be(28, 4);
    // A power of two has one bit set, so ANDing it with the number below gives zero: 4096 & 4095
    // is 0, while 5000 & 4999 is not.
    if (seite < 512 || (seite & (seite - 1)) != 0)
        throw EFehler(keinWettbuch(pfad, QStringLiteral("ungültiger Dateikopf")));
    // A file shorter than its header says is cut short, unless its
    // write-ahead log still holds the pages a checkpoint didn't get to
    // write (a full disk while the journal was closed).
    const QFileInfo log(pfad + QStringLiteral("-wal"));
    // The page count is used only if the two counters at 24 and 92 agree; otherwise an older
    // writer may have left it out of date. With 10 pages of 4096 bytes, a file under 40960 bytes
    // is refused.
    if (!(log.exists() && log.size() > 0) && be(92, 4) == be(24, 4) && seiten * seite > static_cast<quint64>(f.size()))
        throw EFehler(keinWettbuch(pfad, QStringLiteral("die Datei ist abgeschnitten")));
}

} // namespace

struct TWettbuch::Impl
{
    QString pfad;
    // Name of the Qt connection, new with each opening. Queries fetch the connection by this name
    // through db().
    QString verbindung;
    // An invalid date means the day of the system clock, see tag(). Filters, cache keys and the
    // names of backups follow it.
    QDate heute;
    bool offen = false;
    // Set by fehler() and ungueltig(). While the journal is open, reads still go on and
    // transaktion refuses; once closed, oeffnen refuses too. Cleared only in wiederherstellen.
    bool kaputt = false; // a damaged file was met: no more writes
    QString kaputtGrund;
    TRueckgaengig rueck;

    // The false keeps Qt from opening the connection as a side effect. The handle is fetched anew
    // each time rather than stored, because a stored one would still be in use when the connection
    // is removed.
    QSqlDatabase db() const { return QSqlDatabase::database(verbindung, false); }
    QString sicherungsOrdner() const { return QFileInfo(pfad).absolutePath() + QStringLiteral("/Sicherungen"); }
    QDate tag() const { return heute.isValid() ? heute : QDate::currentDate(); }

    // Turns an SQL error into an exception and never returns. Damage also sets the flag and
    // replaces the caller's text by the reason, which later attempts repeat.
    [[noreturn]] void fehler(const QString &was, const QSqlError &e)
    {
        if (beschaedigt(e)) {
            kaputt = true;
            kaputtGrund = keinWettbuch(pfad, sqlGrund(e));
            throw EFehler(kaputtGrund);
        }
        throw EFehler(QStringLiteral("%1: %2.").arg(was, sqlGrund(e)));
    }

    // Qt binds a null QString as NULL: an empty text is stored as ''.
    static QVariant gebunden(const QVariant &w)
    {
        // Only a null text is replaced. Null values of other types pass unchanged, which is how
        // einfuegen stores "no cash-out" and lets SQLite choose an entry number.
        return w.metaType() == QMetaType::fromType<QString>() && w.toString().isNull() ? QVariant(QStringLiteral(""))
                                                                                       : w;
    }

    // A row holds values this program never writes: the file is taken for
    // damaged, and nothing more is written to it.
    [[noreturn]] void ungueltig()
    {
        kaputt = true;
        kaputtGrund = keinWettbuch(pfad, QStringLiteral("ungültige Werte in einer Wette"));
        throw EFehler(kaputtGrund);
    }

    // Runs a query of its own and hands it to the caller, who reads the rows. It holds its read
    // open until it is used up or destroyed, so it suits loops and single statements, while
    // ausgefuehrt serves those repeated for each bet. Without a text of its own, an error is
    // reported as a failure to read.
    QSqlQuery abfrage(const QString &sql, const QVariantList &werte = {}, const QString &was = QString())
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fehler(was.isEmpty() ? QStringLiteral("Das Wettbuch konnte nicht gelesen werden") : was, q.lastError());
        for (const QVariant &w : werte)
            q.addBindValue(gebunden(w));
        if (!q.exec())
            fehler(was.isEmpty() ? QStringLiteral("Das Wettbuch konnte nicht gelesen werden") : was, q.lastError());
        return q;
    }

    // The statements of a change and the single values read on the way are
    // prepared once per connection and kept: preparing them again for every
    // bet costs more than writing it. Each is finished after its use, so
    // none holds a read open.
    std::unordered_map<QString, QSqlQuery> vorbereitet;

    // Finds the statement by its SQL text or prepares it, then binds by position. The caller must
    // call finish() on the returned query, and must not run the same SQL again before it is done
    // with the result, since both would share one query. A text must come with the same number of
    // values each time, as values not bound again keep their old content.
    QSqlQuery &ausgefuehrt(const QString &sql, const QVariantList &werte, const QString &was)
    {
        auto it = vorbereitet.find(sql);
        if (it == vorbereitet.end()) {
            QSqlQuery q(db());
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                fehler(was, q.lastError());
            it = vorbereitet.emplace(sql, std::move(q)).first;
        }
        QSqlQuery &q = it->second;
        for (int i = 0; i < werte.size(); ++i)
            q.bindValue(i, gebunden(werte[i]));
        if (!q.exec()) {
            // The error is copied before finish(), which resets it.
            const QSqlError e = q.lastError();
            q.finish();
            fehler(was, e);
        }
        return q;
    }

    // A change; the row id of an inserted row.
    qint64 ausfuehren(const QString &sql, const QVariantList &werte = {},
                      const QString &was = QStringLiteral("Das Wettbuch konnte nicht gespeichert werden"))
    {
        QSqlQuery &q = ausgefuehrt(sql, werte, was);
        // Read before finish(), while the query is still active. After an UPDATE or DELETE the
        // number has no meaning, and callers ignore it.
        const qint64 nr = q.lastInsertId().toLongLong();
        q.finish();
        return nr;
    }

    qint64 zahl(const QString &sql, const QVariantList &werte = {})
    {
        QSqlQuery &q = ausgefuehrt(sql, werte, QStringLiteral("Das Wettbuch konnte nicht gelesen werden"));
        const qint64 wert = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        return wert;
    }

    void oeffnen();
    void verbinden();
    int versionPruefen(bool &neu);
    void schemaPruefen(int version);
    void anlegen();
    void migrieren(int version);
    template <typename F> void inTransaktion(const QString &was, F &&f);
    template <typename F> void transaktion(F &&f, bool sichern = true);
    void sichern();
    void aufraeumen();

    qint64 einfuegen(const TWette &w, qint64 nr = 0);
    void spieleSchreiben(qint64 nr, const TWette &w, bool neu = false);
    void abgerechnetSchreiben(qint64 nr, const TWette &w);
    void buchmacherMerken(const TWette &w);
    std::optional<TWette> laden(const QString &id, qint64 *nr = nullptr);
    void ladenSpiele(qint64 nr, TWette &w);
    QString wo(const TFilter &f, QVariantList &werte) const;

    // The figures kept for the filter, when there are any and they are sound.
    std::optional<TAuswertung> gespeicherteAuswertung(const TFilter &f)
    {
        // Upper bound for the counts in the cached bytes; the highest entry number is found
        // through the primary key without counting the rows.
        const qint64 hoechstens = zahl(QStringLiteral("SELECT coalesce(max(nr), 0) FROM wetten"));
        QSqlQuery q =
            abfrage(QStringLiteral("SELECT daten FROM auswertung WHERE filter = ?"), {filterSchluessel(f, tag())});
        return q.next() ? auswertungAus(q.value(0).toByteArray(), hoechstens) : std::nullopt;
    }
};

// Does nothing when already open, so the public methods call it first without asking. Checks come
// before writes: header, version and tables are examined while the file is untouched, then the
// settings, a migration if needed, and the switch to the log. The open flag is set last, so after
// a failure the next call starts from the beginning, unless the file was marked damaged.
void TWettbuch::Impl::oeffnen()
{
    if (offen)
        return;
    if (kaputt)
        throw EFehler(kaputtGrund);
    const QFileInfo info(pfad);
    const QByteArray name = QFile::encodeName(pfad);
    QDir().mkpath(info.absolutePath());
    // An empty file counts as new, as one is left behind when creation stopped before the tables
    // were written. versionPruefen can still set the flag for a file with a valid header but no
    // tables.
    bool neu = !info.exists() || info.size() == 0;
    if (!info.exists())
        wettbuchAnlegen(pfad);
    else if (!neu)
        dateikopfPruefen(pfad);

    verbinden();
    try {
        const int version = versionPruefen(neu);
        if (!neu)
            schemaPruefen(version);
        // SQLite keeps this per connection and ignores it inside a transaction, so it is set on
        // each opening and before migrieren begins one. Without it, deleting a bet would leave its
        // games and planner rows behind.
        abfrage(QStringLiteral("PRAGMA foreign_keys=ON"));
        abfrage(QStringLiteral("PRAGMA synchronous=FULL"));
        // An older file is brought up to date in the journal mode it has: a
        // migration that fails is rolled back to the very bytes it found,
        // and only a journal that opened whole is switched to the log.
        if (!neu && version < WettbuchVersion)
            migrieren(version);
        abfrage(QStringLiteral("PRAGMA journal_mode=WAL"));
        ::chmod(name.constData(), 0600);
        if (neu)
            anlegen();
    } catch (...) {
        // The kept queries go first, because they belong to the connection that is removed next.
        // versionPruefen has already filled the map by this point.
        vorbereitet.clear();
        QSqlDatabase::database(verbindung, false).close();
        QSqlDatabase::removeDatabase(verbindung);
        throw;
    }
    offen = true;
}

void TWettbuch::Impl::verbinden()
{
    // The random part keeps two journals apart that are open at once, as when wiederherstellen
    // tests a backup beside the current one.
    verbindung = QStringLiteral("wettbuch-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
    d.setDatabaseName(pfad);
    // Waits up to 5000 ms for a lock held by another program before a statement fails as busy.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        const QString grund = sqlGrund(d.lastError());
        // The reason is taken first, then the local handle is emptied: removeDatabase needs that
        // no handle to the connection is left.
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(verbindung);
        throw EFehler(QStringLiteral("Das Wettbuch „%1“ lässt sich nicht öffnen: %2.")
                          .arg(QDir::toNativeSeparators(pfad), grund));
    }
}

// The version of the file; an empty database counts as new.
int TWettbuch::Impl::versionPruefen(bool &neu)
{
    qint64 tabellen = 0;
    {
        // A statement still open holds a read transaction, in which the
        // journal mode can't change: each is done before the next.
        QSqlQuery probe(db());
        // SQLite reads the file here for the first time, so a damaged start shows up at this
        // statement rather than in open().
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next())
            throw EFehler(keinWettbuch(pfad, sqlGrund(probe.lastError())));
        tabellen = probe.value(0).toLongLong();
    }
    const qint64 kennung = zahl(QStringLiteral("PRAGMA application_id"));
    const int version = static_cast<int>(zahl(QStringLiteral("PRAGMA user_version")));
    // All three must be zero. A database with tables but without the mark belongs to some other
    // program and is refused in the next branch instead of being filled with the journal's tables.
    if (tabellen == 0 && kennung == 0 && version == 0)
        neu = true;
    else if (kennung != AnwendungsKennung)
        throw EFehler(keinWettbuch(pfad, QStringLiteral("eine fremde Datenbank")));
    else if (version > WettbuchVersion)
        throw EFehler(QStringLiteral("Das Wettbuch „%1“ stammt von einer neueren Version von Sorvenix "
                                     "(Version %2 der Datei). Es bleibt, wie es ist.")
                          .arg(QDir::toNativeSeparators(pfad))
                          .arg(version));
    else if (version < 1)
        throw EFehler(keinWettbuch(pfad, QStringLiteral("unbekannte Version")));
    return version;
}

// Before anything is written (the journal mode is kept in the file's
// header): the tables of its version with their columns, and the last bet
// with its games, so that a file with the right marks but the wrong
// insides, or a damaged one, is refused untouched.
void TWettbuch::Impl::schemaPruefen(int version)
{
    for (const char *sql : version < 2 ? SchemaProbe1 : SchemaProbe2) {
        if (!sql)
            break;
        QSqlQuery q(db());
        // LIMIT 0 reads no bets, but preparing the statement fails if a table or column is
        // missing.
        if (!q.exec(QString::fromLatin1(sql))) {
            // Damage goes through fehler() and sets the flag. A table built differently is only
            // refused, so the next opening looks at the file again.
            if (beschaedigt(q.lastError()))
                fehler(QString(), q.lastError());
            throw EFehler(keinWettbuch(pfad, QStringLiteral("Tabellen fehlen oder sind anders aufgebaut")));
        }
    }
    // The counts are thrown away; what matters is that SQLite has to walk the pages that hold the
    // newest entries.
    abfrage(QStringLiteral("SELECT count(*) FROM wetten WHERE nr = (SELECT max(nr) FROM wetten)"));
    abfrage(QStringLiteral("SELECT count(*) FROM spiele WHERE wette = (SELECT max(nr) FROM wetten)"));
}

// BEGIN and COMMIT go through queries of their own rather than Qt's
// transaction calls, whose errors lose SQLite's result code (a full disk
// would read as any other failure).
template <typename F> void TWettbuch::Impl::inTransaktion(const QString &was, F &&f)
{
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere is met before any work
    // is done and not halfway through. It stands before the try because a BEGIN that failed leaves
    // nothing to roll back.
    ausfuehren(QStringLiteral("BEGIN IMMEDIATE"), {}, was);
    try {
        f();
        ausfuehren(QStringLiteral("COMMIT"), {}, was);
    } catch (...) {
        // Uses a query of its own and ignores its result, so that the caller gets the first error
        // and not one from the rollback. A failed COMMIT comes through here as well.
        QSqlQuery zurueck(db());
        zurueck.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// The path for each change of bets. The damage flag is tested after opening, because a read in an
// open journal may have set it. The backup comes before BEGIN, as VACUUM can't run inside a
// transaction, and so holds the state before the day's first change. If f throws, its writes are
// undone and the exception goes on to the caller.
template <typename F> void TWettbuch::Impl::transaktion(F &&f, bool mitSicherung)
{
    oeffnen();
    if (kaputt)
        throw EFehler(kaputtGrund);
    if (mitSicherung)
        sichern();
    inTransaktion(QStringLiteral("Das Wettbuch konnte nicht gespeichert werden"), [&] {
        f();
        // Part of the same transaction, so cached figures disappear exactly when the bets they
        // were made from change, and survive if the change is rolled back.
        ausfuehren(QStringLiteral("DELETE FROM auswertung"));
    });
}

void TWettbuch::Impl::anlegen()
{
    const QString was = QStringLiteral("Das Wettbuch konnte nicht angelegt werden");
    inTransaktion(was, [&] {
        for (const char *sql : Schema)
            abfrage(QString::fromLatin1(sql), {}, was);
        abfrage(QStringLiteral("PRAGMA application_id=%1").arg(AnwendungsKennung), {}, was);
        abfrage(QStringLiteral("PRAGMA user_version=%1").arg(WettbuchVersion), {}, was);
    });
}

// Brings an older file up in one transaction: new columns and tables first, then the values
// converted, then the settled columns filled. laden needs this order, since it selects the new
// columns and knows the tax only by its new keys.
void TWettbuch::Impl::migrieren(int version)
{
    const QString was = QStringLiteral("Das Wettbuch konnte nicht auf die neue Version gebracht werden");
    inTransaktion(was, [&] {
        if (version < 2) {
            for (const char *sql : Migration2)
                abfrage(QString::fromLatin1(sql), {}, was);
            // Version 1 kept the tax as 0 = none, 1 = of the stake, 2 = on top,
            // 3 = of the net win, its rate in tenths of a percent.
            static const char *const profile[4] = {"keine", "vomEinsatz", "zumEinsatz", "vomReingewinn"};
            // No new key looks like one of the old digits, so a row changed in one round isn't
            // touched by a later one.
            for (int i = 0; i < 4; ++i)
                abfrage(QStringLiteral("UPDATE wetten SET steuer_profil = ? WHERE steuer_profil = ?"),
                        {QString::fromLatin1(profile[i]), QString::number(i)}, was);
            // Tenths of a percent become hundredths: 53 for 5.3 percent turns into 530.
            abfrage(QStringLiteral("UPDATE wetten SET steuer_satz = steuer_satz * 10"), {}, was);
            // The ids are collected before the loop writes, so no query is still walking through
            // `wetten` while its rows are updated.
            QStringList ids;
            for (QSqlQuery q = abfrage(QStringLiteral("SELECT id FROM wetten ORDER BY nr")); q.next();)
                ids << q.value(0).toString();
            for (const QString &id : ids) {
                qint64 nr = 0;
                const std::optional<TWette> w = laden(id, &nr);
                if (w) {
                    abgerechnetSchreiben(nr, *w);
                    // The bets come in the order of entry, so each bookmaker ends up with the tax
                    // of the bet entered last.
                    buchmacherMerken(*w);
                }
            }
        }
        abfrage(QStringLiteral("PRAGMA user_version=%1").arg(WettbuchVersion), {}, was);
    });
}

// Makes at most one backup per day, named after the day; the file's presence is the only record
// that it was made. An error here throws and thereby stops the change that asked for it.
void TWettbuch::Impl::sichern()
{
    const QString ordner = sicherungsOrdner();
    const QString ziel = ordner + QStringLiteral("/Wettbuch-") + tag().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".sqlite");
    if (QFileInfo::exists(ziel))
        return;
    if (zahl(QStringLiteral("SELECT EXISTS (SELECT 1 FROM wetten)")) == 0)
        return; // nothing worth keeping yet
    const QByteArray o = QFile::encodeName(ordner);
    if (::mkdir(o.constData(), 0700) != 0 && errno != EEXIST)
        throw EFehler(QStringLiteral("Die Sicherung des Wettbuchs konnte nicht angelegt werden: %1.")
                          .arg(Fehlertext::ausErrno(errno)));
    const QString zwischen = ziel + QStringLiteral(".neu");
    // VACUUM INTO refuses a target that already has content, and an interrupted run may have left
    // one behind.
    QFile::remove(zwischen);
    QSqlQuery q(db());
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        fehler(QStringLiteral("Die Sicherung des Wettbuchs konnte nicht angelegt werden"), q.lastError());
    q.addBindValue(zwischen);
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        QFile::remove(zwischen);
        fehler(QStringLiteral("Die Sicherung des Wettbuchs konnte nicht angelegt werden"), e);
    }
    const QByteArray z = QFile::encodeName(zwischen);
    ::chmod(z.constData(), 0600);
    // The copy is written under a passing name and renamed when complete, so a file with a
    // backup's name is a finished one. A leftover ending in .neu is matched by neither filter in
    // sicherungsNamen.
    if (::rename(z.constData(), QFile::encodeName(ziel).constData()) != 0) {
        // Saved at once, because removing the file may change errno.
        const int err = errno;
        QFile::remove(zwischen);
        throw EFehler(QStringLiteral("Die Sicherung des Wettbuchs konnte nicht angelegt werden: %1.")
                          .arg(Fehlertext::ausErrno(err)));
    }
    aufraeumen();
}

// The backups' names, oldest first.
QStringList sicherungsNamen(const QDir &ordner)
{
    // The wildcard below is loose, this pattern exact. A file such as "Wettbuch-alt.sqlite" is
    // therefore neither offered as a backup nor deleted by aufraeumen. Sorting by name gives order
    // of time, as the date runs from year to day.
    static const QRegularExpression muster(QStringLiteral("^Wettbuch-\\d{4}-\\d{2}-\\d{2}\\.sqlite$"));
    QStringList namen;
    for (const QString &n : ordner.entryList({QStringLiteral("Wettbuch-*.sqlite")}, QDir::Files, QDir::Name))
        if (muster.match(n).hasMatch())
            namen << n;
    return namen;
}

void TWettbuch::Impl::aufraeumen()
{
    QDir ordner(sicherungsOrdner());
    QStringList namen = sicherungsNamen(ordner);
    // takeFirst shortens the list even if the file can't be removed, so the loop ends in any case.
    while (namen.size() > TWettbuch::SicherungenBehalten)
        ordner.remove(namen.takeFirst());
}

// Writes a bet with its games, settled columns and bookmaker, and returns its entry number. With
// nr = 0 SQLite gives the next number; undo passes the old one, so that the bet returns to its
// former place among bets of the same time. Must run inside a transaction, as it takes several
// statements.
qint64 TWettbuch::Impl::einfuegen(const TWette &w, qint64 nr)
{
    const qint64 neu = ausfuehren(
        QStringLiteral("INSERT INTO wetten (nr, id, zeit, art, buchmacher, einsatz_cent, steuer_profil, steuer_satz, "
                       "notiz, systeme, reiheneinsatz_cent, ausgezahlt_cent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?)"),
        {nr > 0 ? QVariant(nr) : QVariant(QMetaType::fromType<qint64>()), w.id, w.zeit.toString(Zeitformat),
         static_cast<int>(w.art), w.buchmacher, qint64(w.einsatz), SteuerProfilSchluessel(w.steuer.profil),
         w.steuer.satz, w.notiz, qint64(w.systeme), qint64(w.reiheneinsatz),
         w.ausgezahlt ? QVariant(qint64(*w.ausgezahlt)) : QVariant(QMetaType::fromType<qint64>())},
        QStringLiteral("Die Wette konnte nicht gespeichert werden"));
    // The bet's row has to be there first, because games and planner rows refer to it by foreign
    // key.
    spieleSchreiben(neu, w, true);
    abgerechnetSchreiben(neu, w);
    buchmacherMerken(w);
    return neu;
}

void TWettbuch::Impl::spieleSchreiben(qint64 nr, const TWette &w, bool neu)
{
    const QString was = QStringLiteral("Die Wette konnte nicht gespeichert werden");
    // For a bet already stored, its rows are replaced as a whole rather than compared one by one,
    // so removed or reordered games need no special care.
    if (!neu) {
        ausfuehren(QStringLiteral("DELETE FROM spiele WHERE wette = ?"), {nr}, was);
        ausfuehren(QStringLiteral("DELETE FROM planer WHERE wette = ?"), {nr}, was);
    }
    for (std::size_t i = 0; i < w.spiele.size(); ++i) {
        const TWettSpiel &s = w.spiele[i];
        ausfuehren(QStringLiteral("INSERT INTO spiele (wette, pos, text, tipp, quote_text, quote, bank, ergebnis, "
                                  "schlussquote_text, schlussquote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {nr, int(i), s.text, s.tipp, s.quoteText, s.quote, int(s.bank), static_cast<int>(s.ergebnis),
                    s.schlussquoteText, s.schlussquote},
                   was);
    }
    if (w.art == TWettArt::Planer)
        for (int i = 0; i < 3; ++i) {
            const TPlanerAusgang &a = w.planer[static_cast<std::size_t>(i)];
            // An outcome with neither stake nor odds is not stored and comes back as the default.
            // One with odds alone is kept, so the typed text isn't lost.
            if (a.einsatz > 0 || !a.quoteText.isEmpty())
                ausfuehren(QStringLiteral("INSERT INTO planer (wette, ausgang, einsatz_cent, quote_text, quote) VALUES "
                                          "(?, ?, ?, ?, ?)"),
                           {nr, i, qint64(a.einsatz), a.quoteText, a.quote}, was);
        }
}

// Settles the bet once and stores the outcome, which zeilen and auswerten then read without
// loading games. It has to follow each write of a bet or its games, or the list would show the old
// state.
void TWettbuch::Impl::abgerechnetSchreiben(qint64 nr, const TWette &w)
{
    const TAbrechnung a = Abrechnen(w);
    QStringList texte;
    for (const TWettSpiel &s : w.spiele)
        texte << s.text;
    // The text for the list's column depends on the kind: the systems' names, nothing for a
    // planner bet, otherwise the odds with two decimals. Odds of 2.5 become 250 and are then
    // written like an amount in cents.
    const QString quote = w.art == TWettArt::System ? SystemText(w)
                          : w.art == TWettArt::Planer
                              ? QString()
                              : CentText(RundeCent(static_cast<long double>(a.quote) * 100.0L), false);
    ausfuehren(
        QStringLiteral("UPDATE wetten SET zustand = ?, bezahlt_cent = ?, auszahlung_cent = ?, hoechstens_cent = ?, "
                       "quote = ?, clv = ?, spiele_text = ?, quote_oder_system = ? WHERE nr = ?"),
        {static_cast<int>(a.zustand), qint64(a.bezahlt), qint64(a.auszahlung), qint64(a.hoechstens), a.quote,
         a.clv ? QVariant(*a.clv) : QVariant(QMetaType::fromType<double>()), texte.join(QStringLiteral(", ")), quote,
         nr},
        QStringLiteral("Die Wette konnte nicht gespeichert werden"));
}

// The latest bet written decides the tax remembered for its bookmaker. Entries aren't tied to
// bets: deleting or undoing a bet leaves the name in the table. A blank name is not remembered.
void TWettbuch::Impl::buchmacherMerken(const TWette &w)
{
    if (w.buchmacher.trimmed().isEmpty())
        return;
    ausfuehren(QStringLiteral("INSERT INTO buchmacher (name, steuer_profil, steuer_satz) VALUES (?, ?, ?) ON CONFLICT "
                              "(name) DO UPDATE SET steuer_profil = excluded.steuer_profil, steuer_satz = "
                              "excluded.steuer_satz"),
               {w.buchmacher, SteuerProfilSchluessel(w.steuer.profil), w.steuer.satz},
               QStringLiteral("Die Wette konnte nicht gespeichert werden"));
}

namespace {

// A bet from the columns of WettSpalten, starting at column 1 (0 is nr).
// A value that this program would not have written makes the row fail.
std::optional<TWette> wetteAus(const QSqlQuery &q, TOrtszeiten *ortszeiten = nullptr)
{
    TWette w;
    w.id = q.value(1).toString();
    w.zeit = zeitAus(q.value(2).toString(), ortszeiten);
    // An unreadable time, kind or tax key fails the whole row. Callers answer that with
    // ungueltig(), which stops further writes, instead of showing a guessed bet.
    if (!w.zeit.isValid())
        return std::nullopt;
    const int art = q.value(3).toInt();
    if (art < 0 || art > 3)
        return std::nullopt;
    w.art = static_cast<TWettArt>(art);
    w.buchmacher = q.value(4).toString();
    w.einsatz = q.value(5).toLongLong();
    const std::optional<TSteuerProfil> profil = SteuerProfilAusSchluessel(q.value(6).toString());
    if (!profil)
        return std::nullopt;
    w.steuer = {*profil, q.value(7).toInt()};
    w.notiz = q.value(8).toString();
    w.systeme = static_cast<std::uint32_t>(q.value(9).toLongLong());
    w.reiheneinsatz = q.value(10).toLongLong();
    // NULL means no cash-out, which differs from a cash-out of 0 cents.
    if (!q.value(11).isNull())
        w.ausgezahlt = q.value(11).toLongLong();
    return w;
}

// A game from the columns text, tipp, quote_text, quote, bank, ergebnis,
// schlussquote_text, schlussquote of `spiele`, starting at column `erste`;
// a result this program would not have written reads as open.
TWettSpiel spielAusZeile(const QSqlQuery &q, int erste)
{
    TWettSpiel s;
    s.text = q.value(erste).toString();
    s.tipp = q.value(erste + 1).toInt();
    s.quoteText = q.value(erste + 2).toString();
    s.quote = q.value(erste + 3).toDouble();
    s.bank = q.value(erste + 4).toInt() != 0;
    const int e = q.value(erste + 5).toInt();
    // Tested before the cast, since an enum made from an arbitrary number would match no case
    // later. Unlike the fields of the bet itself, a bad result doesn't fail the row.
    s.ergebnis = e >= 0 && e <= 4 ? static_cast<TErgebnis>(e) : TErgebnis::Offen;
    s.schlussquoteText = q.value(erste + 6).toString();
    s.schlussquote = q.value(erste + 7).toDouble();
    return s;
}

} // namespace

// Appends to the games, so the bet must come in without any, as it does from wetteAus. Planner
// rows go by their outcome number, and outcomes without a row keep the default.
void TWettbuch::Impl::ladenSpiele(qint64 nr, TWette &w)
{
    for (QSqlQuery q = abfrage(QStringLiteral("SELECT text, tipp, quote_text, quote, bank, ergebnis, "
                                              "schlussquote_text, schlussquote FROM spiele WHERE wette = ? ORDER BY "
                                              "pos"),
                               {nr});
         q.next();) {
        w.spiele.push_back(spielAusZeile(q, 0));
    }
    for (QSqlQuery q = abfrage(
             QStringLiteral("SELECT ausgang, einsatz_cent, quote_text, quote FROM planer WHERE wette = ?"), {nr});
         q.next();) {
        const int i = q.value(0).toInt();
        if (i < 0 || i > 2)
            continue;
        w.planer[static_cast<std::size_t>(i)] = {q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble()};
    }
}

// An unknown id gives nullopt, which callers treat as an ordinary answer. A row that is there but
// doesn't read marks the file as damaged and throws, so the two cases can't be confused.
std::optional<TWette> TWettbuch::Impl::laden(const QString &id, qint64 *nr)
{
    QSqlQuery q = abfrage(QStringLiteral("SELECT %1 FROM wetten WHERE id = ?").arg(QLatin1String(WettSpalten)), {id});
    if (!q.next())
        return std::nullopt;
    const qint64 n = q.value(0).toLongLong();
    std::optional<TWette> w = wetteAus(q);
    if (!w)
        ungueltig();
    ladenSpiele(n, *w);
    if (nr)
        *nr = n;
    return w;
}

// Builds the WHERE part and appends its values in the order of the question marks; callers add
// further values only after this. An empty filter gives an empty text.
QString TWettbuch::Impl::wo(const TFilter &f, QVariantList &werte) const
{
    QStringList bed;
    const auto [von, bis] = ZeitraumTage(f.zeitraum, tag());
    if (von.isValid()) {
        // The end is the day after the last one, exclusive. A bare date sorts before each time of
        // its day, so a bet at 23:59:59 on the last day is still in and one at midnight after it
        // is out.
        bed << QStringLiteral("zeit >= ? AND zeit < ?");
        werte << von.toString(Qt::ISODate) << bis.addDays(1).toString(Qt::ISODate);
    }
    if (!f.buchmacher.isEmpty()) {
        bed << QStringLiteral("buchmacher = ?");
        werte << f.buchmacher;
    }
    if (f.art) {
        // Singles from the odds sheet and the planner's stakes are one kind to the user.
        const TWettArt art = SichtbareArt(*f.art);
        // Two placeholders in each case keep the SQL the same for each kind. For singles they are
        // the single and the planner bet, for other kinds the same number twice.
        bed << QStringLiteral("art IN (?, ?)");
        werte << static_cast<int>(art) << static_cast<int>(art == TWettArt::Einzel ? TWettArt::Planer : art);
    }
    return bed.isEmpty() ? QString() : QStringLiteral(" WHERE ") + bed.join(QStringLiteral(" AND "));
}

// ---------------------------------------------------------------------------

QString WettbuchPfad() { return DatenPfad + QStringLiteral("Wettbuch.sqlite"); }

// Only notes the path. The file is created or opened by the first method that needs it, so errors
// show up there and not here.
TWettbuch::TWettbuch(const QString &pfad) : d(std::make_unique<Impl>())
{
    d->pfad = pfad.isEmpty() ? WettbuchPfad() : pfad;
}

TWettbuch::~TWettbuch() { schliessen(); }

QString TWettbuch::pfad() const { return d->pfad; }
bool TWettbuch::offen() const { return d->offen; }
void TWettbuch::oeffnen() { d->oeffnen(); }

// Can be called again without effect. The flag for damage and the undo step stay, and the next
// access opens the file anew.
void TWettbuch::schliessen()
{
    if (!d->offen)
        return;
    d->offen = false;
    d->vorbereitet.clear();
    QSqlDatabase::database(d->verbindung, false).close();
    QSqlDatabase::removeDatabase(d->verbindung);
}

void TWettbuch::setzeHeute(const QDate &heute) { d->heute = heute; }
QDate TWettbuch::heute() const { return d->tag(); }

QString TWettbuch::eintragen(TWette w)
{
    if (w.id.isEmpty())
        w.id = NeueWettId();
    // Checked before the transaction, so a refused bet neither opens the journal nor causes a
    // backup.
    if (const QString grund = WettePruefen(w); !grund.isEmpty())
        throw EFehler(grund);
    d->transaktion([&] {
        // Asked inside the transaction, where no other program can insert the same id in between.
        // The UNIQUE column would stop it too, but with SQLite's wording instead of this one.
        if (d->zahl(QStringLiteral("SELECT count(*) FROM wetten WHERE id = ?"), {w.id}) > 0)
            throw EFehler(QStringLiteral("Diese Wette steht schon im Wettbuch."));
        d->einfuegen(w);
    });
    // Reached only after the commit; if something above throws, undo still refers to the change
    // before.
    d->rueck = {TRueckgaengig::Eingetragen, {}, {}, {w.id}};
    return w.id;
}

void TWettbuch::aendern(const TWette &w) { aendern(std::vector<TWette>{w}); }

void TWettbuch::aendern(const std::vector<TWette> &wetten)
{
    // Looks at the whole list first, so one bad bet stops the change before anything is written.
    for (const TWette &w : wetten)
        if (const QString grund = WettePruefen(w); !grund.isEmpty())
            throw EFehler(grund);
    std::vector<TWette> vorher;
    d->transaktion([&] {
        for (const TWette &w : wetten) {
            qint64 nr = 0;
            // Loaded before the update, because the undo step needs the state it overwrites. A
            // missing id throws and rolls back the bets already changed in this call.
            std::optional<TWette> alt = d->laden(w.id, &nr);
            if (!alt)
                throw EFehler(QStringLiteral("Diese Wette steht nicht mehr im Wettbuch."));
            d->ausfuehren(
                QStringLiteral(
                    "UPDATE wetten SET zeit = ?, art = ?, buchmacher = ?, einsatz_cent = ?, steuer_profil = ?, "
                    "steuer_satz = ?, notiz = ?, systeme = ?, reiheneinsatz_cent = ?, ausgezahlt_cent = ? WHERE "
                    "nr = ?"),
                {w.zeit.toString(Zeitformat), static_cast<int>(w.art), w.buchmacher, qint64(w.einsatz),
                 SteuerProfilSchluessel(w.steuer.profil), w.steuer.satz, w.notiz, qint64(w.systeme),
                 qint64(w.reiheneinsatz),
                 w.ausgezahlt ? QVariant(qint64(*w.ausgezahlt)) : QVariant(QMetaType::fromType<qint64>()), nr});
            d->spieleSchreiben(nr, w);
            d->abgerechnetSchreiben(nr, w);
            d->buchmacherMerken(w);
            vorher.push_back(std::move(*alt));
        }
    });
    // An empty list changes no bet, so it leaves the earlier undo step alone.
    if (!vorher.empty())
        d->rueck = {TRueckgaengig::Geaendert, std::move(vorher), {}, {}};
}

void TWettbuch::loeschen(const QString &id)
{
    std::optional<TWette> vorher;
    qint64 nr = 0;
    // The bet is loaded with its games before the DELETE, which takes the games and planner rows
    // along by cascade. Bet and entry number together let undo put it back as it was.
    d->transaktion([&] {
        vorher = d->laden(id, &nr);
        if (!vorher)
            throw EFehler(QStringLiteral("Diese Wette steht nicht mehr im Wettbuch."));
        d->ausfuehren(QStringLiteral("DELETE FROM wetten WHERE nr = ?"), {nr});
    });
    d->rueck = {TRueckgaengig::Geloescht, {*vorher}, {nr}, {}};
}

bool TWettbuch::kannRueckgaengig() const { return d->rueck.art != TRueckgaengig::Nichts; }

QString TWettbuch::rueckgaengigText() const
{
    switch (d->rueck.art) {
    case TRueckgaengig::Eingetragen:
        return QStringLiteral("Eintragen");
    case TRueckgaengig::Geaendert:
        return QStringLiteral("Ändern");
    case TRueckgaengig::Geloescht:
        return QStringLiteral("Löschen");
    case TRueckgaengig::Importiert:
        return QStringLiteral("Importieren");
    case TRueckgaengig::Nichts:
        break;
    }
    return {};
}

void TWettbuch::rueckgaengig()
{
    const TRueckgaengig r = d->rueck;
    if (r.art == TRueckgaengig::Nichts)
        return;
    // Undo is itself a change: it may make the day's backup and empties the cache. If it fails,
    // the rollback leaves the journal as it was and the step can be tried again.
    d->transaktion([&] {
        switch (r.art) {
        case TRueckgaengig::Eingetragen:
        case TRueckgaengig::Importiert:
            // An id already gone matches no row and is passed over without an error.
            for (const QString &id : r.ids)
                d->ausfuehren(QStringLiteral("DELETE FROM wetten WHERE id = ?"), {id});
            break;
        case TRueckgaengig::Geaendert:
            for (const TWette &alt : r.wetten) {
                qint64 nr = 0;
                if (!d->laden(alt.id, &nr))
                    throw EFehler(QStringLiteral("Diese Wette steht nicht mehr im Wettbuch."));
                // Deletes and inserts under the same number instead of updating, so that einfuegen
                // restores the games and computes the settled columns again.
                d->ausfuehren(QStringLiteral("DELETE FROM wetten WHERE nr = ?"), {nr});
                d->einfuegen(alt, nr);
            }
            break;
        case TRueckgaengig::Geloescht:
            d->einfuegen(r.wetten.front(), r.nummern.front());
            break;
        case TRueckgaengig::Nichts:
            break;
        }
    });
    // There is no way to redo: a successful undo leaves nothing to take back.
    d->rueck = {};
}

std::optional<TWette> TWettbuch::wette(const QString &id)
{
    d->oeffnen();
    return d->laden(id);
}

int TWettbuch::anzahl(const TFilter &f)
{
    d->oeffnen();
    QVariantList werte;
    const QString wo = d->wo(f, werte);
    // The kept figures know the number: counting a large journal reads all of it.
    if (const std::optional<TAuswertung> a = d->gespeicherteAuswertung(f))
        return a->kennzahlen.wetten;
    return static_cast<int>(d->zahl(QStringLiteral("SELECT count(*) FROM wetten") + wo, werte));
}

std::vector<TWettZeile> TWettbuch::zeilen(const TFilter &f, int ab, int anzahl)
{
    d->oeffnen();
    QVariantList werte;
    const QString wo = d->wo(f, werte);
    // Added after the filter's values, as LIMIT and OFFSET come last in the statement. Negative
    // numbers become 0, since SQLite takes a negative LIMIT as no limit.
    werte << std::max(0, anzahl) << std::max(0, ab);
    std::vector<TWettZeile> erg;
    QSqlQuery q = d->abfrage(QStringLiteral("SELECT nr, id, zeit, art, buchmacher, spiele_text, quote_oder_system, "
                                            "zustand, bezahlt_cent, auszahlung_cent, hoechstens_cent, quote, clv FROM "
                                            "wetten") +
                                 wo + QStringLiteral(" ORDER BY zeit DESC, nr DESC LIMIT ? OFFSET ?"),
                             werte);
    while (q.next()) {
        TWettZeile z;
        z.eintrag = q.value(0).toLongLong();
        z.id = q.value(1).toString();
        z.zeit = zeitAus(q.value(2).toString());
        // Unlike wetteAus, a value out of range is moved to the nearest valid one, so a bad row
        // still appears in the list and doesn't stop the page from loading.
        z.art = static_cast<TWettArt>(std::clamp(q.value(3).toInt(), 0, 3));
        z.buchmacher = q.value(4).toString();
        z.spiele = q.value(5).toString();
        z.quoteOderSystem = q.value(6).toString();
        TAbrechnung &a = z.abrechnung;
        a.zustand = static_cast<TWettZustand>(std::clamp(q.value(7).toInt(), 0, 3));
        a.bezahlt = q.value(8).toLongLong();
        a.auszahlung = q.value(9).toLongLong();
        a.hoechstens = q.value(10).toLongLong();
        a.quote = q.value(11).toDouble();
        if (!q.value(12).isNull())
            a.clv = q.value(12).toDouble();
        // Not stored but derived: 1000 cents paid and 2500 paid out make 1500.
        a.gewinn = a.auszahlung - a.bezahlt;
        erg.push_back(z);
    }
    return erg;
}

std::vector<TWette> TWettbuch::wetten(const TFilter &f)
{
    d->oeffnen();
    QVariantList werte;
    const QString wo = d->wo(f, werte);
    std::vector<TWette> erg;
    std::vector<qint64> nummern;
    // Lives for this one call. Bets of the same day share the offset found for the first of them.
    TOrtszeiten ortszeiten;
    {
        QSqlQuery q = d->abfrage(QStringLiteral("SELECT %1 FROM wetten").arg(QLatin1String(WettSpalten)) + wo +
                                     QStringLiteral(" ORDER BY zeit DESC, nr DESC"),
                                 werte);
        while (q.next()) {
            std::optional<TWette> w = wetteAus(q, &ortszeiten);
            if (!w)
                d->ungueltig();
            nummern.push_back(q.value(0).toLongLong());
            erg.push_back(std::move(*w));
        }
    }
    // The games of all bets in one pass, in the order of their bets.
    std::unordered_map<qint64, std::size_t> stelle;
    stelle.reserve(nummern.size());
    // Maps entry numbers to positions in the result, so the two passes below can drop each row at
    // its bet without a query per bet.
    for (std::size_t i = 0; i < nummern.size(); ++i)
        stelle[nummern[i]] = i;
    // Goes through the games of the whole journal and skips those whose bet the filter left out.
    // Ordering by pos keeps the games in the order they were entered.
    for (QSqlQuery q = d->abfrage(QStringLiteral("SELECT wette, text, tipp, quote_text, quote, bank, ergebnis, "
                                                 "schlussquote_text, schlussquote FROM spiele ORDER BY wette, pos"));
         q.next();) {
        const auto it = stelle.find(q.value(0).toLongLong());
        if (it == stelle.end())
            continue;
        erg[it->second].spiele.push_back(spielAusZeile(q, 1));
    }
    for (QSqlQuery q = d->abfrage(QStringLiteral("SELECT wette, ausgang, einsatz_cent, quote_text, quote FROM planer"));
         q.next();) {
        const auto it = stelle.find(q.value(0).toLongLong());
        const int i = q.value(1).toInt();
        if (it == stelle.end() || i < 0 || i > 2)
            continue;
        erg[it->second].planer[static_cast<std::size_t>(i)] = {q.value(2).toLongLong(), q.value(3).toString(),
                                                               q.value(4).toDouble()};
    }
    return erg;
}

// Gives the cached figures if they are sound, otherwise reads the settled columns, oldest bet
// first, and computes them. The games aren't loaded for this.
TAuswertung TWettbuch::auswerten(const TFilter &f)
{
    d->oeffnen();
    const QString schluessel = filterSchluessel(f, d->tag());
    if (std::optional<TAuswertung> a = d->gespeicherteAuswertung(f))
        return *a;
    QVariantList werte;
    const QString wo = d->wo(f, werte);
    std::vector<TWettKurz> kurz;
    TOrtszeiten ortszeiten;
    for (QSqlQuery q = d->abfrage(
             QStringLiteral("SELECT zeit, nr, art, zustand, bezahlt_cent, auszahlung_cent, quote, clv FROM wetten") +
                 wo + QStringLiteral(" ORDER BY zeit, nr"),
             werte);
         q.next();) {
        TWettKurz k;
        k.zeit = zeitAus(q.value(0).toString(), &ortszeiten);
        k.eintrag = q.value(1).toLongLong();
        k.art = static_cast<TWettArt>(std::clamp(q.value(2).toInt(), 0, 3));
        k.zustand = static_cast<TWettZustand>(std::clamp(q.value(3).toInt(), 0, 3));
        k.bezahlt = q.value(4).toLongLong();
        k.auszahlung = q.value(5).toLongLong();
        k.quote = q.value(6).toDouble();
        if (!q.value(7).isNull())
            k.clv = q.value(7).toDouble();
        kurz.push_back(k);
    }
    TAuswertung a = Auswerten(std::move(kurz));
    // Kept for the next opening; a journal that can't be written still shows
    // its figures.
    if (!d->kaputt) {
        // Written with a query of its own and without looking at the result, because a failure
        // here must neither throw nor mark the file. It doesn't go through transaktion, which
        // would empty the very cache being filled. REPLACE also overwrites an entry that was found
        // unsound.
        QSqlQuery q(d->db());
        if (q.prepare(QStringLiteral("INSERT OR REPLACE INTO auswertung (filter, daten) VALUES (?, ?)"))) {
            q.addBindValue(schluessel);
            q.addBindValue(auswertungDaten(a));
            q.exec();
        }
    }
    return a;
}

QStringList TWettbuch::buchmacher()
{
    d->oeffnen();
    QStringList l;
    for (QSqlQuery q = d->abfrage(QStringLiteral("SELECT name FROM buchmacher ORDER BY name")); q.next();)
        l << q.value(0).toString();
    return l;
}

std::optional<TSteuer> TWettbuch::buchmacherSteuer(const QString &name)
{
    d->oeffnen();
    QSqlQuery q =
        d->abfrage(QStringLiteral("SELECT steuer_profil, steuer_satz FROM buchmacher WHERE name = ?"), {name});
    if (!q.next())
        return std::nullopt;
    const std::optional<TSteuerProfil> p = SteuerProfilAusSchluessel(q.value(0).toString());
    const int satz = q.value(1).toInt();
    // Rates are hundredths of a percent, so 9999 is 99.99 and 10000 would be the whole amount. An
    // unsound entry is treated like an unknown bookmaker.
    if (!p || satz < 0 || satz >= 10000)
        return std::nullopt;
    return TSteuer{*p, satz};
}

void TWettbuch::exportieren(const QString &pfad, const TFilter &f)
{
    std::vector<TWette> w = wetten(f);
    std::reverse(w.begin(), w.end()); // oldest first, as a spreadsheet reads
    WettenCsvSchreiben(pfad, w);
}

TImportErgebnis TWettbuch::importieren(const QString &pfad)
{
    // The file is read to the end before the transaction begins, so the journal isn't locked
    // meanwhile.
    const std::vector<TWette> neu = WettenCsvLesen(pfad);
    TImportErgebnis erg;
    QStringList ids;
    d->transaktion([&] {
        for (const TWette &w : neu) {
            // A bet whose id is already stored is counted and left as it is, not updated. The same
            // holds for an id that occurs twice in the file, since the first one is already in the
            // table by then. Importing a file of 20 new bets a second time gives 0 new and 20
            // present.
            if (d->zahl(QStringLiteral("SELECT count(*) FROM wetten WHERE id = ?"), {w.id}) > 0) {
                ++erg.vorhanden;
                continue;
            }
            d->einfuegen(w);
            ids << w.id;
            ++erg.neu;
        }
    });
    // If nothing was added, there is nothing to take back and the earlier step stays.
    if (!ids.isEmpty())
        d->rueck = {TRueckgaengig::Importiert, {}, {}, ids};
    return erg;
}

QStringList TWettbuch::sicherungen() const
{
    QDir ordner(d->sicherungsOrdner());
    QStringList l;
    const QStringList namen = sicherungsNamen(ordner);
    // The names come oldest first and are turned round, so the newest backup is at the front,
    // where neuesteSicherung takes it.
    for (auto it = namen.crbegin(); it != namen.crend(); ++it)
        l << ordner.filePath(*it);
    return l;
}

QString TWettbuch::neuesteSicherung() const
{
    const QStringList l = sicherungen();
    return l.isEmpty() ? QString() : l.front();
}

void TWettbuch::wiederherstellen(const QString &sicherung)
{
    // The backup must be a sound journal before it replaces anything.
    {
        // Goes through the usual opening, with its checks of header, version and tables. A backup
        // of an older version is migrated by this too, so what is copied below is already up to
        // date.
        TWettbuch probe(sicherung);
        probe.oeffnen();
        QSqlQuery q(probe.d->db());
        // Reads the whole file, where opening looked only at the header, the tables' shape and the
        // newest entries.
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok"))
            throw EFehler(keinWettbuch(sicherung, QStringLiteral("die Prüfung der Datei schlägt fehl")));
        // Closed before the copy, because changes still in the backup's log would be missing from
        // the file's own bytes.
        probe.schliessen();
    }
    QFile quelle(sicherung);
    if (!quelle.open(QIODevice::ReadOnly))
        throw EFehler(QStringLiteral("Die Sicherung „%1“ lässt sich nicht lesen: %2.")
                          .arg(QDir::toNativeSeparators(sicherung), quelle.errorString()));
    SatzDatei::Schreiber schreiber(d->pfad, SatzDatei::Schreiber::Verweis::Ersetzen);
    while (!quelle.atEnd()) {
        const QByteArray teil = quelle.read(1 << 20);
        // An empty piece alone isn't proof of a failure, so the error state is asked as well. A
        // throw here comes before schliessen, with the current journal still open.
        if (teil.isEmpty() && quelle.error() != QFileDevice::NoError)
            throw EFehler(QStringLiteral("Die Sicherung „%1“ lässt sich nicht lesen: %2.")
                              .arg(QDir::toNativeSeparators(sicherung), quelle.errorString()));
        schreiber.schreiben(teil);
    }
    // Closing the journal moves its write-ahead log into the file and removes
    // it, so no log of the old file is applied to the new one.
    schliessen();
    // Needed besides the closing above, which does nothing if the journal wasn't open, as with a
    // file refused as damaged.
    for (const char *rest : {"-wal", "-shm"})
        QFile::remove(d->pfad + QLatin1String(rest));
    schreiber.abschliessen();
    // The flag has to fall before oeffnen, which would otherwise throw the old reason. The undo
    // step goes too, because it describes bets of the file that was replaced.
    d->kaputt = false;
    d->rueck = {};
    d->oeffnen();
}

TWettbuch &Wettbuch()
{
    // One journal for the whole program, made at the first call with the default path.
    static TWettbuch buch;
    // Qt SQL's list of connections is gone by the time this object is
    // destroyed at exit: the file is closed as the application ends.
    static const bool abmelden = [] {
        // Registered once, and only if an application object exists at the first call. The
        // destructor's own call to schliessen then finds the journal closed and does nothing.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { buch.schliessen(); });
        return true;
    }();
    Q_UNUSED(abmelden);
    return buch;
}
