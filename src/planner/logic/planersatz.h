#pragma once

// The planner file: one record of 44 bytes, no header. Texts are
// length-prefixed Windows-1252 slots of 6 bytes (at most 5 characters),
// integers little-endian, flags one byte each (set when not 0).

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QString>

struct TPlanerSatz
{
    static constexpr int Groesse = 44;
    // Offsets by field; arrays are indexed by outcome.
    static constexpr int OffQuotenTexte = 0, GrText = 6; // outcome k at 6 * k
    static constexpr int OffPositionen = 20;             // outcome k at 20 + 4 * k
    static constexpr int OffEinsatzText = 32;
    static constexpr int OffAbsichern = 38; // outcome k at 38 + k
    static constexpr int OffNurAbsichern = 41;
    static constexpr int OffTippKombi = 42;

    std::array<QString, 3> QuotenTexte;
    std::array<std::int32_t, 3> Positionen{};
    QString EinsatzText;
    std::array<bool, 3> Absichern{};
    bool NurAbsichern = false;
    std::uint8_t TippKombi = 0;

    QByteArray alsBytes() const;                          // padding and bytes behind the texts are 0
    static TPlanerSatz ausBytes(const QByteArray &bytes); // at least Groesse bytes
};
