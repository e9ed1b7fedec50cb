// The tags by which the plug-in marks its own art and layers in their names, so
// that the marks are saved with the document and survive copying: the setters,
// the tests and the finders of tagged art.
//
// Art names cross the host as UTF-8 byte strings; layer titles as host strings.
// Every function works on the host's thread with the suites held.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Layer title and raster name of the original image.
inline constexpr char kTagOriginal[] = "[*]";
// Layer title and raster name of the preview.
inline constexpr char kTagPreview[] = "[$]";
// Whole name of a two-anchor path that is a dash piece.
inline constexpr char kTagDashPiece[] = "[-]";
// Whole name of a dash result group.
inline constexpr char kTagDashGroup[] = "[-.]";
// Whole name of a two-anchor path that is a stipple dot.
inline constexpr char kTagStippleDot[] = "[.]";
// Whole name of a stipple result group.
inline constexpr char kTagStippleGroup[] = "[..]";
// Anywhere in a custom name: a spiro blend rail with corner knots.
inline constexpr char kTagCorner[] = "[^]";
// Whole name of a fixed streamline guide.
inline constexpr char kTagFixedGuide[] = "--";
// Whole names of cutting shapes: "M" keeps the inside, "X" the outside.
inline constexpr char kTagCutInside[] = "M";
inline constexpr char kTagCutOutside[] = "X";

// What PathTagKind answers.
constexpr int32_t kPathTagNone = 0;
constexpr int32_t kPathTagDashPiece = 1;
constexpr int32_t kPathTagStippleDot = 2;
constexpr int32_t kPathTagDashGroup = 3;

// --- Setters: the art's name becomes the tag; the host's code is answered.
HostErr TagDashPiece(HostArt art);
HostErr TagDashGroup(HostArt art);
HostErr TagStippleDot(HostArt art);
HostErr TagStippleGroup(HostArt art);
// These three ignore the host's code.
void TagPreviewImage(HostArt art);
void TagOriginalImage(HostArt art);
void TagOriginalLayer(HostLayer layer);
// Gives the art its default name again.
HostErr ResetArtName(HostArt art);

// --- Tests: 0 or false on any host failure.
// 0 unless the art is a path of exactly two anchors; then 1 for "[-]", 2 for
// "[.]", 3 for "[-.]", else 0.
int32_t PathTagKind(HostArt art);
// A two-anchor path named "[-]".
bool IsDashPiece(HostArt art);
// Any art named "[-.]".
bool IsDashGroup(HostArt art);
// A raster art whose raster record reads with colour space gray.
bool IsGrayRaster(HostArt art);
// A layer titled "[$]" or "[*]": the rasterizer, the notifiers and the
// layer-wide commands skip it.
bool IsSpecialLayer(HostLayer layer);
// A layer whose title is readable and is "[*]".
bool IsOriginalLayer(HostLayer layer);
// A custom name containing "[^]".
bool HasCornerTag(HostArt art);
// Appends "[^]" when the flag is set and the name lacks it; removes the first
// "[^]" when the flag is clear. Answers the host's code of the rename, 0 when
// nothing changed.
HostErr SetCornerTag(HostArt art, int32_t flag);

// --- Finders: null on any host failure.
// The first child of the container, first to last, that is a gray raster
// named exactly `name` (UTF-8).
HostArt FindGrayRasterNamed(HostArt container, const char* name);
// The layer titled "[*]".
HostLayer FindOriginalLayer();
// The gray raster named "[*]" in the group art of the layer titled "[*]".
HostArt FindOriginalImage();
// The gray raster named "[*]" among the art's children.
HostArt FindOriginalImageUnder(HostArt art);
// The preview: art is the gray raster named "[$]" in the group art of the layer
// titled "[$]", null when missing; shown is 1 when that raster exists, its
// layer is visible and the raster is not hidden, else 0. Answers 0.
HostErr FindPreviewImage(HostArt& art, int32_t& shown);
// The layer titled "[$]", made on top of the layers when missing; its group
// art; and the first raster child of that group named "[$]", or null. When the
// layer cannot be made, answers 0 with all three null; a failure to title it,
// to get its group art or to read the children is answered.
HostErr EnsurePreviewLayer(HostLayer& layer, HostArt& group, HostArt& raster);
