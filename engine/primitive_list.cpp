#include "engine/primitive_list.h"

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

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

// Rows per band. A primitive is set up again in every band it reaches (a line's
// quad with its outer ramp spans some twenty rows), so bands are tall: about four
// per thread, so that threads that finish early take more, but at least 32 rows
// unless that leaves a thread without a band; between 8 and 256 rows. (With 64
// rows at most, a 3000-row grid's replay on 8 threads took a tenth more
// processor time than with its 94: a fifth of its quads were set up twice.)
int32_t BandRows(int32_t rows, int threads) {
    constexpr int32_t kTallBand = 32;
    const int32_t fourPerThread = (rows + 4 * threads - 1) / (4 * threads);
    const int32_t onePerThread = (rows + threads - 1) / threads;
    return std::clamp(std::max(fourPerThread, std::min(onePerThread, kTallBand)), 8, 256);
}

// Every pixel of whole rows first..last - 1 starts without a line: in the
// primary fields, and in the secondary ones too when `secondary` is set.
void ClearFieldRows(const RenderFields& f, int32_t first, int32_t last, bool secondary) {
    for (int32_t row = first; row < last; ++row) {
        const ptrdiff_t at = static_cast<ptrdiff_t>(row) * f.stride;
        FillFloatRows(f.value + at, kNoLine, f.stride, f.stride, 1);
        std::fill(f.tag + at, f.tag + at + f.stride, uint16_t{0});
        std::fill(f.flow + at, f.flow + at + f.stride, int16_t{0});
        if (!secondary) continue;
        FillFloatRows(f.value2 + at, kNoLine, f.stride, f.stride, 1);
        std::fill(f.tag2 + at, f.tag2 + at + f.stride, uint16_t{0});
        std::fill(f.flow2 + at, f.flow2 + at + f.stride, int16_t{0});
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
    const int32_t bandRows = BandRows(last - first, threads);
    const int32_t bandCount = (last - first + bandRows - 1) / bandRows;
    const int teamSize = std::min(threads, bandCount);

    // The list is cut into runs of primitives, one per thread, and each run is
    // sorted into the bands its primitives' rows meet, all runs at once. A band
    // then replays its share of run 0, of run 1, ..., which is the recorded
    // order. Fills of host art divide the list into stretches.
    const size_t count = m_items.size();
    const int32_t runs = count < kPrimitivesPerRun ? 1 : teamSize;
    m_bands.resize(static_cast<size_t>(runs) * static_cast<size_t>(bandCount));
    m_runStretchEnds.resize(static_cast<size_t>(runs));
    // Per run, whether it draws a primitive that keeps two levels: only then
    // are the secondary fields cleared and read. Nothing after the render reads them.
    std::vector<uint8_t> twoLevels(static_cast<size_t>(runs), 0);
    const auto sortRun = [&](int32_t run) {
        std::vector<uint32_t>* const bands = &m_bands[static_cast<size_t>(run) * static_cast<size_t>(bandCount)];
        for (int32_t b = 0; b < bandCount; ++b) bands[b].clear();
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
            for (int32_t b = (from - first) / bandRows; b <= (to - 1 - first) / bandRows; ++b)
                bands[b].push_back(static_cast<uint32_t>(i));
        }
    };

    // Whether some run draws a primitive that keeps two levels, once every run is sorted.
    const auto secondary = [&] {
        return std::any_of(twoLevels.begin(), twoLevels.end(), [](uint8_t keeps) { return keeps != 0; });
    };

    // Where each band stands in the runs: the run and the position in it.
    struct Cursor {
        int32_t run = 0;
        size_t at = 0;
    };
    std::vector<Cursor> next(static_cast<size_t>(bandCount));
    // Band b draws its primitives before `end` (a fill of host art, or the end
    // of the list); the first stretch presets the band's rows first.
    const auto drawBand = [&](int32_t b, size_t end, bool firstStretch) {
        const int32_t bandTop = first + b * bandRows, bandBottom = std::min(last, bandTop + bandRows);
        if (firstStretch && clearing)
            ClearFieldRows(fields, std::max(bandTop, clearFirst), std::min(bandBottom, clearLast), secondary());
        Cursor cursor = next[static_cast<size_t>(b)];
        RenderFields f = fields;
        f.clip.top = std::clamp(bandTop, top, bottom);
        f.clip.bottom = std::clamp(bandBottom, top, bottom);
        int32_t state = -1;
        for (; cursor.run < runs; ++cursor.run, cursor.at = 0) {
            const std::vector<uint32_t>& band =
                m_bands[static_cast<size_t>(cursor.run) * static_cast<size_t>(bandCount) + static_cast<size_t>(b)];
            for (; cursor.at < band.size() && band[cursor.at] < end; ++cursor.at) {
                const Primitive& p = m_items[band[cursor.at]];
                if (p.state != state) {
                    state = p.state;
                    f.state = m_states[static_cast<size_t>(state)];
                }
                DrawPrimitive(f, p);
            }
            if (cursor.at < band.size()) break;  // the stretch ends within this run
        }
        next[static_cast<size_t>(b)] = cursor;
        if (drawn && end == count) drawn->Drawn(bandTop, bandBottom);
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
            for (int32_t b = 0; b < bandCount; ++b) drawBand(b, count, true);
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
        for (int32_t b = 0; b < bandCount; ++b) drawBand(b, end, firstStretch);
        firstStretch = false;
        if (end == count) break;
        RenderFields f = fields;
        f.state = m_states[static_cast<size_t>(m_items[end].state)];
        DrawPrimitive(f, m_items[end]);
    }
}
