// The box blur's driver: the scale, the threads' scratch lines and the parallel
// region that deals bands and column groups to the threads.
#include "engine/box_blur.h"

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "engine/box_blur_lines.h"
#include "engine/plane_allocator.h"
#include "engine/staged_work.h"
#include "engine/work_threads.h"
#include "shell/result_codes.h"

namespace {

constexpr int64_t kVectorBytes = 8 * sizeof(float);

// Vectors of a sweep's ring and sums beyond which it takes fewer groups, so that
// it stays within a core's second-level cache (512 KB).
constexpr int64_t kSweepRingVectors = 16384;

// Groups of 8 columns per sweep: no more than the ring's cache share allows,
// and as many sweeps as make a whole number of rounds of the threads, two at
// least: a stage of sweeps lasts as long as its busiest thread, and a thread the
// system holds back leaves the others something to take.
int32_t ColumnGroupsPerSweep(int32_t width, int32_t height, int32_t radius, int32_t threads) {
    const int64_t perGroup = 4 + ColumnRingSlots(height, radius);
    const int64_t most = std::clamp<int64_t>(kSweepRingVectors / perGroup, 1, kColumnGroupsPerSweep);
    const int64_t groups = std::max<int64_t>(1, width / 8), t = threads;
    int64_t sweeps = std::max((groups + most - 1) / most, 2 * t);
    sweeps = (sweeps + t - 1) / t * t;
    return static_cast<int32_t>(std::clamp<int64_t>((groups + sweeps - 1) / sweeps, 1, most));
}

// With one thread, the row pass takes two lines of bands at once
// (BlurRowBandsTwoLines).
int32_t OneThreadRowBands(int32_t threads) { return threads == 1 ? kRowBandsTwoLines : kRowBandsAtOnce; }

// A thread's block: the row pass's lines for `rowBands` bands at once, or the
// column pass's of one sweep.
int64_t ScratchVectors(int32_t width, int32_t height, int32_t radius, int32_t threads, int32_t rowBands) {
    return std::max(rowBands * BoxBlurLineVectors(width, radius),
                    ColumnScratchVectors(ColumnGroupsPerSweep(width, height, radius, threads), height, radius));
}

}  // namespace

int64_t BoxBlurLineVectors(int64_t length, int64_t radius) { return length + 3 * radius + 2; }

int64_t ColumnRingSlots(int64_t height, int64_t radius) { return std::min(4 * radius + 1, height + 4 * radius); }

int64_t ColumnScratchVectors(int64_t groups, int64_t height, int64_t radius) {
    return groups * (4 + ColumnRingSlots(height, radius));
}

RowStrip MakeRowStrip(int32_t width, int32_t radius, int32_t begin, int32_t end) {
    assert(begin >= 0 && begin < end && end <= width && begin % 8 == 0 && end % 8 == 0 && radius >= 1);
    const int64_t r = radius, head = 2 * r + 2;
    // Pixel i is final after step i + 4R; the cut's pixel `at` enters at step
    // at + 2R + 2. The strip before stores up to the multiple of 8 at or below
    // at - 2R + 2, what is final when it stops.
    auto stored = [&](int32_t at) {
        const int64_t last = at - 2 * r + 2;
        return static_cast<int32_t>(last <= 0 ? 0 : last / 8 * 8);
    };
    RowStrip strip{};
    strip.inBegin = begin;
    strip.inEnd = end;
    strip.stepBegin = begin == 0 ? 0 : begin + head;
    strip.stepEnd = end == width ? width + 4 * r : end + head;
    strip.outBegin = begin == 0 ? 0 : stored(begin);
    strip.outEnd = end == width ? width : stored(end);
    return strip;
}

int64_t RowStripStateFloats(int32_t radius) { return 8 * (4 + 4 * int64_t{radius} + 8); }

BoxBlurScratch::~BoxBlurScratch() {
    for (void* block : blocks_) g_planeAllocator.release(block);
}

bool BoxBlurScratch::Allocate(int32_t threads, int32_t width, int32_t height, int32_t radius,
                              int64_t extraFloats) {
    assert(threads >= 1 && blocks_.empty() && extraFloats >= 0);
    lineFloats_ = ScratchVectors(width, height, std::max(radius, 1), threads, OneThreadRowBands(threads)) * 8;
    const uint64_t bytes = static_cast<uint64_t>(lineFloats_ + (extraFloats + 7) / 8 * 8) * sizeof(float);
    blocks_.reserve(static_cast<size_t>(threads));
    for (int32_t i = 0; i < threads; ++i) {
        void* block = nullptr;
        const HostErr err = g_planeAllocator.allocate(bytes, &block, "blurLine");
        if (block) blocks_.push_back(block);
        if (err != 0 || !block) return false;
    }
    return true;
}

