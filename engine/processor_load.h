// How many threads the preview's regions may take beside other programs: as
// many as the processors they leave idle, at least two. Other programs of the
// preview's own priority (a parallel build, say) share the processors with its
// threads turn by turn, and threads that meet each other many times a second
// then wait for whichever of them the system holds back; a team no larger than
// the idle processors keeps its processors. The machine's and the process's
// processor times are read through win32 (GetSystemTimes, GetProcessTimes), at
// most every kSampleEvery, never per region: other programs' share is what the
// machine ran beside this process between two readings.
#pragma once

#include <chrono>
#include <cstdint>

// Processor times, in the 100-ns units of win32: the machine's (its system
// time counts its idle time too) and this process's own.
struct ProcessorTimes {
    uint64_t idle = 0, kernel = 0, user = 0;
    uint64_t ownKernel = 0, ownUser = 0;
};

// Processors' worth of work that other programs ran between two readings on a
// machine of `processors`; negative when the readings cannot be compared (no
// time passed, or a counter went back).
double OtherProgramsProcessors(const ProcessorTimes& from, const ProcessorTimes& to, int32_t processors);

// The rule: threads beside other programs keeping `busy` processors' worth busy
// on a machine of `processors`: the processors they leave, to the nearest whole
// one, at least two (one on a machine of one) and at most `processors`.
int32_t ThreadsBesideOtherPrograms(double busy, int32_t processors);

// Readings at most every kSampleEvery, and the thread bound they give.
class ProcessorLoadSampler {
public:
    static constexpr std::chrono::milliseconds kSampleEvery{250};

    // Whether a reading made at `now` would be taken.
    bool Due(std::chrono::steady_clock::time_point now) const { return !read_ || now - readAt_ >= kSampleEvery; }
    // Takes a reading made at `now` when due (null: it could not be made) and
    // answers the bound from each window between readings; `processors` until
    // two readings could be compared (the first only opens the window).
    int32_t Sample(std::chrono::steady_clock::time_point now, const ProcessorTimes* reading, int32_t processors);
    int32_t Bound(int32_t processors) const { return bound_ > 0 ? bound_ : processors; }

private:
    bool read_ = false;
    std::chrono::steady_clock::time_point readAt_{};
    ProcessorTimes last_{};
    int32_t bound_ = 0;
};

// The bound in force for the process's regions, from the machine's readings
// (omp_get_num_procs() processors); a thread that finds another sampling
// answers the last bound.
int32_t ThreadsBesideOtherPrograms();
// Makes ThreadsBesideOtherPrograms answer `threads` until called with 0 or
// less, which lets it read the machine again. For tests that need a given
// team whatever else the machine runs.
void OverrideThreadsBesideOtherPrograms(int32_t threads);
