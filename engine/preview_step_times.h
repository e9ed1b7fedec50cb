// How long the steps of the last render of the preview took, in milliseconds of
// the wall clock: a few clock readings a render, read by the benchmarks to tell
// where an update's time goes.
#pragma once

#include <chrono>

struct PreviewStepTimes {
    double checksums = 0;  // fusing links, the checksum pass and the dirty rectangle
    double record = 0;     // the rasterizer's walk and the stroke ranges it sampled
    double walk = 0;       // of record: the walk over the art on the host's thread, before the ranges
    double replay = 0;     // the primitives drawn into the fields, and the stencil clean-up
    double copies = 0;     // the changed rectangle shrunk (and copied as the last render where the solve does not)
    double levels = 0;     // the solver's scratch weighed against the memory bound
    double solve = 0;      // the tone solver, which also widens the original's bytes into levels on its
                           // rows, copies the changed rectangle and narrows the output rows to bytes
    double narrow = 0;     // what is left between the solve and the write (nothing: the solve narrows)
    double write = 0;      // the bytes written into the preview raster
};

// Laps of the wall clock: each Lap stores the milliseconds since the last one
// (or since the clock was made or restarted).
class StepClock {
public:
    void Lap(double& milliseconds) {
        const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        milliseconds = std::chrono::duration<double, std::milli>(now - m_last).count();
        m_last = now;
    }
    // The next lap starts now.
    void Restart() { m_last = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};
