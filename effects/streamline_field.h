// The direction field of a streamline art: the guides' unit tangents sampled
// on a square grid over the guides' bounds, the cells between them filled
// smoothly, and a bilinear sampler over the result.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

// The grid side is held at most this large (a page-sized art already gives
// 4096): larger guides get coarser cells rather than gigabytes of field.
inline constexpr int32_t kMaxDirectionFieldSide = 4096;

struct StreamlineDirectionField {
    Rect bounds = {};                // union of the guides' bounds
    float* tangentX = nullptr;       // N x N, row-major, row = grid y
    float* tangentY = nullptr;
    uint8_t* mask = nullptr;         // 0 where a guide set the tangent, 1 where it is filled in
    int32_t side = 0;                // N, a power of two
    int64_t capacity = 0;            // cells the three arrays can hold
    Matrix toDocument = {};          // {cell, 0, 0, cell, x0, y0}
    Matrix toGrid = {};              // its inverse

    StreamlineDirectionField() = default;
    ~StreamlineDirectionField();
    StreamlineDirectionField(const StreamlineDirectionField&) = delete;
    StreamlineDirectionField& operator=(const StreamlineDirectionField&) = delete;

    // Frees the arrays; capacity becomes 0.
    void Release();
};

// The grid side for guides whose larger side is s points: the smallest power
// of two not below floor(4 s), at least 2 (a side of 1 would give cells of
// s / 0) and at most kMaxDirectionFieldSide.
int32_t DirectionFieldSide(double s);

// The union of the guides' bounds; false when none has bounds or the union is
// not finite (then the art has no lines: 'void').
bool StreamlineGuideBounds(const HostArt* guides, int32_t count, Rect& bounds);

// Builds the field from the guides (plain paths): 0, 'void' when their bounds
// are empty (no guide, or none with bounds) or smaller than half a point (no
// grid of two cells a side), or the host's code of a block that could not be
// had.
HostErr BuildDirectionField(StreamlineDirectionField& field, const HostArt* guides, int32_t count);

// Fills the field's open cells (mask 1) from its set ones and sets the
// matrices for the bounds; used by BuildDirectionField once the guide samples
// are in. Answers false when the filling refused the grid.
bool FinishDirectionField(StreamlineDirectionField& field);

// The bilinear tangent at a document point (not normalised). Coordinates are
// held inside the grid: below 0 reads the first cell, at or beyond N - 1 the
// last (so that no read passes the last row or column).
Vec2 SampleDirectionField(const StreamlineDirectionField& field, const Vec2& point);
