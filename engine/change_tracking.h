// Finding the part of the working grid that the last edits touched, without
// keeping a copy of the document's geometry: every grid column and row carries
// CRC-32 checksums of the art whose pixel box starts or ends there. A render
// compares them with the previous render's, takes the rectangle spanned by the
// columns and rows that differ, grows it by the reach of lines and of the
// solver's blur, and after rendering shrinks it to the pixels that changed.
//
// A path's pixel box covers everything the rasterizer draws for it: its bounds
// grown by StrokeMargin, plus the corners where its offset lines meet.
#pragma once

#include <cstdint>

#include "document/layer_line_settings.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

// The state a checksum entry starts from at every render.
constexpr uint32_t kChecksumStart = 0xFFFFFFFF;

// ----- Reach of the lines drawn for a path, in document points.

// What a layer's settings add to the reach of its lines.
struct LineReach {
    double waveDisplacement = 0;  // the farthest the wave moves a line's centre
    double widthFactor = 1;       // at least 1: the largest factor the level map puts on widths
};
LineReach LineReachOf(const LayerLineSettings& settings);

// What one path is drawn with.
struct PathReach {
    double strokeWidth = 0;      // the path style's stroke width; 0 when not a positive number
    double widestHalfWidth = 0;  // the widest side of the stroke (WidestStrokeHalfWidth)
    double pieceFactor = 1;      // a dash piece's or stipple dot's size factor (at least 1), else 1
    double pieceLength = 0;      // how far apart a dash piece's anchors may lie, else 0
};

// The widest side of the stroke drawn for a path (type 2) or for the member
// paths of a compound path or group (types 3 and 1): the widest point of a
// path's width profile, half the stroke width for a path without one.
double WidestStrokeHalfWidth(HostArt art, int16_t type, double strokeWidth);

// Reads what StrokeMargin needs of a path or compound path with this style;
// `bounds` are the art's bounds.
PathReach PathReachOf(HostArt art, int16_t type, const HostPathStyle& style, const Rect& bounds);

// The farthest that anything drawn for a stroked path reaches beyond its
// geometry: twice the engraved half-width (the outer ramp of a quad reaches
// that far) times the level map's factor and the piece factor, a lengthened
// dash piece's extension, and the wave's displacement. Never negative.
double StrokeMargin(const LineReach& layer, const PathReach& path);

// ----- Corner bounds: where a path's offset lines at distance `margin` meet
// at corners sharper than 15 degrees. Empty (Rect::SetEmpty) when none do.

// The anchors of a path, the ends of an open path excepted.
void PathCornerBounds(HostArt path, double margin, Rect& out);
// Every path below a group or compound path, hidden ones included.
void CompoundCornerBounds(HostArt container, double margin, Rect& out);

// ----- Rectangles of a render, half-open, rows downward.

// R: the line interval in grid pixels, rounded up; at least 1, so that the
// reach of lines and blur is never 0, and bounded so that rectangles grown by
// a few R stay within 32 bits.
int32_t IntervalReach(double intervalPx);

// One set of edge checksums: columns where pixel boxes start (left) and end
// (right), rows where they start (top) and end (bottom).
struct EdgeChecksums {
    const uint32_t* left;
    const uint32_t* right;
    const uint32_t* top;
    const uint32_t* bottom;
};

// The rectangle spanned by the columns and rows whose checksums differ
// between the previous and the current render of a width x height grid, one
// pixel larger to the right and below where the grid has room. False when it
// is empty.
bool FindDirtyRect(const EdgeChecksums& previous, const EdgeChecksums& current, int32_t width, int32_t height,
                   IntRect& out);

// r grown by `by` on every side, then each side held within `bounds`.
IntRect GrowClamped(const IntRect& r, int64_t by, const IntRect& bounds);

// r widened to whole lanes of 8: left and top rounded down, right and bottom
// rounded up to multiples of 8, then capped at stride and rows.
IntRect AlignToLanes(const IntRect& r, int32_t stride, int32_t rows);
