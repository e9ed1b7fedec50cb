// The staged solve's units of row work and its team.
#include "engine/tone_solver_stages.h"

#include <algorithm>
#include <cassert>

#include "engine/box_blur_lines.h"
#include "engine/work_threads.h"

StepSchedule g_stepSchedule = StepSchedule::kByRule;

namespace {

int32_t RunsWithOddBandApart(int32_t bands) { return (bands + kRowBandsAtOnce - 1) / kRowBandsAtOnce; }

// Bands of tile row `row`: tile rows span whole bands, the last one to the
// rectangle's bottom.
int32_t TileRowBands(const TileGrid& tiles, int32_t bands, int32_t row) {
    const int32_t first = row * tiles.side / 8;
    const int32_t end = row == tiles.rows - 1 ? bands : (row + 1) * tiles.side / 8;
    return end - first;
}

// The longest unit of the fused form, in bands: the last run (with the odd
// band) or the tallest tile row.
int32_t LongestFusedUnit(const TileGrid& tiles, int32_t bands) {
    int32_t longest = bands < kRowBandsAtOnce ? bands : kRowBandsAtOnce + bands % kRowBandsAtOnce;
    for (int32_t row = 0; row < tiles.rows; ++row) longest = std::max(longest, TileRowBands(tiles, bands, row));
    return longest;
}

// The rule: the step apart where every run, the odd band's too, has a thread
// of its own and the fused form would leave a unit longer than a run of
// kRowBandsAtOnce bands. Then each stage of row work ends after about two
// bands' work instead of three (or a tall tile row's), at the cost of a stage
// more a round and of the step's rows read again by the row pass after it.
bool TakesStepApart(const TileGrid& tiles, int32_t bands, int32_t threads) {
    switch (g_stepSchedule) {
        case StepSchedule::kFused:
            return false;
        case StepSchedule::kApart:
            return true;
        case StepSchedule::kByRule:
            break;
    }
    return threads > 1 && threads >= RunsWithOddBandApart(bands) && LongestFusedUnit(tiles, bands) > kRowBandsAtOnce;
}

}  // namespace

int32_t StagedRows::RunBand(int32_t run) const {
    assert(run >= 0 && run < runs);
    return run * kRowBandsAtOnce;
}

int32_t StagedRows::RunEnd(int32_t run) const {
    assert(run >= 0 && run < runs);
    return run == runs - 1 ? bands : (run + 1) * kRowBandsAtOnce;
}

StagedRows MakeStagedRows(const TileGrid& tiles, int32_t threads) {
    const int32_t height = tiles.rect.bottom - tiles.rect.top;
    assert(height > 0 && height % 8 == 0 && threads >= 1);
    StagedRows rows{height / 8, 0, TakesStepApart(tiles, height / 8, threads), {}};
    if (!rows.stepApart) {
        // The bands left over join the last run: no thread is left with a
        // short run of its own while the others wait for it.
        rows.runs = std::max(1, rows.bands / kRowBandsAtOnce);
        return rows;
    }
    rows.runs = RunsWithOddBandApart(rows.bands);
    // Each tile row in pieces of about kRowBandsAtOnce bands' work, cut at
    // tiles.
    for (int32_t row = 0; row < tiles.rows; ++row) {
        const int32_t bands = TileRowBands(tiles, rows.bands, row);
        const int32_t pieces = std::min(tiles.columns, (bands + kRowBandsAtOnce - 1) / kRowBandsAtOnce);
        for (int32_t k = 0; k < pieces; ++k)
            rows.pieces.push_back({row, tiles.columns * k / pieces, tiles.columns * (k + 1) / pieces});
    }
    return rows;
}

// A run of the row passes (kRowBandsAtOnce bands of the rectangle's width)
// takes a thread of its own once it holds at least this share of
// kPixelsPerThread: a 2000-column rectangle of 104 rows (the benchmark's
// one-line update) then takes 7 threads, one per run with its odd band apart,
// where its pixels alone would give it 6, each of which waited at every stage
// for the one working three bands.
constexpr int64_t kRunShareEighths = 7;

int32_t StagedSolveThreads(int32_t width, int32_t height) {
    const int32_t byPixels = ChooseWorkThreads(int64_t{width} * height, std::max(width, height) / 8);
    const int32_t runs = RunsWithOddBandApart(height / 8);
    const int64_t runPixels = int64_t{width} * 8 * kRowBandsAtOnce;
    if (g_stepSchedule == StepSchedule::kFused || runs <= byPixels ||
        8 * runPixels < kRunShareEighths * g_pixelsPerThread)
        return byPixels;
    return std::max(byPixels, std::min(AllowedWorkThreads(), runs));
}
