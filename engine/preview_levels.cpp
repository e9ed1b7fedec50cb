#include "engine/preview_levels.h"

#include <algorithm>

#include "engine/work_threads.h"

// Byte j lies in level j / 2, which the loop from the first level up has read
// before it writes byte j. In parallel: levels L..H - 1 with H <= 2L read bytes 2L..2H - 1 and write bytes
// L..H - 1, apart from each other and from every byte earlier stretches wrote;
// so the range is narrowed in stretches that double, each shared out.
void NarrowInPlace(int16_t* levels, int64_t begin, int64_t end) {
    auto* bytes = reinterpret_cast<uint8_t*>(levels);
    constexpr int64_t kFirstStretch = 1 << 16;
    const int64_t serialEnd = std::min(end, std::max(begin, kFirstStretch));
    for (int64_t j = begin; j < serialEnd; ++j) bytes[j] = static_cast<uint8_t>(levels[j]);
    if (serialEnd >= end) return;
    const int32_t threads = ChooseStreamThreads(end - serialEnd, (end - serialEnd) / kFirstStretch + 1);
#pragma omp parallel num_threads(threads) default(none) shared(levels, bytes, serialEnd, end)
    for (int64_t low = serialEnd; low < end; low *= 2) {
        const int64_t high = std::min(end, 2 * low);
#pragma omp for schedule(static)
        for (int64_t j = low; j < high; ++j) bytes[j] = static_cast<uint8_t>(levels[j]);
    }
}
