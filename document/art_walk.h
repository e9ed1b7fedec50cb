// Depth-first walks over the host's art trees. Pending art waits on an explicit
// stack (a DynArray), so deep trees do not exhaust the call stack. A visitor
// answers, art by art, whether the walk goes on and what it enters.
#pragma once

#include <cstdint>
#include <functional>

#include "document/dyn_array.h"
#include "sdk/host_types.h"

// The 16-bit answer of a walk visitor.
using ArtWalkFlags = uint16_t;
// Go on; an answer without it stops the walk at once.
constexpr ArtWalkFlags kArtWalkGoOn = 0x100;
// WalkArtTree: enter a group. WalkArtTreePrePost: enter the art's children
// whatever its type.
constexpr ArtWalkFlags kArtWalkEnterGroup = 0x01;
// WalkArtTree only: enter a compound path.
constexpr ArtWalkFlags kArtWalkEnterCompound = 0x02;
// Enter a plug-in art's edit art.
constexpr ArtWalkFlags kArtWalkEnterEdit = 0x04;
// Enter a plug-in art's result art; wins over kArtWalkEnterEdit in WalkArtTree.
constexpr ArtWalkFlags kArtWalkEnterResult = 0x08;
// WalkArtTreePrePost only: keep the art for its exit visit, entering nothing.
constexpr ArtWalkFlags kArtWalkKeepForExit = 0x10;

// A visitor gets its own copy of the handle: changing it does not change the walk.
using ArtWalkVisitor = std::function<ArtWalkFlags(HostArt&)>;

// Pending art of WalkArtTree.
using ArtStack = DynArray<HostArt>;
// Pending art of WalkArtTreePrePost: not yet entered (pending 1), or entered and
// waiting for its exit visit (pending 0).
struct ArtVisit {
    HostArt art;
    int32_t pending;
};
using ArtVisitStack = DynArray<ArtVisit>;

// Pre-order walk from the start art, one visit per art. A non-zero order visits
// children first to last, zero last to first. Answers kArtWalkGoOn when the walk
// ran to its end, 0 when a visitor stopped it. A null start art visits nothing.
uint16_t WalkArtTree(int32_t order, HostArt start, const ArtWalkVisitor& visitor);

// The walk with an entry visit before an art's children and an exit visit after
// them, for each art whose entry answer holds any flag besides kArtWalkGoOn.
// The children of a plug-in art's edit art are visited before its result art.
uint16_t WalkArtTreePrePost(int32_t order, HostArt start, const ArtWalkVisitor& entry, const ArtWalkVisitor& exit);

// Whether the art's own hidden flag is set; an art whose flag cannot be read
// counts as shown.
bool IsHiddenArt(HostArt art);
