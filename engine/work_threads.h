// How many threads a parallel region of the preview takes: as many as the work
// keeps busy, never more than the caller's OpenMP setting allows nor than the
// processors other programs leave (engine/processor_load.h). The module never
// changes that setting; each region asks for its count with a num_threads
// clause.
#pragma once

#include <cstdint>

// Pixels of work that pay for one more thread of a solve or a blur: below this a
// thread's share would cost less than the barriers it has to meet.
constexpr int64_t kPixelsPerThread = 32768;
// The bound in force: kPixelsPerThread, unless a test lowers it to run small
// planes on several threads.
extern int64_t g_pixelsPerThread;

// The most threads a region of the calling thread may take: its
// omp_get_max_threads(), no more than ThreadsBesideOtherPrograms(); at least 1.
int32_t AllowedWorkThreads();

// min(AllowedWorkThreads(), pixels / g_pixelsPerThread, units), at least 1. `units` is the number of pieces the work is dealt in:
// more threads than pieces would only wait.
int32_t ChooseWorkThreads(int64_t pixels, int64_t units);

// Elements of a plain copy or conversion per thread, as a multiple of the
// pixels of a solve: a thread's share of a copy costs little beside waking it,
// so a copy of an incremental update's rows stays on the calling thread.
constexpr int64_t kStreamElementsPerPixel = 8;
// ChooseWorkThreads for a loop that only streams `elements` through memory.
int32_t ChooseStreamThreads(int64_t elements, int64_t units);
