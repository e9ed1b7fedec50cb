// A busy machine for the benchmarks: while a BusyMachine lives, one process per
// processor runs unrelated work (a shell counting in a loop), so that a timed
// case competes for processors as it would beside other programs. They are
// processes of their own, not threads of the benchmark, so that the plug-in
// sees them as the system shows other programs (win32 GetSystemTimes against
// its own GetProcessTimes); they are spawned, not forked, so that they share
// none of the benchmark's memory (a forked copy would make every page the
// benchmark then writes a copy-on-write fault). Two kinds:
// - kLowestPriority: at the lowest scheduling priority (nice 19), work that
//   gives way to the preview;
// - kSamePriority: at the benchmark's own priority, as a parallel build or any
//   other program the user started takes the processors.
// The load is reproducible: it starts with the object and stops when the object
// is destroyed, whatever else runs on the machine; a process also ends by
// itself within a fraction of a second once the benchmark is gone, however it
// ended.
//
//   { bench_support::BusyMachine busy; ... time something ... }
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

extern char** environ;

namespace bench_support {

enum class BusyPriority { kLowestPriority, kSamePriority };

class BusyMachine {
public:
    // processes <= 0: one per processor.
    explicit BusyMachine(BusyPriority priority = BusyPriority::kLowestPriority, int processes = 0) {
        const unsigned count =
            processes > 0 ? static_cast<unsigned>(processes) : std::thread::hardware_concurrency();
        // Counts to 100000 again and again, and ends once its parent is gone.
        static char shell[] = "/bin/sh", flag[] = "-c",
                    loop[] = "while kill -0 $PPID 2>/dev/null; do i=0; "
                             "while [ $i -lt 100000 ]; do i=$((i+1)); done; done";
        char* const argv[] = {shell, flag, loop, nullptr};
        for (unsigned i = 0; i < count; ++i) {
            pid_t child = 0;
            if (posix_spawn(&child, shell, nullptr, nullptr, argv, environ) != 0) continue;
            children_.push_back(child);
            if (priority == BusyPriority::kLowestPriority) setpriority(PRIO_PROCESS, static_cast<id_t>(child), 19);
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
    std::vector<pid_t> children_;
};

}  // namespace bench_support
