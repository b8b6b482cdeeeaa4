#pragma once

#include <functional>

class QWidget;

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

// Context help of a window: gives the window the help context `kontext` and
// lets F1 open the topic of the focused control, or of the nearest parent
// with a context ("HelpContext" property, 0 = none), up to the window. Where
// every number is 0, F1 opens nothing.
void KontextHilfe(QWidget *fenster, int kontext);
