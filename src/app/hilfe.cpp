/*
 * Forwards help requests to one registered viewer, held in a function-local static; each callback
 * is tested separately, so a viewer may leave some empty.
 */
#include "app/hilfe.h"

namespace {
HilfeBetrachter &betrachter()
{
    static HilfeBetrachter b;
    return b;
}
} // namespace

void SetzeHilfeBetrachter(HilfeBetrachter b) { betrachter() = std::move(b); }

void HilfeThema(int kontext)
{
    if (betrachter().thema)
        betrachter().thema(kontext);
}

void HilfeInhalt(int kontext)
{
    if (betrachter().inhalt)
        betrachter().inhalt(kontext);
}

void HilfeSuchen()
{
    if (betrachter().suchen)
        betrachter().suchen();
}
