// The thread bound beside other programs: the rule and the sampling of the
// machine's processor times.
#include "engine/processor_load.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <mutex>

#include "win32/windows.h"

namespace {

uint64_t Units(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

bool ReadProcessorTimes(ProcessorTimes* times) {
    FILETIME idle{}, kernel{}, user{}, created{}, exited{}, ownKernel{}, ownUser{};
    if (!GetSystemTimes(&idle, &kernel, &user) ||
        !GetProcessTimes(GetCurrentProcess(), &created, &exited, &ownKernel, &ownUser))
        return false;
    *times = ProcessorTimes{Units(idle), Units(kernel), Units(user), Units(ownKernel), Units(ownUser)};
    return true;
}

std::atomic<int32_t> g_override{0};
std::atomic<int32_t> g_bound{0};
std::atomic<std::chrono::steady_clock::rep> g_dueAt{0};
std::mutex g_samplerLock;
ProcessorLoadSampler g_sampler;

}  // namespace

double OtherProgramsProcessors(const ProcessorTimes& from, const ProcessorTimes& to, int32_t processors) {
    if (to.idle < from.idle || to.kernel < from.kernel || to.user < from.user || to.ownKernel < from.ownKernel ||
        to.ownUser < from.ownUser || processors < 1)
        return -1;
    const uint64_t total = (to.kernel - from.kernel) + (to.user - from.user);
    const uint64_t idle = to.idle - from.idle;
    if (total == 0 || idle > total) return -1;
    const uint64_t busy = total - idle;
    const uint64_t own = (to.ownKernel - from.ownKernel) + (to.ownUser - from.ownUser);
    // The machine's counters tick more coarsely than the process's: its own
    // time may come out above the machine's busy time.
    const uint64_t others = busy > own ? busy - own : 0;
    return static_cast<double>(processors) * static_cast<double>(others) / static_cast<double>(total);
}

int32_t ThreadsBesideOtherPrograms(double busy, int32_t processors) {
    assert(processors >= 1);
    const int32_t least = std::min(processors, 2);
    const double left = static_cast<double>(processors) - std::max(busy, 0.0);
    const double threads = std::floor(left + 0.5);
    return threads <= least ? least : std::min(processors, static_cast<int32_t>(threads));
}

int32_t ProcessorLoadSampler::Sample(std::chrono::steady_clock::time_point now, const ProcessorTimes* reading,
                                     int32_t processors) {
    if (!Due(now)) return Bound(processors);
    if (!reading) {
        read_ = false;
        return Bound(processors);
    }
    // The first reading only opens the window: the machine's average since it
    // started says nothing of now (a machine up for days, busy with builds
    // all morning and idle since), so every processor is allowed until a
    // window of kSampleEvery has passed.
    if (read_) {
        const double busy = OtherProgramsProcessors(last_, *reading, processors);
        if (busy >= 0) bound_ = ThreadsBesideOtherPrograms(busy, processors);
    }
    read_ = true;
    readAt_ = now;
    last_ = *reading;
    return Bound(processors);
}

int32_t ThreadsBesideOtherPrograms() {
    if (const int32_t fixed = g_override.load(std::memory_order_relaxed); fixed > 0) return fixed;
    const int32_t processors = std::max(omp_get_num_procs(), 1);
    const auto now = std::chrono::steady_clock::now();
    if (now.time_since_epoch().count() >= g_dueAt.load(std::memory_order_relaxed)) {
        std::unique_lock<std::mutex> lock(g_samplerLock, std::try_to_lock);
        if (lock.owns_lock() && g_sampler.Due(now)) {
            ProcessorTimes reading;
            const bool read = ReadProcessorTimes(&reading);
            g_bound.store(g_sampler.Sample(now, read ? &reading : nullptr, processors), std::memory_order_relaxed);
            const auto due = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       ProcessorLoadSampler::kSampleEvery);
            g_dueAt.store(due.time_since_epoch().count(), std::memory_order_relaxed);
        }
    }
    const int32_t bound = g_bound.load(std::memory_order_relaxed);
    return bound > 0 ? std::min(bound, processors) : processors;
}

void OverrideThreadsBesideOtherPrograms(int32_t threads) {
    g_override.store(threads > 0 ? threads : 0, std::memory_order_relaxed);
}
