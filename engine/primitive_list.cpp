#include "engine/primitive_list.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/fill_float_rows.h"
#include "engine/fill_primitives_scan.h"
#include "engine/halftone_engine.h"
#include "engine/primitive_rows.h"
#include "engine/work_threads.h"
#include "geometry/scan_converter.h"
#include "shell/module_objects.h"

namespace {

// Lists shorter than this are sorted into bands by one thread.
constexpr size_t kPrimitivesPerRun = 4096;
// How far ahead of the sort into bands a primitive is fetched.
constexpr size_t kSortAhead = 16;

// How a replay cuts the rows it draws into bands, and the bands into tiles of
// columns; each tile of a band is a piece of work for one thread.
struct ReplayCut {
    int32_t bandRows;
    int32_t tiles;        // per band
    int32_t tileColumns;  // a multiple of 8
};

// A primitive is set up again in every band and tile it reaches (a line's quad
// with its outer ramp spans some twenty rows and one or two columns), so bands
// are tall: about four per thread, so that threads that finish early take
// more, between 8 and 256 rows. (With 64 rows at most, a 3000-row grid's replay
// on 8 threads took a tenth more processor time than with its 94: a fifth of its
// quads were set up twice.) Where four bands a thread would be shorter than
// kTileBandRows (a few lines' rows of an incremental update), the bands are as
// tall as they may be and cut into tiles of columns instead, about four tiles a
// thread and at least kTileColumns wide: a line's quads then meet a second
// tile only where they cross a tile's side. (The one-line update of the
// benchmark page, 166 rows on 8 threads, had 21-row bands that set most of its
// quads up twice.) One thread draws in bands of rows alone.
constexpr int32_t kTallBand = 32;
constexpr int32_t kMostBandRows = 256;
constexpr int32_t kTileBandRows = 64;
constexpr int32_t kTileColumns = 64;

ReplayCut CutReplay(int32_t rows, int32_t stride, int threads) {
    assert(rows > 0 && threads >= 1);
    const int32_t fourPerThread = (rows + 4 * threads - 1) / (4 * threads);
    if (threads > 1 && fourPerThread < kTileBandRows && stride >= 2 * kTileColumns) {
        const int32_t bands = (rows + kMostBandRows - 1) / kMostBandRows;
        const int32_t bandRows = std::max((rows + bands - 1) / bands, 8);
        const int32_t wanted = std::clamp((4 * threads + bands - 1) / bands, 1, stride / kTileColumns);
        const int32_t tileColumns = ((stride + wanted - 1) / wanted + 7) / 8 * 8;
        return {bandRows, (stride + tileColumns - 1) / tileColumns, tileColumns};
    }
    const int32_t onePerThread = (rows + threads - 1) / threads;
    return {std::clamp(std::max(fourPerThread, std::min(onePerThread, kTallBand)), 8, kMostBandRows), 1, stride};
}

// The tiles [first, last] of a band whose columns the primitive may draw in:
// its box's for quads and dots, every tile for the other kinds (few on a page
// of lines) and for a box that is not a finite number.
void TilesReached(const Primitive& p, const ReplayCut& cut, int32_t& first, int32_t& last) {
    first = 0;
    last = cut.tiles - 1;
    if (cut.tiles == 1) return;
    fill_scan::PixelBox box;
    const Primitive::Args& a = p.args;
    switch (p.kind) {
        case PrimitiveKind::strokeQuad:
        case PrimitiveKind::boundaryQuad:
            box.Add(a.quad.quad.A0);
            box.Add(a.quad.quad.A1);
            box.Add(a.quad.quad.B0);
            box.Add(a.quad.quad.B1);
            break;
        case PrimitiveKind::dot:
            box.Add(Vec2{a.dot.c.x - a.dot.R, a.dot.c.y});
            box.Add(Vec2{a.dot.c.x + a.dot.R, a.dot.c.y});
            break;
        default:
            return;
    }
    // A column beyond the box's on either side, against rounding.
    const double left = std::floor(box.minX) - 1, right = std::ceil(box.maxX) + 1;
    if (!(left <= right) || !std::isfinite(left) || !std::isfinite(right)) return;
    const double width = static_cast<double>(cut.tileColumns), lastTile = static_cast<double>(cut.tiles - 1);
    first = static_cast<int32_t>(std::clamp(std::floor(left / width), 0.0, lastTile));
    last = static_cast<int32_t>(std::clamp(std::floor(right / width), 0.0, lastTile));
}

// Every pixel of rows first..last - 1, columns left..right - 1, starts without
// a line: in the primary fields, and in the secondary ones too when
// `secondary` is set.
void ClearFieldBlock(const RenderFields& f, int32_t first, int32_t last, int32_t left, int32_t right,
                     bool secondary) {
    const int32_t width = right - left;
    for (int32_t row = first; row < last && width > 0; ++row) {
        const ptrdiff_t at = static_cast<ptrdiff_t>(row) * f.stride + left;
        FillFloatRows(f.value + at, kNoLine, width, f.stride, 1);
        std::fill(f.tag + at, f.tag + at + width, uint16_t{0});
        std::fill(f.flow + at, f.flow + at + width, int16_t{0});
        if (!secondary) continue;
        FillFloatRows(f.value2 + at, kNoLine, width, f.stride, 1);
        std::fill(f.tag2 + at, f.tag2 + at + width, uint16_t{0});
        std::fill(f.flow2 + at, f.flow2 + at + width, int16_t{0});
    }
}

// Whether drawing the primitive may read or write the secondary fields: the
// kinds that keep two levels a pixel (engine/pixel_writers.h).
bool KeepsTwoLevels(const Primitive& p) {
    switch (p.kind) {
        case PrimitiveKind::boundaryQuad:
            return p.args.quad.boundaryMode != 0;
        case PrimitiveKind::wedge:
        case PrimitiveKind::roundCorner:
            return true;
        default:
            return false;
    }
}

}  // namespace

