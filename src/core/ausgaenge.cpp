#include "core/ausgaenge.h"

QString AusgangText(int ausgang) { return QString::number(ausgang); }

QString TippText(int tipp) { return tipp >= 0 && tipp < 3 ? AusgangText(AusgangVonTipp(tipp)) : QString(); }

std::optional<int> TippAusText(const QString &text)
{
    for (int i = 0; i < 3; ++i)
        if (text == TippText(i))
            return i;
    return std::nullopt;
}

QStringList TippTexte() { return {TippText(0), TippText(1), TippText(2)}; }
