#pragma once

// Backs the part of the heap the windows are built in by a transparent huge
// page, where the system allows it (its "madvise" or "always" mode). The start
// builds its windows from some thousands of small heap blocks, about 1.7 MiB
// of fresh heap, and every 4 KiB page of it costs a page fault at its first
// touch; one 2 MiB page takes their place. Call first thing in main(), before
// the heap holds much. Does nothing where the heap can't be grown ahead.
void HeapVorbereiten();
