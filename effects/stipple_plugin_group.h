// The stipple effect's plug-in group handler. A stipple art holds its source
// path or compound path as the last child of its edit group; its update fills
// the source's area with dots, zero-length two-anchor paths named "[.]" in the
// result group "[..]", spaced by the darkness of the original image (by its
// lightness for a white stroke) and kept off the line art painted below the
// stipple art.
//
// The work is split over these files:
//   stipple_plugin_group.cpp   the update and the new art
//   stipple_dot_writer.cpp     the dots written into the result group
//   stipple_image_window.cpp   the gray window of the original image
//   stipple_generate.cpp       the placement loop
//   stipple_relax.cpp          the relaxation
//   stipple_placer.cpp         the priority grid, cells and heap
//   stipple_point_store.cpp    the placed dots
//   stipple_masking.cpp        the window cleared by other line art
//   stipple_stroke_mask.cpp    the bands of stroked paths and dash pieces
#pragma once

#include <cstdint>
#include <functional>

#include "document/dyn_array.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"
#include "shell/plugin_group.h"

class ScanConverter;
class StipplePlacer;
class StipplePointStore;

// The plug-in data of a stipple art: the line interval when it was made and
// eight reserved bytes, written as zero.
struct StippleParams {
    double interval;
    uint8_t reserved[8];
};
static_assert(sizeof(StippleParams) == 16);

class StipplePluginGroup : public PluginGroupProt {
public:
    // Rebuilds the result group. The old dots go only when the new ones are
    // made, or when there are none to make (a source without stroke paint or
    // off the image, an image it cannot use: 504, then no dots are left).
    // Without an original image it answers 0 and keeps the old dots; an update
    // beyond the memory bound is refused with an alert naming the line interval
    // and the source's size and answers '!MEM'; a failure to reach the groups,
    // read the source, read the image or mask the window answers the host's
    // code. Each of those keeps the old dots. A failure while writing one dot
    // skips that dot.
    HostErr Update(HostArt art) override;
    // A new stipple art above the path, the path moved into its edit group and
    // the params written as its data; any failure undoes the command's changes
    // and is answered.
    HostErr MakeStippleArt(HostArt path, const StippleParams& params);

    // After art changed, updates every stipple art of the document whose
    // masking art is no longer the art its dots were kept off (or that no
    // update since the document's first load has drawn), so that the dots
    // follow a line moved, reshaped, restyled, hidden or deleted below them.
    // A failed update keeps that art's dots; answers the host's error of
    // reading the layers.
    HostErr FollowMasks();
    // Forgets the masks seen: the art of a closed document.
    void ForgetMaskUses() { m_maskUses.count = 0; }

    // {head shape, head length, tail shape, tail length} of the stipple art's
    // layer's "strkShap" entry, read by every masking.
    uint8_t m_layerStrokeShape[4] = {};

private:
    // A stipple art and the checksum of the masking art of its last update.
    struct MaskUse {
        HostArt art;
        uint32_t sum;
    };
    void NoteMaskUse(HostArt art, uint32_t sum);
    const MaskUse* FindMaskUse(HostArt art) const;

    DynArray<MaskUse> m_maskUses;
};

// The dot pitch in points for the line interval and the source's stroke width:
// half the interval when that is more than ten widths, else the smaller of
// twice the interval and ten widths. An interval that is not a positive number
// counts as the default interval.
double StippleDotPitch(double interval, double strokeWidth);
// The style of the dots of a source with the style and the dot pitch: the
// source's, stroked with round caps at a tenth of the pitch, without dashes.
HostPathStyle StippleDotStyle(const HostPathStyle& source, double pitch);
// The size factor of a dot of the relaxed radius (window pixels): (r + 1) / 3,
// at least 1, rounded up to a multiple of 0.25.
double StipplePieceFactor(float radius);

// The most pixels one update's window may hold. A pixel takes seven bytes of
// work (window, owner map, priority) and the densest dots are some 30 pixels
// apart, so this is about a gigabyte of work and four million dots: a line
// interval or source that asks for more is refused rather than let run the
// machine out of memory. Below it, the update is held to the memory the
// preview may take (engine/preview_memory.h).
inline constexpr int64_t kMaxStippleWindowPixels = int64_t{1} << 27;

// The gray window of one update, planned before anything is read: its size in
// window pixels, its map in the host's raster-matrix form (window rows run
// down from its top edge) and the image pixels it samples.
struct StippleWindow {
    int32_t width = 0;
    int32_t height = 0;
    Matrix matrix = {1, 0, 0, 1, 0, 0};
    IntRect source = {};                  // the image pixels read, end exclusive
    Matrix toSource = {1, 0, 0, 1, 0, 0};  // window pixels to pixels of that rectangle