void DrawPrimitive(RenderFields& f, const Primitive& p) {
    const Primitive::Args& a = p.args;
    switch (p.kind) {
        case PrimitiveKind::triangle: {
            Vec2 P2 = a.triangle.P2, P3 = a.triangle.P3;
            FillTriangle(f, a.triangle.P1, P2, P3, a.triangle.va, a.triangle.vb, a.triangle.vc);
            break;
        }
        case PrimitiveKind::dashPiece:
            FillDashPiece(f, a.dashPiece.P0, a.dashPiece.P1, a.dashPiece.u, a.dashPiece.L, a.dashPiece.strokeWidth,
                          a.dashPiece.white);
            break;
        case PrimitiveKind::strokeQuad:
            FillStrokeQuad(f, a.quad.quad, a.quad.flat, a.quad.white, a.quad.capZone);
            break;
        case PrimitiveKind::boundaryQuad:
            FillBoundaryQuad(f, a.quad.quad, a.quad.w, a.quad.white, a.quad.boundaryMode);
            break;
        case PrimitiveKind::roundJoin:
            FillRoundJoin(f, a.sector.O, a.sector.A, a.sector.B, a.sector.r, a.sector.flat, a.sector.white);
            break;
        case PrimitiveKind::wedge:
            FillWedge(f, a.sector.O, a.sector.A, a.sector.B, a.sector.r, a.sector.value0, a.sector.value1,
                      a.sector.direction);
            break;
        case PrimitiveKind::roundCorner:
            FillRoundCorner(f, a.sector.O, a.sector.A, a.sector.B, a.sector.r, a.sector.value0, a.sector.value1,
                            a.sector.direction);
            break;
        case PrimitiveKind::dot:
            FillDot(f, a.dot.c, a.dot.r, a.dot.R, a.dot.white);
            break;
        case PrimitiveKind::artInside:
            assert(!omp_in_parallel());
            if (f.measuring || !f.value || !f.tag) break;
            gScanConverter.FillArtValueTag(a.artInside.art, a.artInside.type, a.artInside.matrix, f.value, f.tag,
                                           f.stride, f.clip, a.artInside.rule, kNoLine,
                                           static_cast<uint16_t>(f.state.pathTag));
            break;
    }
}

