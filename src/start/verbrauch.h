#pragma once

// The line the start-up benchmark reads at the ready mark: what the process
// has used so far. Header-only, so that the benchmark's bare window prints
// it the same way without linking anything of the program.

#include <cstdio>

#include <sys/resource.h>

inline void VerbrauchMelden()
{
    rusage verbrauch{};
    getrusage(RUSAGE_SELF, &verbrauch);
    const double cpu = (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1e3 +
                       (verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1e3;
    std::printf("Verbrauch: CPU %.1f ms, Spitzen-RSS %ld KiB\n", cpu, verbrauch.ru_maxrss);
}
