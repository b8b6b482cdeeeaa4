#include "core/programm.h"

QString Fenstertitel(const QString &text)
{
    const QString teil = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    return ProgName + QLatin1Char(' ') + ProgVersion + QStringLiteral("   - ") + teil + QStringLiteral(" -");
}
