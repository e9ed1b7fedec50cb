#include "effects/streamline_lines.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

#include "effects/streamline_stripes.h"
#include "geometry/bezier_fit.h"
#include "geometry/bezier_fit_path.h"
#include "shell/suites.h"

namespace {

// The fitting tolerance, in cell units.
constexpr double kFitTolerance = 0.01;
// Lines traced and not yet written that the stage holds at most.
constexpr int64_t kPendingLines = 256;
// Fine rows a band of the stripe image at least has: whole cell rows.
constexpr int32_t kBandRows = 8 * kStripeScale;
// How far below the row the calling thread looks at the other threads trace
// ahead, in fine rows.
constexpr int32_t kAheadRows = 32 * kStripeScale;
// How far to either side the crest pixels are followed to tell the top of a
// crest from its flanks, in fine pixels.
constexpr int32_t kTopReach = 64 * kStripeScale;
// A line traced ahead that climbs this far above its seed (cells) gives up.
constexpr double kClimb = 0.25;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A traced line waiting for its fit, then for its writing.
struct PendingLine {
    std::vector<Vec2> points;
    FittedPath fitted;
    HostErr err = 0;
    std::atomic<bool> fitted_done{false};
};

// A line traced ahead from the seed at a crest pixel, and what it read.
struct AheadLine {
    std::vector<Vec2> points;
    TraceLog log;
};

class LineStage {
public:
    LineStage(const TraceGrid& grid, float* image, HostArt result, const HostPathStyle& style)
        : grid_(grid), image_(image), result_(result), style_(style),
          bandCount_((grid.o + kBandRows - 1) / kBandRows), bandDone_(static_cast<size_t>(bandCount_)),
          pending_(kPendingLines) {}

    // The calling thread: traces, fits what no other thread has taken, writes.
    HostErr Trace(FitWork& work, StreamlineStageTimes& times) {
        const Clock::time_point start = Clock::now();
        HostErr err = TraceStreamlines(
            grid_, image_, [&](const Vec2* points, int32_t count) { return Add(points, count, work, times); },
            [&](int32_t lastRow) { NeedRows(lastRow, times); },
            [&](int64_t pixel, const Vec2&, Vec2Array& line) { return TakeAhead(pixel, line, times); });
        Finish();
        while (err == 0 && written_ < produced_.load(std::memory_order_relaxed))
            if ((err = WriteOldest(work, times)) == 0) ++times.lines;
        times.tracing += Since(start) - ownWork_;
        return err;
    }

    // Any other thread: renders bands while there are any, fits traced lines
    // and, with nothing else to do, traces lines ahead, until the tracing has
    // ended.
    void Help(FitWork& work, StreamlineStageTimes& times) {
        for (;;) {
            const uint32_t seen = toHelpers_.load(std::memory_order_acquire);
            if (RenderNextBand(times) || FitNext(work, times) || TraceAhead(times)) continue;
            if (finished_.load(std::memory_order_acquire)) return;
            toHelpers_.wait(seen, std::memory_order_acquire);
        }
    }

private:
    PendingLine& Slot(int64_t line) { return pending_[static_cast<size_t>(line % kPendingLines)]; }

    void Signal(std::atomic<uint32_t>& to) {
        to.fetch_add(1, std::memory_order_release);
        to.notify_all();
    }

    bool RenderNextBand(StreamlineStageTimes& times) {
        const int32_t b = nextBand_.fetch_add(1, std::memory_order_relaxed);
        if (b >= bandCount_) return false;
        const Clock::time_point start = Clock::now();
        const int32_t y0 = b * kBandRows, y1 = std::min(grid_.o - 1, y0 + kBandRows - 1);
        RenderStripeRows(image_, grid_.m, y0, y1, grid_.cells, grid_.h, grid_.l);
        bandDone_[static_cast<size_t>(b)].store(true, std::memory_order_release);
        Signal(toTracer_);
        times.stripes += Since(start);
        return true;
    }

    // Claims the next traced line nobody fits yet and fits it.
    bool FitNext(FitWork& work, StreamlineStageTimes& times) {
        int64_t line = nextFit_.load(std::memory_order_relaxed);
        do {
            if (line >= produced_.load(std::memory_order_acquire)) return false;
        } while (!nextFit_.compare_exchange_weak(line, line + 1, std::memory_order_acq_rel));
        const Clock::time_point start = Clock::now();
        PendingLine& p = Slot(line);
        p.err = FitBezierPoints(p.points.data(), static_cast<int32_t>(p.points.size()), kFitTolerance, nullptr, work,
                                p.fitted);
        p.fitted_done.store(true, std::memory_order_release);
        Signal(toTracer_);
        times.fitting += Since(start);
        return true;
    }

