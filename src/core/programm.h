#pragma once

// The program's name and version, and what every window and message takes
// from them.

#include <QString>

inline const QString ProgName = QStringLiteral("Sorvenix");
inline const QString ProgVersion = QStringLiteral("1.3.1");

// Ends every message that stops a calculation.
inline const QString AbbruchZusatz = QStringLiteral("\r\rIch breche erst einmal ab.");

// "Sorvenix 1.3.1   - <name part> -".
QString Fenstertitel(const QString &text);
