#pragma once

// The signature library, initialised once before the first signature is
// made or checked.

#include <sodium.h>

// Ends the program when the library can't be initialised (no working random
// source): there is no safe way on without one.
void NatriumBereit();