namespace {

RowLimits LimitsOf(const HalftoneEngine& engine) {
    return RowLimits{engine.m_clipRect.top, engine.m_clipRect.bottom, engine.m_height,
                     engine.m_intervalPx,   engine.m_halfIntervalPx,  engine.m_pixelsPerPoint};
}

// Whether the engine's fields can be drawn into: planes bound and a positive
// line interval.
bool CanRecord(const HalftoneEngine& engine) {
    return engine.m_value && engine.m_tag && engine.m_flow && engine.m_intervalPx > 0 &&
           engine.m_halfIntervalPx > 0 && std::isfinite(engine.m_intervalPx) &&
           std::isfinite(engine.m_halfIntervalPx);
}

// The rows the primitive can write, for the list: fills of host art take the
// clip rectangle's rows and are kept whatever they are; any other primitive
// that can write nothing is dropped (false). Kinds without a cheap bound are
// measured through the fields `fields()` answers.
template <class FieldsFn>
bool RowsToRecord(const Primitive& p, const RowLimits& limits, bool drawable, FieldsFn&& fields, RowRange& rows) {
    if (p.kind == PrimitiveKind::artInside) {
        rows = RowRange{limits.clipTop, limits.clipBottom};
        return true;
    }
    if (!drawable) return false;
    if (!PrimitiveRows(p, limits, rows)) {
        RenderFields f = fields();
        f.measuring = true;
        DrawPrimitive(f, p);
        rows = RowRange{f.measuredTop, f.measuredBottom};
    }
    return !rows.IsEmpty();
}

}  // namespace

bool PrimitiveRecorder::Rows(const Primitive& p, RowRange& rows) const {
    return RowsToRecord(p, limits, drawable, [&] { return *fields; }, rows);
}

void PrimitiveRecorder::Keep(Primitive& slot, const RowRange& rows) const {
    slot.state = state;
    slot.top = rows.top;
    slot.bottom = rows.bottom;
}

void PrimitiveRecorder::Add(const Primitive& p) {
    RowRange rows;
    if (Rows(p, rows)) Keep(out->emplace_back(p), rows);
}

void PrimitiveRecorder::Close() {
    RowRange rows;
    if (Rows(out->back(), rows))
        Keep(out->back(), rows);
    else
        out->pop_back();
}

PrimitiveList::PrimitiveList() = default;
PrimitiveList::~PrimitiveList() = default;

void PrimitiveList::Clear() {
    m_direct.clear();
    m_items.at.clear();
    m_states.clear();
    m_jobCount = m_jobsDrawn = 0;
    m_finished = true;
}

int32_t PrimitiveList::StateIndex(const DrawState& state) {
    if (m_states.empty() || !(m_states.back() == state)) m_states.push_back(state);
    return static_cast<int32_t>(m_states.size() - 1);
}

void PrimitiveList::Add(const HalftoneEngine& engine, const Primitive& primitive) {
    RowRange rows;
    if (!RowsToRecord(primitive, LimitsOf(engine), CanRecord(engine), [&] { return RenderFieldsOf(engine); }, rows))
        return;
    const int32_t state = StateIndex(DrawStateOf(engine));
    Primitive& p = m_direct.emplace_back(primitive);
    p.state = state;
    p.top = rows.top;
    p.bottom = rows.bottom;
    m_finished = false;
}

StrokeRangeJob& PrimitiveList::DeferStrokeRange(const HalftoneEngine& engine) {
    if (m_jobCount == m_jobs.size()) {
        m_jobs.push_back(std::make_unique<StrokeRangeJob>());
        m_jobPrimitives.emplace_back();
    }
    StrokeRangeJob& job = *m_jobs[m_jobCount++];
    job.at = m_direct.size();
    job.state = StateIndex(DrawStateOf(engine));
    job.count = 0;
    m_fields = RenderFieldsOf(engine);
    m_finished = false;
    return job;
}