    bool Empty() const { return width == 0 || height == 0; }
    int64_t Pixels() const { return int64_t{width} * height; }
    int64_t SourcePixels() const {
        return (int64_t{source.right} - source.left) * (int64_t{source.bottom} - source.top);
    }
};

// The window of the raster under the rectangle at s window pixels per point.
// Answers 504 for an image that is rotated, skewed, mirrored or unequally
// scaled, kHostErrBadParam for a scale or rectangle that is not finite, or the
// host's code. A rectangle outside the image gives an empty window and 0.
HostErr PlanImageWindow(HostArt raster, const Rect& rect, double s, StippleWindow& window);
// The bytes an update over the window takes at most: its work (the
// relaxation's scratch for as many threads as it may take included) and the
// dots it can place, each with the path the host keeps for it.
uint64_t StippleMemoryNeed(const StippleWindow& window);
// The most an update may take: the preview's bound, or what a window of
// kMaxStippleWindowPixels needs, whichever is less.
uint64_t StippleMemoryBound();
// The window's gray pixels read from the raster and resampled, in a host
// block the caller frees (SP Blocks Suite); null on failure, whose code is
// answered.
HostErr FetchImagePixels(HostArt raster, const StippleWindow& window, uint8_t*& data);

// Places the dots over the window with the placer (set up and reset with the
// window) and the generator seeded afresh; the store is emptied first.
void PlaceStipples(StipplePlacer& placer, StipplePointStore& store, const uint8_t* data, int32_t width,
                   int32_t height);
// PlaceStipples, then three relaxations.
void GenerateStipples(int32_t* owners, StipplePlacer& placer, StipplePointStore& store, const uint8_t* data,
                      int32_t width, int32_t height);
// One weighted Lloyd step: each dot moves to the weighted centre of the
// pixels nearest it, and its radius becomes the distance to the farthest
// non-zero pixel it owns (at least 1). A dot that owns no weight keeps its
// place and radius.
void RelaxStipples(StipplePointStore& store, const uint8_t* data, int32_t* owners, int32_t width, int32_t height);
// The memory RelaxStipples takes beside its arguments and a row number per
// dot, at most: a band of squared distances for each thread it may take.
uint64_t RelaxScratchBytes(int32_t width, int32_t height);

// Writes each stored dot, mapped by windowToDocument, as a zero-length
// two-anchor path named "[.]" with the style (its miter limit the dot's size
// factor) at the top of the result group. A dot whose writing fails is left
// out; the last dot's code is answered.
HostErr WriteStippleDots(HostArt result, const StipplePointStore& store, const Matrix& windowToDocument,
                         const HostPathStyle& dotStyle);

// --- Masking by line art (stipple_masking.cpp, stipple_stroke_mask.cpp).
// Hands each path and compound path that masks the stipple art to `mask`, in
// the order painted: art painted below it in its layer, and the art of the
// visible layers that follow its layer up to the original image's layer "[*]".
// Answers the first failure of `mask`, which ends the walk, or of reading the
// next layer.
using StencilArtVisitor = std::function<HostErr(HostArt art, int16_t type)>;
HostErr WalkStencilArt(HostArt stippleArt, const StencilArtVisitor& mask);
// The "strkShap" entry of the stipple art's layer, as ReadStrokeShape reads it.
uint32_t StencilStrokeShape(HostArt stippleArt);
// A checksum of what the masking of the stipple art depends on: each masking
// art, its stamp (which changes with its path, style, name and contents), and
// the layer's stroke shape.
uint32_t StippleMaskSum(HostArt stippleArt);
// Clears (writes 0 into) every window pixel that line art below the stipple
// art covers: art painted below it in its layer, and the art of the visible
// layers that follow its layer up to the original image's layer "[*]".
HostErr RasterizeStencilArt(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                            int32_t width, int32_t height, HostArt stippleArt);
// One path or compound path: its fill, else its stroke's band.
HostErr RasterizeArtToStencil(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                              int32_t width, int32_t height, HostArt art, int16_t type);
// A dash piece: a straight band ten stroke widths wide between its first
// segment's ends.
HostErr StrokeLineToPolygon(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                            int32_t width, int32_t height, HostArt path, double strokeWidth);
// A stroked path: its outline at ten times its width profile and tapers.
HostErr StrokeToPolygon(StipplePluginGroup& handler, ScanConverter& converter, const Matrix& q, uint8_t* window,
                        int32_t width, int32_t height, HostArt path, double strokeWidth);
