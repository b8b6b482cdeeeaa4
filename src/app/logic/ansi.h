#pragma once

// The program's files keep their texts in Windows-1252 as length-prefixed
// slots: one length byte, then the characters. Integers are little-endian.

#include <cstdint>

#include <QByteArray>
#include <QString>

// Characters that Windows-1252 lacks become a similar character or "?".
QByteArray NachAnsi(const QString &text);
QString VonAnsi(const QByteArray &bytes);

// A slot of `groesse` bytes at `offset` holds at most groesse - 1 characters.
// Writing touches only the length byte and the value's bytes; the rest of the
// slot keeps what it held. Reading clamps a length byte beyond the slot.
void SchreibeKurzString(QByteArray &satz, int offset, int groesse, const QString &text);
QString LeseKurzString(const QByteArray &satz, int offset, int groesse);

void SchreibeInt32(QByteArray &satz, int offset, std::int32_t wert);
std::int32_t LeseInt32(const QByteArray &satz, int offset);
