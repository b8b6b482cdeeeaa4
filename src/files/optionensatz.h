#pragma once

// The stored settings: one 527-byte record, identical in memory and in the
// file "Optionen.osvx" in the data folder. Five length-prefixed Windows-1252
// slots, packed without gaps.

#include <QByteArray>
#include <QString>

class TOptionenSatz
{
public:
    static constexpr int Groesse = 527;
    // Offsets and slot sizes (length byte included).
    static constexpr int OffStartDateiQuotenblatt = 0, GrStartDatei = 256;
    static constexpr int OffStartDateiPlaner = 256;
    static constexpr int OffEinsatzQuotenblatt = 512, GrEinsatz = 6;
    static constexpr int OffEinsatzPlaner = 518;
    static constexpr int OffTippAnzahl = 524, GrTippAnzahl = 3;

    TOptionenSatz() : bytes(Groesse, '\0') {}

    QString StartDateiQuotenblatt() const;
    QString StartDateiPlaner() const;
    QString EinsatzQuotenblatt() const;
    QString EinsatzPlaner() const;
    QString TippAnzahl() const;

    QByteArray bytes;
};

// The one options record of the run; all zero until OptionenLesen.
extern TOptionenSatz Optionen;

QString OptionenDateiPfad(); // DatenPfad + "Optionen.osvx"

// Reads the options file when it exists. Throws EFehler when it can't be
// read as one whole record; the record then holds the bytes read and zeros.
void OptionenLesen();

// Stores the five texts into the record and writes it. Only the length byte
// and the value of each slot change. Throws EFehler; a failed write leaves
// both the old file and the record in memory as they were.
void OptionenSpeichern(const QString &startDateiQuotenblatt, const QString &startDateiPlaner,
                       const QString &einsatzQuotenblatt, const QString &einsatzPlaner, const QString &tippAnzahl);

// How the options window shows a start file: a path of 36 or more
// code-page characters as "..." and its last 36, a shorter one whole.
QString PfadKurz(const QString &pfad);

// Why a chosen path can't be kept as a start file, or empty when it can.
// A slot holds 255 code-page bytes, and a path that is cut or has characters
// the code page lacks would name another file at the next start.
QString StartDateiFehler(const QString &pfad);
