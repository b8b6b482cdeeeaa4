#include "settings/logic/natrium.h"

#include <cstdlib>

void NatriumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    if (!bereit)
        std::abort();
}
