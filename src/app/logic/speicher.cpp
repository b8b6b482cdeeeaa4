#include "app/logic/speicher.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void HeapVorbereiten()
{
    constexpr std::uintptr_t seite = 2u << 20;
    constexpr int vorrat = 4 << 20;
    // The heap is grown once by `vorrat`, and a free at its top must not hand
    // the grown part straight back.
    mallopt(M_TRIM_THRESHOLD, 2 * vorrat);
    mallopt(M_TOP_PAD, vorrat);
    const auto anfang = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Blocks below the mapping threshold come from the heap; a few of them
    // outgrow what is left of it, and the heap grows by `vorrat` at once.
    std::array<void *, 8> bloecke{};
    for (void *&block : bloecke) {
        block = std::malloc(64 << 10);
        if (reinterpret_cast<std::uintptr_t>(sbrk(0)) != anfang)
            break;
    }
    const auto ende = reinterpret_cast<std::uintptr_t>(sbrk(0));
    for (void *block : bloecke)
        std::free(block);
    mallopt(M_TOP_PAD, 128 << 10); // the library's own default
    const std::uintptr_t huge = (anfang + seite - 1) & ~(seite - 1);
    if (anfang != ende && huge + seite <= ende)
        madvise(reinterpret_cast<void *>(huge), seite, MADV_HUGEPAGE);
}
