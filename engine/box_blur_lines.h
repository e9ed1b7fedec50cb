// The box blur's inner work on one band of 8 rows, or on a few groups of 8
// columns, with AVX2: the pixels are loaded into scratch lines of 8-float vectors
// (one lane per row of the band, or per column of the group), run through four
// running box sums and written back.
//
// These functions are compiled for AVX2 and FMA; call them only after the
// processor check has answered yes.
#pragma once

#include <cstdint>

// Vectors of 8 floats a scratch line needs for lines of `length` pixels and box
// width `radius`: 2R + 2 leading zeros, the line, and R trailing zeros that the
// first box sum reads past the line's end.
// (Defined with the blur's driver, out of the AVX2 code.)
int64_t BoxBlurLineVectors(int64_t length, int64_t radius);

// The row pass takes up to this many bands of 8 rows at once, their running
// sums side by side.
constexpr int32_t kRowBandsAtOnce = 2;

// Blurs the `bands` (1 .. kRowBandsAtOnce) bands of 8 rows of `width` pixels
// starting at `src` along the rows into the same rows at `dst` (which may be
// `src`), each band on its own as with one band at a time. Rows are `stride`
// floats apart; width is a multiple of 8. `lines` holds `bands` 32-byte aligned
// scratch lines one after the other, each of BoxBlurLineVectors(width, radius)
// vectors; their contents on entry do not matter.
void BlurRowBands(const float* src, float* dst, int32_t stride, int32_t width, int32_t bands, int32_t radius,
                  float scale, float* lines);

// Bands of 8 rows a row pass takes at once where its scratch holds two lines
// of kRowBandsAtOnce bands: with AVX-512, two lines of a pair of bands each,
// whose running sums advance side by side, so that the adders work on one
// line's chain of additions while the other's waits.
constexpr int32_t kRowBandsTwoLines = 2 * kRowBandsAtOnce;

// BlurRowBands on kRowBandsTwoLines bands, `lines` holding kRowBandsTwoLines
// scratch lines of BoxBlurLineVectors(width, radius) vectors (of 8 floats),
// each band on its own as with one band at a time.
void BlurRowBandsTwoLines(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                          float* lines);

// A band's row pass cut into strips of columns that follow one another, each
// resuming the four running sums where the strip before stopped, so that every
// pixel sees the same additions in the same order as in one sweep. Positions of
// the scratch line are those of the whole line; a strip
// - loads its own pixels inBegin .. inEnd - 1 (at 2R + 2 on),
// - takes the cascade's state from the strip before (the four sums and positions
//   outBegin .. stepBegin - 1, the last 4R + 8 or so), runs its steps
//   stepBegin .. stepEnd - 1 and hands the same on to the next strip,
// - stores the pixels outBegin .. outEnd - 1, final after its steps: about
//   2R - 2 to the left of what it loaded, so that in place (dst == src) it
//   overwrites only pixels that the strips before have loaded already, never
//   those the strips after have yet to load.
// The first strip loads the leading zeros, the last the trailing ones, and runs
// to the fourth sum's last step.
struct RowStrip {
    int32_t inBegin, inEnd;
    int64_t stepBegin, stepEnd;
    int32_t outBegin, outEnd;
};
// The strip of a line of `width` pixels that loads pixels begin .. end - 1
// (multiples of 8, or the line's end).
// (Defined with the blur's driver, out of the AVX2 code.)
RowStrip MakeRowStrip(int32_t width, int32_t radius, int32_t begin, int32_t end);
// Floats of the state one strip hands to the next.
int64_t RowStripStateFloats(int32_t radius);

// The three parts of a strip's work on `bands` (1 .. kRowBandsAtOnce) bands of
// 8 rows whose pixel 0 of row 0 is at `src` (or `dst`), rows `stride` floats
// apart, their cascades side by side as in BlurRowBands: its pixels into its
// part of the scratch `lines` (one of BoxBlurLineVectors(width, radius) vectors
// per band); its steps, from the states the strip before handed over (null for
// the first strip) and handing them on (null for the last), each band's state
// RowStripStateFloats(radius) floats after the one before; its final pixels
// back.
void LoadRowStrip(const float* src, int32_t stride, int32_t width, int32_t radius, const RowStrip& strip,
                  int32_t bands, float* lines);
void StepRowStrip(int32_t width, int32_t radius, float scale, const RowStrip& strip, int32_t bands,
                  const float* stateIn, float* stateOut, float* lines);
void StoreRowStrip(const float* lines, int32_t width, int32_t radius, const RowStrip& strip, int32_t bands,
                   float* dst, int32_t stride);

// The column pass takes up to this many groups of 8 columns in one sweep down the
// rows, so that each row is visited once for 128 columns rather than 8.
constexpr int32_t kColumnGroupsPerSweep = 16;

// Positions of a column line that the column pass keeps at once: the four
// running sums reach 4R positions back from the newest, so a ring of 4R + 1
// positions (fewer when the whole line is shorter) holds all it reads.
// (Defined with the blur's driver, out of the AVX2 code.)
int64_t ColumnRingSlots(int64_t height, int64_t radius);

// Steps the column pass takes at once, each pair of groups going through all of
// them before the next pair starts.
constexpr int32_t kColumnBlockSteps = 16;

// Vectors of 8 floats the column pass's scratch needs for `groups` groups: four
// sums and a ring of ColumnRingSlots vectors per group (which also holds the
// group's four delay lines of R vectors where the steps go in phases).
// (Defined with the blur's driver, out of the AVX2 code.)
int64_t ColumnScratchVectors(int64_t groups, int64_t height, int64_t radius);

// Blurs the `groups` (1 .. kColumnGroupsPerSweep) groups of 8 columns starting
// at `plane` down their `height` rows (a multiple of 8), in place, each group on
// its own as with one group at a time. The rows are read and written once each,
// in order (from R = 3 on, each row is read a second time R steps after it
// entered), each of the four running sums keeping the values that entered it
// in its last R steps; pairs of groups take blocks of rows with their sums in
// registers, the columns' first and last steps too unless the columns are
// shorter than 2R - 2 (those take a general step on a ring of ColumnRingSlots
// positions). `scratch` holds ColumnScratchVectors(groups, height, radius) 32-byte
// aligned vectors.
void BlurColumnGroups(float* plane, int32_t stride, int32_t height, int32_t groups, int32_t radius, float scale,
                      float* scratch);

// BlurColumnGroups resumable by rows, so that the sweep can follow the rows as
// they become final: a sweep's position and ring slots (its sums, delay lines
// or ring stay in its scratch between calls; the delay lines' place follows
// from the position). StartColumnGroups readies the scratch;
// AdvanceColumnGroups then takes the steps whose entering rows are below
// `readyRows` (rows beyond the plane's end enter as zeros), and answers the
// rows the plane holds blurred so far. Rows enter in the same blocks and
// every value is computed with the same operations as in one call of
// BlurColumnGroups, wherever the calls stop: output row y is final once rows up
// to y + 2R - 2 have entered, give or take a block of kColumnBlockSteps.
struct ColumnSweep {
    int32_t height, groups, radius;
    int64_t t;      // the next step
    int64_t at[5];  // ring slots of positions t, t - R, .. t - 4R (columns shorter than 2R - 2)
};
void StartColumnGroups(ColumnSweep& sweep, int32_t height, int32_t groups, int32_t radius, float* scratch);
int32_t AdvanceColumnGroups(ColumnSweep& sweep, float* plane, int32_t stride, float scale, float* scratch,
                            int32_t readyRows);
