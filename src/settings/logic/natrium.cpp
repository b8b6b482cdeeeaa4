#include "settings/logic/natrium.h"

#include <cstdlib>

#include <QString>

#include "app/logic/bibliothek.h"

const Natrium &NatriumBereit()
{
    static const Natrium funktionen = [] {
        TBibliothek b(SVX_SODIUM_BIBLIOTHEK, QStringLiteral("Die Signaturprüfung kann nicht geladen werden:"));
        if (b.funktion<decltype(sodium_init)>("sodium_init")() < 0)
            std::abort(); // no safe way on without a working random source
        return Natrium{b.funktion<decltype(crypto_sign_keypair)>("crypto_sign_keypair"),
                       b.funktion<decltype(crypto_sign_seed_keypair)>("crypto_sign_seed_keypair"),
                       b.funktion<decltype(crypto_sign_ed25519_sk_to_pk)>("crypto_sign_ed25519_sk_to_pk"),
                       b.funktion<decltype(crypto_sign_detached)>("crypto_sign_detached"),
                       b.funktion<decltype(crypto_sign_verify_detached)>("crypto_sign_verify_detached"),
                       b.funktion<decltype(sodium_memcmp)>("sodium_memcmp"),
                       b.funktion<decltype(sodium_memzero)>("sodium_memzero")};
    }();
    return funktionen;
}
