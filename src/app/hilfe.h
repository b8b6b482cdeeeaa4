#pragma once

#include <functional>

// Help requests of the whole program: a topic by its context number, the
// contents page, the search page. The help viewer registers itself here;
// until one is registered the requests are dropped.
void HilfeThema(int kontext);
void HilfeInhalt(int kontext);
void HilfeSuchen();

struct HilfeBetrachter
{
    std::function<void(int)> thema;
    std::function<void(int)> inhalt;
    std::function<void()> suchen;
};
void SetzeHilfeBetrachter(HilfeBetrachter betrachter);
