// BoxBlur4: a separable blur made of four box filters of width R per axis, whose
// combined kernel is symmetric, spans offsets -(2R - 2) .. 2R - 2 and sums to 1
// (for R = 2: 1 4 6 4 1 over 16; R = 1 is the identity). Values outside the
// rectangle count as zero, so the blur loses weight near its edges.
//
// It runs in one parallel region whose thread count follows the rectangle's
// size, bounded by the caller's OpenMP setting (engine/work_threads.h): along
// rows in bands of 8 rows taken two at a time, then, once every band is done, along columns in
// groups of 8 columns taken up to four at a time (one sweep down the rows for
// 32 columns). Bands and sweeps go to whichever thread is free next, without
// barriers (engine/staged_work.h). Every band and group is blurred by one
// thread alone and in the same way, so the result does not depend on the thread
// count. The work uses AVX2: call it only after the processor check has
// answered yes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/box_blur_lines.h"
#include "sdk/host_types.h"

// 1 / R^4 as a float, R^4 formed in double: a 32-bit R^4 would overflow from
// R = 216 on.
float BoxBlurScale(int32_t radius);

// Blurs the width x height rectangle starting at `src` into the one starting at
// `dst` (the same plane, or another with the same stride). Width and height are
// multiples of 8; rows are `stride` floats apart. A radius below 1 blurs as 1.
// Answers 0, or 'MEMO' with `dst` untouched when the threads' scratch space cannot
// be had; it is taken before the region starts and released before the call
// returns, through the engine's plane allocator (one block per thread).
HostErr BoxBlur4(const float* src, float* dst, int32_t stride, int32_t width, int32_t height, int32_t radius);

// The scratch bytes BoxBlur4 takes for a rectangle, a radius and a thread count
// (with one thread, room for the row pass's two lines of bands); and the bytes
// that serve the blur, with one line.
uint64_t BoxBlurScratchBytes(int32_t width, int32_t height, int32_t radius, int32_t threads);
uint64_t BoxBlurScratchBytesServing(int32_t width, int32_t height, int32_t radius, int32_t threads);

// The threads' scratch blocks of a blur, all taken before its region so that a
// failure is reported on the calling thread and no thread meets a missing block.
// A block holds the row pass's line, or the column pass's lines of one sweep.
// Released through the engine's plane allocator when the object ends.
class BoxBlurScratch {
public:
    BoxBlurScratch() = default;
    ~BoxBlurScratch();
    BoxBlurScratch(const BoxBlurScratch&) = delete;
    BoxBlurScratch& operator=(const BoxBlurScratch&) = delete;

    // One block per thread for rectangles up to width x height, and
    // `extraFloats` more floats per thread after it; false when a block cannot be
    // had.
    bool Allocate(int32_t threads, int32_t width, int32_t height, int32_t radius, int64_t extraFloats = 0);
    float* Line(int32_t thread) const { return static_cast<float*>(blocks_[static_cast<size_t>(thread)]); }
    // The bands the row pass takes at once in a block, for lines of `width`
    // pixels: kRowBandsTwoLines where the block holds two lines, else
    // kRowBandsAtOnce.
    int32_t RowBandsAtOnce(int32_t width, int32_t radius) const;
    // The extra floats of thread `thread`, 32-byte aligned.
    float* Extra(int32_t thread) const { return Line(thread) + lineFloats_; }

private:
    std::vector<void*> blocks_;
    int64_t lineFloats_ = 0;
};

// The rectangle's rows in bands of 8, taken in runs of up to kRowBandsAtOnce,
// and its columns in sweeps of up to kColumnGroupsPerSweep groups of 8: how a
// blur's work is dealt out.
struct BoxBlurUnits {
    int32_t bands;
    int32_t bandRuns;
    int32_t groups;
    int32_t perSweep;  // groups per sweep
    int32_t sweeps;
};
// Narrow rectangles take fewer groups per sweep, so that each of `threads`
// threads has two sweeps; large radii too, so that a sweep's ring of rows stays
// in a core's cache.
BoxBlurUnits MakeBoxBlurUnits(int32_t width, int32_t height, int32_t radius, int32_t threads);

// The blur's two passes on a share of the work, with `line` the thread's scratch
// block: bands [band, end) along the rows from src to dst, up to `atOnce`
// (BoxBlurScratch::RowBandsAtOnce) at a time, or run `run` of
// the units' band runs; and sweep `sweep` down the columns of dst in place.
// Every band must be done before any sweep starts.
void BoxBlurBands(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, int32_t band,
                  int32_t end, float* line, int32_t atOnce = kRowBandsAtOnce);
void BoxBlurBandRun(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius,
                    const BoxBlurUnits& units, int32_t run, float* line);
void BoxBlurSweep(float* dst, int32_t stride, int32_t height, int32_t radius, const BoxBlurUnits& units,
                  int32_t sweep, float* line);
