#include "engine/primitive_list.h"

#include <omp.h>

#include <algorithm>
#include <cassert>

#include "engine/fill_float_rows.h"
#include "engine/halftone_engine.h"
#include "geometry/scan_converter.h"
#include "shell/module_objects.h"

namespace {

// Lists shorter than this are sorted into bands by one thread.
constexpr size_t kPrimitivesPerRun = 4096;

// Rows per band: about four bands per thread, so that threads that finish
// early take more, between 8 and 64 rows.
int32_t BandRows(int32_t rows, int threads) {
    const int32_t wanted = (rows + 4 * threads - 1) / (4 * threads);
    return std::clamp(wanted, 8, 64);
}

// Every pixel of whole rows first..last - 1 starts without a line.
void ClearFieldRows(const RenderFields& f, int32_t first, int32_t last) {
    for (int32_t row = first; row < last; ++row) {
        const ptrdiff_t at = static_cast<ptrdiff_t>(row) * f.stride;
        FillFloatRows(f.value + at, kNoLine, f.stride, f.stride, 1);
        FillFloatRows(f.value2 + at, kNoLine, f.stride, f.stride, 1);
        std::fill(f.tag + at, f.tag + at + f.stride, uint16_t{0});
        std::fill(f.tag2 + at, f.tag2 + at + f.stride, uint16_t{0});
        std::fill(f.flow + at, f.flow + at + f.stride, int16_t{0});
        std::fill(f.flow2 + at, f.flow2 + at + f.stride, int16_t{0});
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

void PrimitiveList::Clear() {
    m_items.clear();
    m_states.clear();
}

void PrimitiveList::Add(const HalftoneEngine& engine, Primitive p) {
    RenderFields f = RenderFieldsOf(engine);
    if (p.kind == PrimitiveKind::artInside) {
        p.top = f.clip.top;
        p.bottom = f.clip.bottom;
    } else {
        f.measuring = true;
        DrawPrimitive(f, p);
        if (f.measuredBottom <= f.measuredTop) return;  // nothing it could write
        p.top = f.measuredTop;
        p.bottom = f.measuredBottom;
    }
    if (m_states.empty() || !(m_states.back() == f.state)) m_states.push_back(f.state);
    p.state = static_cast<int32_t>(m_states.size() - 1);
    m_items.push_back(p);
}

void PrimitiveList::Replay(const RenderFields& fields, int32_t clearFirst, int32_t clearLast, int threads) {
    const int32_t top = std::max(fields.clip.top, 0);
    const int32_t bottom = std::max(top, std::min(fields.clip.bottom, fields.height));
    const bool clearing = clearFirst < clearLast;
    // The bands cover the clip rectangle's rows and the rows to clear.
    const int32_t first = clearing ? std::min(top, clearFirst) : top;
    const int32_t last = clearing ? std::max(bottom, clearLast) : bottom;
    if (first >= last || (!clearing && m_items.empty())) return;
    if (threads <= 0) threads = omp_get_max_threads();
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
#pragma omp parallel for schedule(static, 1) num_threads(teamSize) if (runs > 1)
    for (int32_t run = 0; run < runs; ++run) {
        std::vector<uint32_t>* const bands = &m_bands[static_cast<size_t>(run) * static_cast<size_t>(bandCount)];
        for (int32_t b = 0; b < bandCount; ++b) bands[b].clear();
        std::vector<size_t>& stretchEnds = m_runStretchEnds[static_cast<size_t>(run)];
        stretchEnds.clear();
        const size_t begin = count * static_cast<size_t>(run) / static_cast<size_t>(runs);
        const size_t end = count * static_cast<size_t>(run + 1) / static_cast<size_t>(runs);
        for (size_t i = begin; i < end; ++i) {
            const Primitive& p = m_items[i];
            if (p.kind == PrimitiveKind::artInside) {
                stretchEnds.push_back(i);
                continue;
            }
            const int32_t from = std::max(p.top, top), to = std::min(p.bottom, bottom);
            if (from >= to) continue;
            for (int32_t b = (from - first) / bandRows; b <= (to - 1 - first) / bandRows; ++b)
                bands[b].push_back(static_cast<uint32_t>(i));
        }
    }
    std::vector<size_t> stretchEnds;
    for (const std::vector<size_t>& ends : m_runStretchEnds) stretchEnds.insert(stretchEnds.end(), ends.begin(), ends.end());
    stretchEnds.push_back(count);

    // Where each band stands in the runs: the run and the position in it.
    struct Cursor {
        int32_t run = 0;
        size_t at = 0;
    };
    std::vector<Cursor> next(static_cast<size_t>(bandCount));
    bool firstStretch = true;
    for (const size_t end : stretchEnds) {
#pragma omp parallel for schedule(dynamic, 1) num_threads(teamSize) if (teamSize > 1)
        for (int32_t b = 0; b < bandCount; ++b) {
            const int32_t bandTop = first + b * bandRows, bandBottom = std::min(last, bandTop + bandRows);
            if (firstStretch && clearing)
                ClearFieldRows(fields, std::max(bandTop, clearFirst), std::min(bandBottom, clearLast));
            Cursor& cursor = next[static_cast<size_t>(b)];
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
        }
        firstStretch = false;
        if (end == count) break;
        RenderFields f = fields;
        f.state = m_states[static_cast<size_t>(m_items[end].state)];
        DrawPrimitive(f, m_items[end]);
    }
}
