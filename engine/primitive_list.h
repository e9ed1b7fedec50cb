// The rasterizer's two phases. On the host's thread the traversal reads the
// art and records every fill primitive, in drawing order, with the drawing
// state it is drawn with and the rows it can reach. The replay then cuts the
// render's clip rectangle into bands of rows and draws each band's primitives
// in the recorded order, clipped to the band, the bands in parallel. A pixel
// sees the same writes in the same order as a serial drawing would make, so
// the fields come out the same byte for byte for any number of threads.
//
// Fills of host art (the inside of filled paths) read the host: they are
// drawn between the parallel stretches, on the calling thread.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/fill_primitives.h"
#include "engine/primitive_rows.h"
#include "engine/render_fields.h"
#include "engine/rows_drawn.h"
#include "engine/stroke_range_job.h"
#include "geometry/matrix.h"
#include "sdk/host_types.h"

enum class PrimitiveKind : uint8_t {
    triangle,
    dashPiece,
    strokeQuad,
    boundaryQuad,
    roundJoin,
    wedge,
    roundCorner,
    dot,
    artInside,  // every pixel inside host art: no line value, the path's tag
};

struct Primitive {
    struct Triangle {
        Vec2 P1, P2, P3;
        double va, vb, vc;
    };
    struct DashPiece {
        Vec2 P0, P1, u;
        double L, strokeWidth;
        int32_t white;
    };
    struct Quad {
        StrokeQuad quad;
        double w;  // boundary quads
        int32_t flat, white, capZone, boundaryMode;
    };
    struct Sector {  // joins and wedges around O from A to B; corners with normals A, B
        Vec2 O, A, B;
        double r, value0, value1;
        int32_t flat, white, direction;
    };
    struct Dot {
        Vec2 c;
        double r, R;
        int32_t white;
    };
    struct ArtInside {
        HostArt art;
        Matrix matrix;
        int32_t rule;
        int16_t type;
    };
    union Args {
        Triangle triangle;
        DashPiece dashPiece;
        Quad quad;
        Sector sector;
        Dot dot;
        ArtInside artInside;
    };

    // No member initializers: the list's storage grows without writing the
    // slots it fills afterwards.
    PrimitiveKind kind;
    int32_t state;        // index of its drawing state in the list
    int32_t top, bottom;  // the rows it can write: top .. bottom - 1
    Args args;
};
static_assert(std::is_trivially_default_constructible_v<Primitive>);

// Draws one primitive into the fields, with the fields' state. Art insides
// call the host: never from a parallel region.
void DrawPrimitive(RenderFields& f, const Primitive& p);

// The primitives the stroke renderer makes, as the engine's fill functions
// make them.
Primitive StrokeQuadPrimitive(const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone);
Primitive BoundaryQuadPrimitive(const StrokeQuad& quad, double w, int32_t white, int32_t boundaryMode);
Primitive RoundJoinPrimitive(Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white);
// The same written into a slot: kind and arguments (every byte of a quad's).
void MakeStrokeQuad(Primitive& p, const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone);
void MakeBoundaryQuad(Primitive& p, const StrokeQuad& quad, double w, int32_t white, int32_t boundaryMode);
void MakeRoundJoin(Primitive& p, Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white);

// Recorded while the engine records (m_primitives set), else drawn at once
// into the engine's fields.
void DrawOrRecord(HalftoneEngine& engine, const Primitive& p);

// A vector's allocator that leaves new plain slots as they are instead of
// zeroing them.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
};

using PrimitiveVector = std::vector<Primitive, UninitializedAllocator<Primitive>>;

// The recorded primitives in drawing order, read where they were recorded:
// those the walk added directly and those each stroke range drew into its own
// vector, without copying them into one array.
struct PrimitiveOrder {
    std::vector<const Primitive*, UninitializedAllocator<const Primitive*>> at;

    const Primitive& operator[](size_t i) const { return *at[i]; }
    size_t size() const { return at.size(); }
    bool empty() const { return at.empty(); }
};

// Records primitives into a vector of their own, with the rows each can write
// and one drawing state; primitives that can write nothing are dropped.
struct PrimitiveRecorder {
    RowLimits limits;
    bool drawable = false;                 // the fields can be drawn into
    const RenderFields* fields = nullptr;  // measures kinds without a cheap bound
    int32_t state = 0;
    PrimitiveVector* out = nullptr;