    bool Rendered(int32_t row) const {
        return bandDone_[static_cast<size_t>(row / kBandRows)].load(std::memory_order_acquire);
    }

    bool Crest(int32_t x, int32_t y) const {
        return x >= 1 && x <= grid_.m - 2 && y >= 1 && y <= grid_.o - 2 && IsCrestPixel(image_, grid_.m, x, y);
    }

    // Whether following the crest pixels from (x, y) sideways, one column at
    // a time, reaches a row above y within kTopReach columns.
    bool CrestClimbs(int32_t x, int32_t y, int32_t dx) const {
        int32_t cx = x, cy = y;
        for (int32_t k = 0; k < kTopReach; ++k) {
            cx += dx;
            if (Crest(cx, cy - 1)) {
                if (--cy < y) return true;
            } else if (!Crest(cx, cy) && !Crest(cx, ++cy)) {
                return false;
            }
        }
        return false;
    }

    // Whether (x, y) is a crest pixel that is the top of its crest as far as
    // the crest pixels around it tell: where a line not stopped by others
    // starts. The pixels along a crest's flanks lead up to one side.
    bool StartsCrest(int32_t x, int32_t y) const {
        if (!Crest(x, y) || Crest(x - 1, y) || Crest(x - 1, y - 1) || Crest(x, y - 1) || Crest(x + 1, y - 1))
            return false;
        return !CrestClimbs(x, y, -1) && !CrestClimbs(x, y, +1);
    }

    // Claims the next row below the calling thread's within reach, and traces
    // a line from each crest start in it that is still free, over the mask as
    // it is now, keeping what each read. The calling thread takes such a line
    // when its seed comes and the mask still holds what the line read.
    bool TraceAhead(StreamlineStageTimes& times) {
        int32_t y = nextAheadRow_.load(std::memory_order_relaxed);
        do {
            if (finished_.load(std::memory_order_relaxed) || y > grid_.o - 2) return false;
            if (y > tracerRow_.load(std::memory_order_relaxed) + kAheadRows) return false;
            if (!Rendered(std::max(0, y - 2)) || !Rendered(y + 1)) return false;
        } while (!nextAheadRow_.compare_exchange_weak(y, y + 1, std::memory_order_relaxed));
        if (y <= tracerRow_.load(std::memory_order_relaxed)) return true;
        const Clock::time_point start = Clock::now();
        TraceLog log;
        TraceGrid grid = grid_;
        grid.log = &log;
        Vec2Array line;
        for (int32_t x = 1; x <= grid_.m - 2 && !finished_.load(std::memory_order_relaxed); ++x) {
            const int64_t pixel = int64_t{y} * grid_.m + x;
            if (!StartsCrest(x, y)) continue;
            if (std::atomic_ref<uint8_t>(grid_.mask[pixel]).load(std::memory_order_relaxed) != kRegionFree) continue;
            Vec2 seed{};
            if (!SeedAt(grid_, x, y, seed)) continue;
            // A line that climbs above its seed was seeded higher up.
            log.Clear(seed.y - kClimb);
            TraceStreamline(grid, seed, line);
            if (log.gaveUp) continue;
            AheadLine ahead{std::vector<Vec2>(line.items, line.items + line.count), std::move(log)};
            log = TraceLog{};
            const std::lock_guard<std::mutex> lock(aheadLock_);
            ahead_.emplace(pixel, std::move(ahead));
        }
        times.tracedAhead += Since(start);
        return true;
    }

    // The calling thread: the line traced ahead from the seed pixel, when the
    // mask still holds what it read.
    bool TakeAhead(int64_t pixel, Vec2Array& line, StreamlineStageTimes& times) {
        AheadLine ahead;
        {
            const std::lock_guard<std::mutex> lock(aheadLock_);
            const auto found = ahead_.find(pixel);
            if (found == ahead_.end()) return false;
            ahead = std::move(found->second);
            ahead_.erase(ahead_.begin(), std::next(found));
        }
        if (!ahead.log.StillHolds(grid_.mask)) {
            ++times.retraced;
            return false;
        }
        line.count = 0;
        for (const Vec2& p : ahead.points) line.Append(p);
        ++times.takenAhead;
        return true;
    }

    // Waits, rendering bands meanwhile, until the rows up to lastRow are there.
    void NeedRows(int32_t lastRow, StreamlineStageTimes& times) {
        tracerRow_.store(lastRow - 1, std::memory_order_relaxed);
        Signal(toHelpers_);
        const std::atomic<bool>& done = bandDone_[static_cast<size_t>(lastRow / kBandRows)];
        while (!done.load(std::memory_order_acquire)) {
            const uint32_t seen = toTracer_.load(std::memory_order_acquire);
            if (done.load(std::memory_order_acquire)) break;
            const double before = times.stripes;
            if (RenderNextBand(times)) {
                ownWork_ += times.stripes - before;
                continue;
            }
            toTracer_.wait(seen, std::memory_order_acquire);
        }
    }