void PrimitiveList::FinishRecording() {
    if (m_finished) return;
    m_finished = true;
    const size_t jobs = m_jobCount, drawn = m_jobsDrawn;
    m_jobsDrawn = jobs;
    const size_t direct = m_direct.size();
    const RowLimits limits{m_fields.clip.top,   m_fields.clip.bottom,    m_fields.height,
                           m_fields.intervalPx, m_fields.halfIntervalPx, m_fields.pixelsPerPoint};
    const bool drawable = fill_scan::CanDraw(m_fields);
    // One parallel region: the ranges not yet drawn record their primitives,
    // each into its own vector; then the order is laid out and filled in.
    const size_t work = jobs - drawn + (direct >= (size_t{1} << 16) ? 1 : 0);
    const int threads =
        std::max(1, std::min<int>(AllowedWorkThreads(), static_cast<int>(std::min<size_t>(work, 1 << 20))));
    // A waving range's samples need the host's lengths of their directions
    // between placing them and moving them: those ranges are placed in a
    // parallel region of their own, then the host is asked on this thread.
    bool waves = false;
    for (size_t j = drawn; j < jobs && !waves; ++j) waves = SamplesWave(m_jobs[j]->sampling);
    // A failure (an allocation) cannot leave a parallel region: its range draws
    // nothing, and the first failure is thrown again once the regions are done.
    std::exception_ptr failure;
    const auto guarded = [&failure](StrokeRangeJob& job, auto&& step) {
        try {
            step();
        } catch (...) {
            job.samples.count = 0;
            job.count = 0;
#pragma omp critical(primitive_list_failure)
            if (!failure) failure = std::current_exception();
        }
    };
    if (waves) {
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads) if (threads > 1)
        for (size_t j = drawn; j < jobs; ++j) guarded(*m_jobs[j], [&] { SampleJobPositions(*m_jobs[j]); });
        for (size_t j = drawn; j < jobs; ++j)
            if (SamplesWave(m_jobs[j]->sampling)) ReadDirectionLengths(m_jobs[j]->directions, 0);
    }
    size_t total = direct;
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
#pragma omp for schedule(dynamic, 1)
        for (size_t j = drawn; j < jobs; ++j) guarded(*m_jobs[j], [&] {
            StrokeRangeJob& job = *m_jobs[j];
            if (!waves) SampleJobPositions(job);
            FinishJobSamples(job);
            // The vector's header is taken onto this thread's stack while it
            // grows: the headers of neighbouring ranges share cache lines.
            PrimitiveVector out;
            out.swap(m_jobPrimitives[j]);
            out.clear();
            if (job.samples.count < 2) {  // nothing to draw between
                job.count = 0;
                out.swap(m_jobPrimitives[j]);
                return;
            }
            // About a quad per pair of samples; joins grow it where it turns.
            out.reserve(static_cast<size_t>(job.samples.count) + 2);
            PrepareStrokeSamples(job.samples, job.profile, job.setup);
            PrimitiveRecorder recorder{limits, drawable, &m_fields, job.state, &out};
            PrimitiveSink sink(recorder);
            DrawStrokeSamples(job.samples, job.profile, job.setup, sink);
            job.count = out.size();
            out.swap(m_jobPrimitives[j]);
        });
#pragma omp single
        {
            for (size_t j = 0; j < jobs; ++j) {
                StrokeRangeJob& job = *m_jobs[j];
                job.first = job.at + (total - direct);
                total += job.count;
            }
            try {
                m_items.at.resize(total);
            } catch (...) {
                failure = std::current_exception();
                m_items.at.clear();
            }
        }
        // The order reads the primitives where they are: part j is the direct
        // primitives after range j - 1, then range j.
        const Primitive** const order = m_items.at.data();
        const Primitive* const directAt = m_direct.data();
        const size_t parts = m_items.at.size() == total ? jobs + 1 : 0;  // none when the table could not be had