    void Add(const Primitive& p);
    // Add without the copy: the primitive is made in the slot Open answers at
    // the end, then Close keeps it with its rows or drops it.
    Primitive& Open() { return out->emplace_back(); }
    void Close();

private:
    // The rows `p` can write; false when it is not kept.
    bool Rows(const Primitive& p, RowRange& rows) const;
    // Stamps a kept primitive with the drawing state and its rows.
    void Keep(Primitive& slot, const RowRange& rows) const;
};

// Where the stroke renderer's primitives go: a recorder, or, without one, the
// engine (recorded or drawn at once).
class PrimitiveSink {
public:
    explicit PrimitiveSink(HalftoneEngine& engine) : m_engine(&engine) {}
    explicit PrimitiveSink(PrimitiveRecorder& recorder) : m_recorder(&recorder) {}
    void Put(const Primitive& p) {
        if (m_recorder)
            m_recorder->Add(p);
        else
            DrawOrRecord(*m_engine, p);
    }
    // Puts the primitive `make` writes into a slot (kind and arguments).
    template <class Make>
    void PutMade(Make&& make) {
        if (m_recorder) {
            make(m_recorder->Open());
            m_recorder->Close();
            return;
        }
        Primitive p{};
        make(p);
        DrawOrRecord(*m_engine, p);
    }

private:
    HalftoneEngine* m_engine = nullptr;
    PrimitiveRecorder* m_recorder = nullptr;
};

class PrimitiveList {
public:
    PrimitiveList();
    ~PrimitiveList();
    void Clear();
    // Appends the primitive with the engine's drawing state, when it can write
    // anything inside the engine's clip rectangle.
    void Add(const HalftoneEngine& engine, const Primitive& primitive);
    // The primitives recorded; deferred ranges count once the recording is
    // finished.
    size_t Count() const { return m_finished ? m_items.size() : m_direct.size(); }
    // The i-th primitive of a finished recording, in drawing order.
    const Primitive& At(size_t i) const {
        assert(m_finished && i < m_items.size());
        return m_items[i];
    }

    // A sampled stroke range, drawn with the engine's drawing state at this
    // place in the order once the walk is done. The caller fills the job:
    // samples (swapped in), profile and setup.
    StrokeRangeJob& DeferStrokeRange(const HalftoneEngine& engine);
    // Turns the deferred ranges into primitives at their places, the ranges in
    // parallel (at most the caller's OpenMP thread count). The walk calls it
    // once it is done; the replay calls it for a recording left open.
    void FinishRecording();

    // Draws every primitive into the fields, within their clip, in bands of
    // rows (of a short rectangle cut into tiles of columns) replayed in parallel
    // by at most `threads` threads (0: as many as AllowedWorkThreads() allows,
    // engine/work_threads.h). Whole rows clearFirst..clearLast - 1 of the
    // primary fields start without a line first, each piece clearing its own;
    // those of the secondary fields too when a primitive drawn keeps two levels
    // a pixel (else they are neither read nor written, and keep what they held).
    // `drawn`, when given, is told of each band once it is finished.
    void Replay(const RenderFields& fields, int32_t clearFirst = 0, int32_t clearLast = 0, int threads = 0,
                RowsDrawn* drawn = nullptr);

private:
    int32_t StateIndex(const DrawState& state);

    PrimitiveVector m_direct;  // the primitives the walk added itself
    PrimitiveOrder m_items;    // every primitive in order, once finished
    bool m_finished = true;
    std::vector<DrawState> m_states;
    // Deferred stroke ranges: the first m_jobCount are this recording's (the
    // first m_jobsDrawn of them drawn); the rest wait, with their arrays, for
    // later ones.
    std::vector<std::unique_ptr<StrokeRangeJob>> m_jobs;
    size_t m_jobCount = 0;
    size_t m_jobsDrawn = 0;
    std::vector<PrimitiveVector> m_jobPrimitives;  // per job, what it records
    RenderFields m_fields;  // the recording's fields, for the ranges' rows
    // Per run of the list and piece of a replay (run-major), the indices of the
    // run's primitives that reach the piece's rows and columns, in order.
    std::vector<std::vector<uint32_t>> m_bands;
    // Per run, the indices of its fills of host art.
    std::vector<std::vector<size_t>> m_runStretchEnds;
};

// Every pixel inside the filled art loses its line value and takes the path's
// tag (recorded like the primitives; drawn at once when nothing records).
void FillArtInside(HalftoneEngine& engine, HostArt art, int16_t type, int32_t rule);