    // Takes a traced line; writes the fitted lines ahead of it that it can.
    HostErr Add(const Vec2* points, int32_t count, FitWork& work, StreamlineStageTimes& times) {
        while (produced_.load(std::memory_order_relaxed) - written_ >= kPendingLines) {
            if (HostErr err = WriteOldest(work, times)) return err;
            ++times.lines;
        }
        const int64_t line = produced_.load(std::memory_order_relaxed);
        PendingLine& p = Slot(line);
        p.points.assign(points, points + count);
        p.fitted_done.store(false, std::memory_order_relaxed);
        produced_.store(line + 1, std::memory_order_release);
        Signal(toHelpers_);
        while (written_ <= line && Slot(written_).fitted_done.load(std::memory_order_acquire)) {
            if (HostErr err = Write(Slot(written_))) return err;
            ++times.lines;
        }
        return 0;
    }

    // Writes the oldest line not yet written, fitting lines here while no
    // other thread has fitted it.
    HostErr WriteOldest(FitWork& work, StreamlineStageTimes& times) {
        PendingLine& p = Slot(written_);
        while (!p.fitted_done.load(std::memory_order_acquire)) {
            const uint32_t seen = toTracer_.load(std::memory_order_acquire);
            if (p.fitted_done.load(std::memory_order_acquire)) break;
            const double before = times.fitting;
            if (FitNext(work, times)) {
                ownWork_ += times.fitting - before;
                continue;
            }
            toTracer_.wait(seen, std::memory_order_acquire);
        }
        return Write(p);
    }

    // One fitted line as a new path at the top of the result group; a line
    // that could not be written leaves no empty path behind.
    HostErr Write(PendingLine& p) {
        ++written_;
        HostErr err = p.err;
        if (err != 0) return err;
        HostArt path = nullptr;
        if ((err = suites::Art->NewArt(kHostArtPath, kHostPlaceInsideFirst, result_, &path)) != 0) return err;
        err = WriteFittedPath(path, 0, p.fitted);
        if (err == 0) err = suites::PathStyle->SetPathStyle(path, &style_);
        if (err != 0) suites::Art->DisposeArt(path);
        return err;
    }

    void Finish() {
        finished_.store(true, std::memory_order_release);
        Signal(toHelpers_);
    }

    const TraceGrid grid_;
    float* const image_;
    const HostArt result_;
    const HostPathStyle& style_;
    const int32_t bandCount_;
    std::vector<std::atomic<bool>> bandDone_;
    std::atomic<int32_t> nextBand_{0};
    std::vector<PendingLine> pending_;
    std::atomic<int64_t> produced_{0};  // lines traced
    std::atomic<int64_t> nextFit_{0};   // lines a thread has taken to fit
    int64_t written_ = 0;               // lines written (or failed): the calling thread's
    double ownWork_ = 0;                // the calling thread's rendering and fitting, in seconds
    std::atomic<bool> finished_{false};
    std::atomic<uint32_t> toHelpers_{0};  // bumped when there is a line to fit or the tracing has ended
    std::atomic<uint32_t> toTracer_{0};   // bumped when a band or a fit is done
    std::atomic<int32_t> tracerRow_{0};   // the row the calling thread looks for seeds in
    std::atomic<int32_t> nextAheadRow_{1};
    std::mutex aheadLock_;
    std::map<int64_t, AheadLine> ahead_;  // lines traced ahead, by seed pixel
};

}  // namespace

HostErr DrawStreamlines(const TraceGrid& grid, float* image, HostArt resultGroup, const HostPathStyle& style,
                        int32_t threads, StreamlineStageTimes& times) {
    assert(grid.m > 0 && grid.o > 0);
    LineStage stage(grid, image, resultGroup, style);
    const int32_t team = std::max(1, threads);
    std::vector<StreamlineStageTimes> each(static_cast<size_t>(team));
    HostErr err = 0;
#pragma omp parallel num_threads(team)
    {
        // A fit runs on the thread that took it: its own regions take no team.
        omp_set_num_threads(1);
        FitWork work;
        StreamlineStageTimes& mine = each[static_cast<size_t>(omp_get_thread_num())];
        if (omp_get_thread_num() == 0)
            err = stage.Trace(work, mine);
        else
            stage.Help(work, mine);
    }
    for (const StreamlineStageTimes& t : each) {
        times.stripes += t.stripes;
        times.tracing += t.tracing;
        times.fitting += t.fitting;
        times.tracedAhead += t.tracedAhead;
        times.lines += t.lines;
        times.takenAhead += t.takenAhead;
        times.retraced += t.retraced;
    }
    return err;
}