#pragma omp for schedule(static)
        for (size_t j = 0; j < parts; ++j) {
            const size_t from = j == 0 ? 0 : m_jobs[j - 1]->at, to = j == jobs ? direct : m_jobs[j]->at;
            size_t place = j == 0 ? 0 : m_jobs[j - 1]->first + m_jobs[j - 1]->count;
            for (size_t k = from; k < to; ++k) order[place++] = directAt + k;
            if (j == jobs) continue;
            const Primitive* const own = m_jobPrimitives[j].data();
            for (size_t k = 0; k < m_jobs[j]->count; ++k) order[place++] = own + k;
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void PrimitiveList::Replay(const RenderFields& fields, int32_t clearFirst, int32_t clearLast, int threads,
                           RowsDrawn* drawn) {
    FinishRecording();
    const int32_t top = std::max(fields.clip.top, 0);
    const int32_t bottom = std::max(top, std::min(fields.clip.bottom, fields.height));
    const bool clearing = clearFirst < clearLast;
    // The bands cover the clip rectangle's rows and the rows to clear.
    const int32_t first = clearing ? std::min(top, clearFirst) : top;
    const int32_t last = clearing ? std::max(bottom, clearLast) : bottom;
    if (first >= last || (!clearing && m_items.empty())) return;
    if (threads <= 0) threads = AllowedWorkThreads();
    const ReplayCut cut = CutReplay(last - first, fields.stride, threads);
    const int32_t bandRows = cut.bandRows, tiles = cut.tiles;
    const int32_t bandCount = (last - first + bandRows - 1) / bandRows;
    // The pieces of work: tile t of band b is piece b * tiles + t.
    const int32_t pieces = bandCount * tiles;
    const int teamSize = std::min(threads, pieces);

    // The list is cut into runs of primitives, one per thread, and each run is
    // sorted into the pieces its primitives' rows and columns meet, all runs at
    // once. A piece then replays its share of run 0, of run 1, ..., which is the
    // recorded order. Fills of host art divide the list into stretches.
    const size_t count = m_items.size();
    const int32_t runs = count < kPrimitivesPerRun ? 1 : teamSize;
    m_bands.resize(static_cast<size_t>(runs) * static_cast<size_t>(pieces));
    m_runStretchEnds.resize(static_cast<size_t>(runs));
    // Per run, whether it draws a primitive that keeps two levels: only then
    // are the secondary fields cleared and read. Nothing after the render reads them.
    std::vector<uint8_t> twoLevels(static_cast<size_t>(runs), 0);
    const auto sortRun = [&](int32_t run) {
        std::vector<uint32_t>* const bins = &m_bands[static_cast<size_t>(run) * static_cast<size_t>(pieces)];
        for (int32_t k = 0; k < pieces; ++k) bins[k].clear();
        std::vector<size_t>& stretchEnds = m_runStretchEnds[static_cast<size_t>(run)];
        stretchEnds.clear();
        const size_t begin = count * static_cast<size_t>(run) / static_cast<size_t>(runs);
        const size_t end = count * static_cast<size_t>(run + 1) / static_cast<size_t>(runs);
        for (size_t i = begin; i < end; ++i) {
            // The primitives lie where their ranges recorded them: the next
            // ones are asked for ahead of their turn.
            if (i + kSortAhead < end) __builtin_prefetch(m_items.at[i + kSortAhead]);
            const Primitive& p = m_items[i];
            if (p.kind == PrimitiveKind::artInside) {
                stretchEnds.push_back(i);
                continue;
            }
            const int32_t from = std::max(p.top, top), to = std::min(p.bottom, bottom);
            if (from >= to) continue;
            if (KeepsTwoLevels(p)) twoLevels[static_cast<size_t>(run)] = 1;
            int32_t firstTile = 0, lastTile = 0;
            TilesReached(p, cut, firstTile, lastTile);
            for (int32_t b = (from - first) / bandRows; b <= (to - 1 - first) / bandRows; ++b)
                for (int32_t t = firstTile; t <= lastTile; ++t)
                    bins[b * tiles + t].push_back(static_cast<uint32_t>(i));
        }
    };

    // Whether some run draws a primitive that keeps two levels, once every run is sorted.
    const auto secondary = [&] {
        return std::any_of(twoLevels.begin(), twoLevels.end(), [](uint8_t keeps) { return keeps != 0; });
    };

    // Where each piece stands in the runs: the run and the position in it.
    struct Cursor {
        int32_t run = 0;
        size_t at = 0;
    };
    std::vector<Cursor> next(static_cast<size_t>(pieces));
    // Per band, its tiles still to draw to the list's end: the last one done
    // tells `drawn`.
    const auto tilesLeft = std::make_unique<std::atomic<int32_t>[]>(static_cast<size_t>(bandCount));
    for (int32_t b = 0; b < bandCount; ++b) tilesLeft[b].store(tiles, std::memory_order_relaxed);
    // Piece k draws its primitives before `end` (a fill of host art, or the end
    // of the list); the first stretch presets the piece's pixels first.
    const auto drawPiece = [&](int32_t k, size_t end, bool firstStretch) {
        const int32_t b = k / tiles, t = k % tiles;
        const int32_t bandTop = first + b * bandRows, bandBottom = std::min(last, bandTop + bandRows);
        const int32_t tileLeft = t * cut.tileColumns;
        const int32_t tileRight = t == tiles - 1 ? fields.stride : tileLeft + cut.tileColumns;
        if (firstStretch && clearing)
            ClearFieldBlock(fields, std::max(bandTop, clearFirst), std::min(bandBottom, clearLast), tileLeft,
                            tileRight, secondary());
        Cursor cursor = next[static_cast<size_t>(k)];
        RenderFields f = fields;
        f.clip.top = std::clamp(bandTop, top, bottom);
        f.clip.bottom = std::clamp(bandBottom, top, bottom);
        if (tiles > 1) {
            f.clip.left = std::max(f.clip.left, tileLeft);
            f.clip.right = std::min(f.clip.right, tileRight);
        }
        int32_t state = -1;
        for (; cursor.run < runs; ++cursor.run, cursor.at = 0) {
            const std::vector<uint32_t>& bin =
                m_bands[static_cast<size_t>(cursor.run) * static_cast<size_t>(pieces) + static_cast<size_t>(k)];
            for (; cursor.at < bin.size() && bin[cursor.at] < end; ++cursor.at) {
                const Primitive& p = m_items[bin[cursor.at]];
                if (p.state != state) {
                    state = p.state;
                    f.state = m_states[static_cast<size_t>(state)];
                }
                DrawPrimitive(f, p);
            }
            if (cursor.at < bin.size()) break;  // the stretch ends within this run
        }
        next[static_cast<size_t>(k)] = cursor;
        if (drawn && end == count && tilesLeft[b].fetch_sub(1, std::memory_order_acq_rel) == 1)
            drawn->Drawn(bandTop, bandBottom);
    };

    // Whether a run holds a fill of host art, once every run is sorted.
    const auto holdsArt = [&] {
        return std::any_of(m_runStretchEnds.begin(), m_runStretchEnds.end(),
                           [](const std::vector<size_t>& ends) { return !ends.empty(); });
    };
    // The sort, and when the list holds no fill of host art the whole drawing
    // too, in one parallel region: the threads are woken once and meet twice,
    // after the sort and at the end (each finds the same answer to holdsArt).
#pragma omp parallel num_threads(teamSize) if (teamSize > 1)
    {
#pragma omp for schedule(static, 1)
        for (int32_t run = 0; run < runs; ++run) sortRun(run);
        if (!holdsArt()) {
#pragma omp for schedule(dynamic, 1) nowait
            for (int32_t k = 0; k < pieces; ++k) drawPiece(k, count, true);
        }
    }
    if (!holdsArt()) return;
    std::vector<size_t> stretchEnds;
    for (const std::vector<size_t>& ends : m_runStretchEnds)
        stretchEnds.insert(stretchEnds.end(), ends.begin(), ends.end());
    stretchEnds.push_back(count);

    bool firstStretch = true;
    for (const size_t end : stretchEnds) {
#pragma omp parallel for schedule(dynamic, 1) num_threads(teamSize) if (teamSize > 1)
        for (int32_t k = 0; k < pieces; ++k) drawPiece(k, end, firstStretch);
        firstStretch = false;
        if (end == count) break;
        RenderFields f = fields;
        f.state = m_states[static_cast<size_t>(m_items[end].state)];
        DrawPrimitive(f, m_items[end]);
    }
}
