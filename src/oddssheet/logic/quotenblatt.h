#pragma once

// The odds-sheet file (".qsvx"): one record of 15,516 bytes without header or
// check. Per row four text slots of 256 bytes (odds "0", "1", "2", remark),
// then the FI captions in 8-byte slots, one mark byte and one tip byte per
// row, two bytes of padding and the stake as a little-endian int32. Texts are
// length-prefixed Windows-1252.

#include <cstdint>

#include <QByteArray>

#include "oddssheet/logic/spielzeile.h"

class TQuotenblatt
{
public:
    static constexpr int Groesse = 15516;
    static constexpr int OffTexte = 0, GrZeile = 1024, GrText = 256;
    static constexpr int OffFITexte = 15360, GrFIText = 8;
    static constexpr int OffMarkiert = 15480;
    static constexpr int OffTipps = 15495;
    static constexpr int OffWetteinsatz = 15512;

    TSpielZeilen zeilen;
    std::int32_t Wetteinsatz = 0;

    // `satz` must hold at least Groesse bytes; bytes after them are ignored.
    static TQuotenblatt ausBytes(const QByteArray &satz);
    // Writes the fields over `basis` (a zero record when empty): only the
    // length byte and the value of each text slot change, so the bytes the
    // format leaves without meaning keep what the buffer held.
    QByteArray alsBytes(const QByteArray &basis = QByteArray()) const;

    // The stake field's text as stored: a whole number, 0 when empty. Throws
    // EFehler for anything else, so a save fails before the file is touched.
    static std::int32_t einsatzAusText(const QString &text);
    // The stake field's text for a stored stake: empty unless above 0.
    static QString einsatzAlsText(std::int32_t einsatz);
};
