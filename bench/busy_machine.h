// A busy machine for the benchmarks: while a BusyMachine lives, one process per
// processor runs unrelated work (a small integer hash loop over a private
// buffer), so that a timed case competes for processors as it would beside
// other programs. They are processes of their own, not threads of the
// benchmark, so that the plug-in sees them as the system shows other programs
// (win32 GetSystemTimes against its own GetProcessTimes). Two kinds:
// - kLowestPriority: at the lowest scheduling priority (nice 19), work that
//   gives way to the preview;
// - kSamePriority: at the benchmark's own priority, as a parallel build or any
//   other program the user started takes the processors.
// The load is reproducible: it starts with the object and stops when the object
// is destroyed, whatever else runs on the machine; the processes also end when
// the benchmark does, however it ends.
//
//   { bench_support::BusyMachine busy; ... time something ... }
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace bench_support {

enum class BusyPriority { kLowestPriority, kSamePriority };

class BusyMachine {
public:
    // processes <= 0: one per processor.
    explicit BusyMachine(BusyPriority priority = BusyPriority::kLowestPriority, int processes = 0) {
        const unsigned count =
            processes > 0 ? static_cast<unsigned>(processes) : std::thread::hardware_concurrency();
        const int nice = priority == BusyPriority::kLowestPriority ? 19 : getpriority(PRIO_PROCESS, 0);
        const pid_t parent = getpid();
        for (unsigned i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) Work(i, nice, parent);  // never returns
            if (child > 0) children_.push_back(child);
        }
    }
    ~BusyMachine() {
        for (const pid_t child : children_) kill(child, SIGKILL);
        for (const pid_t child : children_) waitpid(child, nullptr, 0);
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

    int Processes() const { return static_cast<int>(children_.size()); }

private:
    // The child of a process that may run other threads: only calls that are
    // safe after fork, no allocation.
    [[noreturn]] static void Work(unsigned seed, int nice, pid_t parent) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
        setpriority(PRIO_PROCESS, 0, nice);
        uint32_t buffer[4096];  // 16 KB: stays in the core's own cache
        for (uint32_t& v : buffer) v = seed;
        uint32_t h = 2166136261u ^ seed;
        for (;;)
            for (uint32_t& v : buffer) {
                h = (h ^ v) * 16777619u;
                v = h;
                __asm__ volatile("" : : "r"(h) : "memory");
            }
    }

    std::vector<pid_t> children_;
};

}  // namespace bench_support
