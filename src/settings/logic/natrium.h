#pragma once

// The signature library's functions the program uses. The library is opened
// and initialised on first use: only a download or a signing needs it.

#include <sodium.h>

struct Natrium
{
    decltype(crypto_sign_keypair) *sign_keypair;
    decltype(crypto_sign_seed_keypair) *sign_seed_keypair;
    decltype(crypto_sign_ed25519_sk_to_pk) *sk_to_pk;
    decltype(crypto_sign_detached) *sign_detached;
    decltype(crypto_sign_verify_detached) *verify_detached;
    decltype(sodium_memcmp) *compare;
    decltype(sodium_memzero) *memzero;
};

// Throws EFehler when the library can't be opened; ends the program when it
// opens but can't be initialised (no working random source).
const Natrium &NatriumBereit();
