// The box blur's driver: the scale, the threads' scratch lines and the parallel
// region that deals bands and column groups to the threads.
#include "engine/box_blur.h"

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/box_blur_lines.h"
#include "engine/plane_allocator.h"
#include "shell/result_codes.h"

namespace {

constexpr uint64_t kVectorBytes = 8 * sizeof(float);

// One scratch block per thread, all taken before the region so that a failure is
// reported on the calling thread and no thread ever meets a missing block. A
// block holds the row pass's line, or the column pass's lines of one sweep.
class ScratchLines {
public:
    ScratchLines() = default;
    ~ScratchLines() {
        for (void* block : blocks_) g_planeAllocator.release(block);
    }
    ScratchLines(const ScratchLines&) = delete;
    ScratchLines& operator=(const ScratchLines&) = delete;

    bool Allocate(int32_t count, int64_t vectors) {
        assert(count >= 1 && vectors >= 1);
        blocks_.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            void* block = nullptr;
            const HostErr err =
                g_planeAllocator.allocate(static_cast<uint64_t>(vectors) * kVectorBytes, &block, "blurLine");
            if (block) blocks_.push_back(block);
            if (err != 0 || !block) return false;
        }
        return true;
    }
    float* Line(int32_t thread) const { return static_cast<float*>(blocks_[static_cast<size_t>(thread)]); }

private:
    std::vector<void*> blocks_;
};

}  // namespace

int64_t BoxBlurLineVectors(int64_t length, int64_t radius) { return length + 3 * radius + 2; }

namespace {

int64_t ScratchVectors(int32_t width, int32_t height, int32_t radius) {
    return std::max(BoxBlurLineVectors(width, radius), kColumnGroupsPerSweep * BoxBlurLineVectors(height, radius));
}

}  // namespace

uint64_t BoxBlurScratchBytes(int32_t width, int32_t height, int32_t radius, int32_t threads) {
    const int64_t vectors = ScratchVectors(width, height, std::max(radius, 1));
    return static_cast<uint64_t>(std::max(threads, 1)) * static_cast<uint64_t>(vectors) * kVectorBytes;
}

float BoxBlurScale(int32_t radius) {
    assert(radius >= 1);
    const double r = radius;
    return static_cast<float>(1.0 / (r * r * r * r));
}

HostErr BoxBlur4(const float* src, float* dst, int32_t stride, int32_t width, int32_t height, int32_t radius) {
    if (width <= 0 || height <= 0) return 0;
    assert(src && dst && width % 8 == 0 && height % 8 == 0 && stride >= width);
    radius = std::max(radius, 1);
    const float scale = BoxBlurScale(radius);
    const int32_t threads = std::max(omp_get_max_threads(), 1);
    const int64_t vectors = ScratchVectors(width, height, radius);
    ScratchLines lines;
    if (!lines.Allocate(threads, vectors)) return kErrAlignedAlloc;

    const int32_t bands = height / 8, groups = width / 8;
    const ptrdiff_t bandStep = ptrdiff_t{8} * stride;
#pragma omp parallel num_threads(threads) default(none) \
    shared(src, dst, stride, width, height, radius, scale, lines, bands, groups, bandStep)
    {
        // The runtime may give fewer threads than asked for, never more.
        const int32_t count = omp_get_num_threads(), self = omp_get_thread_num();
        float* line = lines.Line(self);
        for (int32_t b = self; b < bands; b += count)
            BlurRowBand(src + b * bandStep, dst + b * bandStep, stride, width, radius, scale, line);
#pragma omp barrier
        // Narrow rectangles take fewer groups per sweep, so that every thread has one.
        const int32_t perSweep = std::clamp(groups / count, 1, int32_t{kColumnGroupsPerSweep});
        const int32_t sweeps = (groups + perSweep - 1) / perSweep;
        for (int32_t w = self; w < sweeps; w += count) {
            const int32_t first = w * perSweep;
            const int32_t taken = std::min(perSweep, groups - first);
            BlurColumnGroups(dst + ptrdiff_t{8} * first, stride, height, taken, radius, scale, line);
        }
    }
    return 0;
}
