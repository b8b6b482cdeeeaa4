#pragma once

#include <QString>

// A message that ends the action (the user can mend its cause).
struct THinweis
{
    enum class Art { Fehler, Information };
    Art art;
    QString text;
    int hilfeKontext = 0; // non-zero: the box offers Help for this topic

    bool operator==(const THinweis &o) const
    {
        return art == o.art && text == o.text && hilfeKontext == o.hilfeKontext;
    }
};
