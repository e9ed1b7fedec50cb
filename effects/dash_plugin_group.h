// The dash effect's plug-in group handler. A stroked, dash-patterned path of a
// layer whose settings carry a dash level is wrapped into dash art; the art's
// update lays the path out again in its result group "[-.]" as solid pieces
// where the original image is darker than the dash level, rows of dash pieces
// "[-]" where it is lighter, and nothing where it is white.
//
// The work is split over these files:
//   dash_plugin_group.cpp     the update of one dash art and the settings load
//   dash_wrapping.cpp         wrapping, releasing, ungrouping, the layer walks
//   dash_divider_cache.cpp    the divider layer's segments, kept between updates
//   dash_divider_uses.cpp     dash art following a change of its divider layer
//   dash_path.cpp             one path: smoothing, runs, divider cuts, lengths
//   dash_sampling.cpp         samples along the path and the runs they form
//   dash_divider_crossings.cpp where a stretch crosses the divider segments
//   dash_emission.cpp         the path's pieces written into groups
//   dash_pieces.cpp           the rows of dash pieces of a dashed range
//   dash_solid_piece.cpp      solid pieces and their part of the width profile
//   dash_sample_math.h        places between samples; dash_seed.h the jitter seed
#pragma once

#include <cmath>
#include <cstdint>

#include "document/dyn_array.h"
#include "document/cap_token.h"
#include "engine/stroke_width_profile.h"
#include "geometry/bezier.h"
#include "geometry/bezier_intersection.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"
#include "shell/plugin_group.h"

// The state of one sample.
enum DashState : int32_t {
    kDashBlank = 0,   // the image is white there (darkness exactly 0)
    kDashSolid = 1,   // darker than the dash level
    kDashDashed = 2,  // above 0 and at most the dash level
};

// One sample point along the path being dashed.
struct DashSample {
    double x, y;    // document point on the path
    double value;   // darkness 0..1 (inverted for a white line); after the
                    // length step, the ink length in points of a dashed sample
    double gap;     // gap length in points (dashed samples, after the length step)
    double arc;     // arc length from the path's first sample
    double t;       // the segment's own parameter at the point (a straight
                    // segment is sampled along its chord, t is still its own)
    int32_t segment;
    int32_t state;  // DashState
};

// Kinds of a run of samples.
constexpr int32_t kDashRunSolid = 1;
constexpr int32_t kDashRunDashed = 2;
constexpr int32_t kDashRunThin = 4;  // a flag within the kind: thinner ink
constexpr int32_t kDashRunCut = 6;   // dashed and cut at a divider crossing

// A run or piece of samples, first to last inclusive.
struct DashRun {
    int32_t first;
    int32_t last;
    int32_t kind;
};

using DashSampleArray = DynArray<DashSample>;
using DashRunArray = DynArray<DashRun>;
using RectArray = DynArray<Rect>;
using ImplicitCubicArray = DynArray<ImplicitCubic>;
using ArtArray = DynArray<HostArt>;

// Whether a cached divider segment's implicit form was computed: a quiet NaN
// first coefficient says not yet.
inline bool HasImplicitForm(const ImplicitCubic& k) { return !std::isnan(k.k[0]); }

// The dash level and size of a layer's "dash" entry.
struct DashSetting {
    int32_t level = 0;  // percent
    float size = 0;     // millimetres
};

// A layer with dash art, and the checksum of the divider segments all of its
// dash art was last built with (or is about to be, when it is marked for an
// update).
struct DividerUse {
    HostLayer layer;
    uint32_t sum;
};
using DividerUseArray = DynArray<DividerUse>;

// Dash modes.
constexpr int32_t kDashModeOff = 0;
constexpr int32_t kDashModeOn = 2;

class DashPluginGroup : public PluginGroupProt {
public:
    HostErr Update(HostArt art) override;

    // Rebuilds one dash art: its result group from its edit group. Answers the
    // host's code of a failure to reach or clear the groups or to read the
    // settings, or the first failure of the member walk (the walk stops there).
    HostErr UpdateDashArt(HostArt art);
    // Reads the dash level and size of the layer and the lengths they give.
    HostErr LoadDashSettings(HostLayer layer);
    // Wraps the art into a new dash art above it and updates that at once.
    HostErr WrapInDashArt(HostArt art);
    // Moves the members of the dash art's edit group out above it; disposes the
    // art when asked.
    HostErr ReleaseDashArt(HostArt art, int32_t dispose);
    // Releases and disposes every dash art below the container (not entering
    // layer group arts); the first error ends the walk.
    HostErr ReleaseDashArtInTree(HostArt container);
    // Marks dash art for an update (markDirty), wraps dash-patterned paths and
    // plug-in art that shows them (wrap) and disposes dash art whose edit group
    // is empty (disposeEmpty), below the container.
    HostErr ApplyDashInTree(HostArt container, int32_t markDirty, int32_t wrap, int32_t disposeEmpty);
    // The dash art of the layer, its sublayers first, follows its settings.
    HostErr UpdateDashLayer(HostLayer layer);
    // After the panel changed the current layer's divider: its dash art is
    // updated again.
    HostErr RefreshDashInCurrentLayer();
    // Forgets the dash mode (a document closed, or a layer's setting changes).
    void ResetDashMode() { m_dashMode = kDashModeOff; }
    // The host updates dash art when its own paths change, but its cuts also
    // depend on the divider layer's paths. Updates at once the dash art of every
    // dashing layer with a divider name whose divider segments (the layer so
    // titled now, its paths as they are now) differ from those its dash art was
    // built with. For a layer not seen since the document opened, the change
    // decides: `anyLayer` (a layer's options changed or art was disposed, so any
    // divider may have changed) or the divider or one of its sublayers among the
    // changed layers. Answers the first error.
    HostErr FollowDividers(const LayerArray& changed, int32_t anyLayer);
    // Forgets the dividers seen (the document closed).
    void ForgetDividerUses() { m_dividerUses.count = 0; }

