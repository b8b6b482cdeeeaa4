#pragma once

// Reads the compiled help file: its pages, pictures and style sheets, the
// names of its contents and index files, its default page and the map from
// context numbers to pages. Every result of the archive library is checked
// and no length stored in the file is trusted beyond what the archive can
// really deliver, so a cut, zeroed or scrambled file is reported as damaged
// instead of being read past its end.

#include <optional>

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

struct chmFile;

class ChmArchiv
{
public:
    enum class Zustand { Geschlossen, Offen, Fehlt, Beschaedigt };

    ChmArchiv() = default;
    ~ChmArchiv();
    ChmArchiv(const ChmArchiv &) = delete;
    ChmArchiv &operator=(const ChmArchiv &) = delete;

    // Opens the file (closing any other first) and reads its system data and
    // topic map. A file that opens but whose system data, contents file or
    // default page can't be read whole counts as damaged.
    Zustand oeffnen(const QString &pfad);
    void schliessen();
    Zustand zustand() const { return status; }
    QString pfad() const { return dateiPfad; }

    // Paths inside the archive start with "/" ("/seiten/planer.html"). The
    // lookup ignores case, as the help format does.
    QStringList dateien() const { return alleDateien; }
    bool enthaelt(const QString &pfad) const;
    // The path as stored in the archive ("seiten\\A.HTML" -> "/seiten/a.html"
    // when so stored), empty when the archive has no such file.
    QString archivPfad(QString pfad) const;
    std::optional<QByteArray> lesen(const QString &pfad) const;

    QString titel() const { return systemTitel; }
    QString standardSeite() const { return systemStandard; } // archive path or empty
    QString inhaltsDatei() const { return systemInhalt; }    // archive path or empty
    QString indexDatei() const { return systemIndex; }       // archive path or empty

    // The page of a context number, as an archive path (an anchor may follow
    // after "#"); empty when the map has no such number or its page is missing.
    QString seiteZuThema(int kontext) const;
    const QMap<int, QString> &themen() const { return themenKarte; }

    // Largest object the reader accepts; anything longer is damage.
    static constexpr qint64 GroessteDatei = 32 * 1024 * 1024;

private:
    bool systemLesen();
    void themenLesen();
    QString nachSuffix(QString eintrag) const;

    chmFile *datei = nullptr;
    Zustand status = Zustand::Geschlossen;
    QString dateiPfad;
    QStringList alleDateien;
    QHash<QString, QByteArray> rohNamen; // stored path -> its bytes in the archive
    QHash<QString, QString> klein;       // lower-case path with "/" -> stored path
    QString systemTitel, systemStandard, systemInhalt, systemIndex;
    QMap<int, QString> themenKarte;
};

// Text of the help file's pages and data: UTF-8 when the bytes are valid
// UTF-8, otherwise Windows-1252, as older help files were written.
QString HilfeTextAusBytes(const QByteArray &bytes);
