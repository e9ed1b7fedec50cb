// Black/white line fusing links: each end of an engraved line on a fusing
// layer ("B||W") is joined to the nearest line of the other colour running
// alongside it. The links are found when the line art changes and kept in each
// path's dictionary, up to four per path (one per side and end); the
// rasterizer only reads them.
//
// Slots: side x 2 + end (end 0 the path's start, 1 its end; side 0 left, 1
// right), under the keys "leftBlend0", "leftBlend1", "rightBlend0",
// "rightBlend1". The partner lies on the left of an end when cross(T, D) >= 0,
// T the path's unit tangent there and D the vector from the end to the
// partner's nearest point (document coordinates, y up). The two records of a
// link mirror each other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/dyn_array.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

constexpr int32_t kBlendSlotCount = 4;
// Bits of a record's partner slot.
constexpr int32_t kBlendSlotEnd = 1;    // the link is at that path's end
constexpr int32_t kBlendSlotRight = 2;  // on that path's right side

// The stored record, exactly 48 bytes, little-endian.
struct BlendLink {
    double position;         // on this path (segment + t), nearest to the partner's matched end
    double distance;         // from the partner's matched end to this path
    double partnerPosition;  // on the partner, nearest to this path's end
    double partnerDistance;  // from this path's end to the partner
    int32_t partnerSlot;     // the partner's slot for this link
    int32_t reserved;
    HostArt partner;  // null: no link in this slot
};
static_assert(sizeof(BlendLink) == 48);
static_assert(offsetof(BlendLink, partnerSlot) == 32);
static_assert(offsetof(BlendLink, partner) == 40);

// A working record of the link computations: the stored layout with the
// partner as an index into the layer's path list (-1: none).
struct BlendNode {
    double position;
    double distance;
    double partnerPosition;
    double partnerDistance;
    int32_t partnerSlot;
    int32_t reserved;
    int32_t partner;
    int32_t unused;
};
static_assert(sizeof(BlendNode) == 48);

// The dictionary key of a slot.
const char* BlendLinkKey(int32_t slot);

// The four links of a path; a slot without an entry gets a null partner. Answers
// the host code of the last entry read (0 when none), or the failure to get the
// dictionary.
HostErr ReadBlendLinks(HostArt path, BlendLink (&links)[kBlendSlotCount]);
// Writes the slots with a partner and deletes the entries of those without.
// Answers 0, the failure to get the dictionary, or the code of the last deletion.
HostErr WriteBlendLinks(HostArt path, const BlendLink (&links)[kBlendSlotCount]);
// How often this run wrote the path's links different from what they were.
// Writing links moves no stamp of the path, yet changes how the rasterizer
// draws it (and the partner whose ribbon it draws): the change tracking folds
// this count in with the stamp, so that a line whose links changed is drawn
// again wherever it lies, not only where the edit that changed them was.
uint32_t BlendLinkRevision(HostArt path);
// "pathCount" and "timeStamp" of a layer's group art; answers the second write.
HostErr WriteBlendLinkStamp(HostArt group, int32_t count, uintptr_t stamp);

// 3 unless the path has a per-side width profile; then bit 0 when any left
// width is above 0 and bit 1 when any right width is.
void WidthProfileSides(HostArt path, int32_t& sides);

// What the link search needs of one path of the layer.
struct FusingLine {
    HostArt path = nullptr;
    bool qualifies = false;  // shown, open, >= 2 anchors, stroked, both sides drawn
    bool white = false;
    double strokeWidth = 0;
    int32_t cubics = 0;
    Vec2 first{}, last{};                  // anchors
    Vec2 startTangent{}, endTangent{};     // unit tangents
};

// Fills `line` for a path; a path that cannot be read does not qualify.
void ReadFusingLine(HostArt path, FusingLine& line);

// Tries A's two ends against B (index j), improving A's candidate records.
void MatchLineEnds(const FusingLine& a, int32_t j, const FusingLine& b, BlendNode (&candidates)[kBlendSlotCount]);

// Presets the four candidates: distance 1e10, no partner.
void ResetBlendCandidates(BlendNode (&candidates)[kBlendSlotCount]);

// Whether a link to path `index` at `distance` takes a record's place from the
// link it holds (to `heldIndex` at `heldDistance`): it is closer, or as close
// and earlier in the layer's path list. The search meets the paths in list
// order, so what a record holds there always names an earlier path and a tie
// keeps it: ties go by where the paths lie, which a save and reopen keeps.
inline bool DisplacesBlendLink(double distance, int32_t index, double heldDistance, int32_t heldIndex) {
    return distance < heldDistance || (distance == heldDistance && index < heldIndex);
}

// Accepts the candidate for slot k of path i into the working records when it
// displaces what both sides hold, clearing the back links it displaces. A
// candidate without a partner is never accepted.
inline void AcceptBlendCandidate(BlendNode* nodes, int32_t i, int32_t k, const BlendNode& c) {
    if (c.partner < 0) return;
    BlendNode& own = nodes[4 * i + k];
    BlendNode& mirror = nodes[4 * c.partner + c.partnerSlot];
    if (mirror.partner >= 0 && !DisplacesBlendLink(c.partnerDistance, i, mirror.distance, mirror.partner)) return;
    if (own.partner >= 0 && !DisplacesBlendLink(c.partnerDistance, c.partner, own.partnerDistance, own.partner))
        return;
    if (own.partner >= 0) nodes[4 * own.partner + own.partnerSlot].partner = -1;
    if (mirror.partner >= 0) nodes[4 * mirror.partner + mirror.partnerSlot].partner = -1;
    own = c;
    mirror = BlendNode{c.partnerPosition, c.partnerDistance, c.position, c.distance, k, 0, i, 0};
}

// The layer's links recomputed in full; the search tests only pairs whose end
// points can lie within reach of each other. `allPairs` tests every pair
// instead (the reference the index is held to). Answers 0 or an allocation
// failure; a layer of fewer than two paths is left as it is.
HostErr ComputeBlendLinks(HostLayer layer, bool allPairs = false);
// The layer's links brought up to date when its paths changed since the
// layer's "timeStamp" ("pathCount" paths then), or when a link names a
// partner it does not hold (one of an earlier run, the first time this run
// meets the layer): then matched again in full, so that the links follow from
// the paths alone, never from the order of the edits that led to them. An
// unchanged layer costs a look at its stamps.
HostErr UpdateBlendLinksIncremental(HostLayer layer);

