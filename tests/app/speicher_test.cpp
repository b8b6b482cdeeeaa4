#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/logic/speicher.h"

namespace {

// Whether the mapping that holds `adresse` is marked for huge pages ("hg"
// among its VmFlags in /proc/self/smaps).
bool FuerGrosseSeitenMarkiert(const void *adresse)
{
    const auto a = reinterpret_cast<std::uintptr_t>(adresse);
    std::ifstream smaps("/proc/self/smaps");
    std::string zeile;
    bool drin = false;
    while (std::getline(smaps, zeile)) {
        std::uintptr_t von = 0, bis = 0;
        char strich = 0;
        if (std::sscanf(zeile.c_str(), "%lx%c%lx", &von, &strich, &bis) == 3 && strich == '-') {
            drin = von <= a && a < bis;
            continue;
        }
        if (drin && zeile.rfind("VmFlags:", 0) == 0)
            return (zeile + ' ').find(" hg ") != std::string::npos;
    }
    return false;
}

// The small blocks the windows are built from land in the part of the heap
// marked for a huge page.
TEST(Speicher, KleineBloeckeKommenAufDieGrosseSeite)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator has no heap to grow";
#endif
    HeapVorbereiten();
    std::vector<void *> bloecke;
    bool markiert = false;
    for (int i = 0; i < 256 && !markiert; ++i) { // up to 2 MiB
        bloecke.push_back(std::malloc(8 << 10));
        markiert = FuerGrosseSeitenMarkiert(bloecke.back());
    }
    for (void *block : bloecke)
        std::free(block);
    EXPECT_TRUE(markiert);
}

} // namespace