    // --- One path (dash_path.cpp and the files it names).
    HostErr DashPath(HostArt path);
    HostErr SampleDashSegment(int32_t k);
    void InsertBoundarySample(DashSample sample);
    void BuildDashRuns();
    HostErr FindDividerCrossings(HostArt path, int32_t a, double x, int32_t n, double b, DoubleArray& out);
    HostErr MakeDashes(int32_t s, double x, int32_t e, double y, int32_t thin);
    HostErr MakeSolidPiece(int16_t paintOrder, HostArt group, int32_t i, double u, int32_t j, double v,
                           HostArt& piece);

    // The art being updated and its parts.
    HostArt m_art = nullptr;
    HostArt m_editGroup = nullptr;
    HostArt m_resultGroup = nullptr;
    HostArt m_pieceGroup = nullptr;
    HostArt m_path = nullptr;
    // The divider cache's key: the divider layer's group art and its stamp.
    HostArt m_dividerArt = nullptr;
    uintptr_t m_dividerStamp = 0;
    // Checksum of the cached segments and their paths, as read.
    uint32_t m_dividerSum = 0;
    int32_t m_generated = 0;
    uint32_t m_inverse = 0;
    uint32_t m_singleMember = 0;
    int32_t m_dashMode = kDashModeOff;
    // Thresholds of darkness and lengths in points, from the last settings load.
    float m_lowerThreshold = 0;
    float m_lightGap = 0;
    float m_lightInk = 0;
    float m_upperThreshold = 0;
    float m_darkGap = 0;
    float m_darkInk = 0;
    DashSetting m_dashSetting;
    StrokeWidthProfile m_profile;
    HostPathStyle m_pathStyle = {};
    CapEnd m_headCap;
    CapEnd m_tailCap;
    DashRunArray m_runs;
    DashRunArray m_pieces;
    BezierArray m_dividerBeziers;
    RectArray m_dividerBounds;
    ImplicitCubicArray m_dividerImplicit;
    // The path each cached segment belongs to: a path of a layer that is its
    // own divider is not cut where it meets itself.
    ArtArray m_dividerPaths;
    DashSampleArray m_samples;
    // Per layer, the divider checksum all of its dash art was last built with,
    // noted whenever all of it is rebuilt.
    DividerUseArray m_dividerUses;

private:
    HostErr ProcessDashMembers(HostArt container);
    HostErr ProcessDashPath(HostArt path);
    // The cache for the layer's divider, or for the divider layer itself.
    HostErr RebuildDividerCache(HostLayer layer);
    HostErr LoadDividerCache(HostLayer divider);
    // Notes that all of the layer's dash art cuts, or is about to cut, as the
    // cache says; the second form loads the cache for the layer of the group art.
    void NoteDividerUse(HostLayer layer);
    HostErr NoteLayerDividerUse(HostArt layerGroup);
    DividerUse* FindDividerUse(HostLayer layer);
    // The layer's dash art follows its divider layer when that changed.
    HostErr FollowDivider(HostLayer layer, HostLayer divider, const LayerArray& changed, int32_t anyLayer);
    // Updates every dash art below the container, at once (not entering
    // sublayers).
    HostErr UpdateDashArtInTree(HostArt container);
    HostErr EmitDashPieces(double totalLength);
    void SmoothDashStates();
    void CutDashedRuns();
    void SetDashLengths();
};

// Stroked with a dash pattern: stroke paint, a positive width, dashes.
bool IsDashPatterned(const HostPathStyle& style);
// The most samples a path is dashed with: some 1,250,000 points of line (about
// 440 metres). A longer path (a damaged file, or more than any canvas holds)
// is not dashed but kept whole, as a path without a dash pattern is.
constexpr int64_t kMostDashSamples = int64_t{1} << 22;
// The samples dashing the path would take, one every 0.3 points or so, counted
// up to just past kMostDashSamples; 0 when its segments cannot be read.
int64_t DashSampleCount(HostArt path);
// Any path or compound path below the art (groups entered) stroked with a dash
// pattern.
bool HasDashedStroke(HostArt art);
// Flyout commands on one selected dash art: update it; split it into one dash
// art per member.
HostErr RefreshDashArt(HostArt art);
HostErr UngroupDashArt(HostArt art);

// --- The piece writers' own steps, for tests.
// ceil((inset + 1) x 4) x 0.25: 1.25 for insets up to 0.25, 1.5 up to 0.5.
double PieceFactorOfInset(double inset);
// Writes path as a straight dash piece from p to q inset by a fraction of its
// length at both ends, with the style and its piece factor; disposes the path
// when it cannot take two anchors.
HostErr MakeDashPiece(Vec2 p, Vec2 q, double inset, HostPathStyle style, HostArt path);
// Width points of the piece from the profile's part between the positions a
// and b (0..1 of the path).
HostErr ApplyWidthRange(HostArt piece, double a, double b, const StrokeWidthProfile& profile);
// In-place selection sort, ascending.
void SortAscending(double* values, int32_t count);