uint64_t BoxBlurScratchBytes(int32_t width, int32_t height, int32_t radius, int32_t threads) {
    threads = std::max(threads, 1);
    const int64_t vectors = ScratchVectors(width, height, std::max(radius, 1), threads, OneThreadRowBands(threads));
    return static_cast<uint64_t>(threads) * static_cast<uint64_t>(vectors) * kVectorBytes;
}

uint64_t BoxBlurScratchBytesServing(int32_t width, int32_t height, int32_t radius, int32_t threads) {
    threads = std::max(threads, 1);
    const int64_t vectors = ScratchVectors(width, height, std::max(radius, 1), threads, kRowBandsAtOnce);
    return static_cast<uint64_t>(threads) * static_cast<uint64_t>(vectors) * kVectorBytes;
}

int32_t BoxBlurScratch::RowBandsAtOnce(int32_t width, int32_t radius) const {
    return lineFloats_ >= 8 * kRowBandsTwoLines * BoxBlurLineVectors(width, std::max(radius, 1)) ? kRowBandsTwoLines
                                                                                                   : kRowBandsAtOnce;
}

float BoxBlurScale(int32_t radius) {
    assert(radius >= 1);
    const double r = radius;
    return static_cast<float>(1.0 / (r * r * r * r));
}

BoxBlurUnits MakeBoxBlurUnits(int32_t width, int32_t height, int32_t radius, int32_t threads) {
    assert(width % 8 == 0 && height % 8 == 0 && threads >= 1);
    const int32_t groups = width / 8;
    const int32_t perSweep = ColumnGroupsPerSweep(width, height, std::max(radius, 1), threads);
    const int32_t bands = height / 8;
    return {bands, (bands + kRowBandsAtOnce - 1) / kRowBandsAtOnce, groups, perSweep,
            (groups + perSweep - 1) / perSweep};
}

void BoxBlurBands(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, int32_t band,
                  int32_t end, float* line, int32_t atOnce) {
    assert(atOnce == kRowBandsAtOnce || atOnce == kRowBandsTwoLines);
    while (band < end) {
        const ptrdiff_t first = ptrdiff_t{8} * band * stride;
        if (atOnce == kRowBandsTwoLines && end - band >= kRowBandsTwoLines) {
            BlurRowBandsTwoLines(src + first, dst + first, stride, width, radius, BoxBlurScale(radius), line);
            band += kRowBandsTwoLines;
            continue;
        }
        const int32_t bands = std::min(kRowBandsAtOnce, end - band);
        BlurRowBands(src + first, dst + first, stride, width, bands, radius, BoxBlurScale(radius), line);
        band += bands;
    }
}

void BoxBlurBandRun(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius,
                    const BoxBlurUnits& units, int32_t run, float* line) {
    const int32_t band = run * kRowBandsAtOnce;
    assert(band < units.bands);
    BoxBlurBands(src, dst, stride, width, radius, band, std::min(units.bands, band + kRowBandsAtOnce), line);
}

void BoxBlurSweep(float* dst, int32_t stride, int32_t height, int32_t radius, const BoxBlurUnits& units,
                  int32_t sweep, float* line) {
    const int32_t first = sweep * units.perSweep;
    const int32_t taken = std::min(units.perSweep, units.groups - first);
    assert(taken >= 1);
    BlurColumnGroups(dst + ptrdiff_t{8} * first, stride, height, taken, radius, BoxBlurScale(radius), line);
}

HostErr BoxBlur4(const float* src, float* dst, int32_t stride, int32_t width, int32_t height, int32_t radius) {
    if (width <= 0 || height <= 0) return 0;
    assert(src && dst && width % 8 == 0 && height % 8 == 0 && stride >= width);
    radius = std::max(radius, 1);
    const int32_t threads = ChooseWorkThreads(int64_t{width} * height, std::max(width, height) / 8);
    BoxBlurScratch scratch;
    if (!scratch.Allocate(threads, width, height, radius)) return kErrAlignedAlloc;
    const BoxBlurUnits units = MakeBoxBlurUnits(width, height, radius, threads);
    StagedWork work;
    work.AddStage(units.bandRuns);
    work.AddStage(units.sweeps);
#pragma omp parallel num_threads(threads) default(none) shared(src, dst, stride, width, height, radius, scratch, units, work)
    {
        float* line = scratch.Line(omp_get_thread_num());
        work.Run([&](int32_t stage, int32_t unit) {
            if (stage == 0)
                BoxBlurBandRun(src, dst, stride, width, radius, units, unit, line);
            else
                BoxBlurSweep(dst, stride, height, radius, units, unit, line);
        });
    }
    return 0;
}
