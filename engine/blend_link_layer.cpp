/*
 * Gathers one layer's link-eligible paths and the state the link search shares between them.
 * Collect must run first: it fills the path list under the layer's group art and a handle-sorted
 * copy that IndexOf searches. AllocateNodes then gives every path four working records. ReadLines
 * reads each path's line record and fills the grid with the control boxes of its cubics, and
 * Neighbours queries that grid around a line's two ends. MatchAndAccept fills the records, and
 * WriteBack turns one path's records into stored links, with handles in place of indices.
 */
#include "engine/blend_link_layer.h"

#include <algorithm>
#include <cstring>

#include "geometry/host_records.h"
#include "sdk/result_codes.h"
#include "shell/suites.h"

namespace {

constexpr int16_t kArtPath = 2;
constexpr int32_t kExcludedFromLinks = 0x800;

template <typename T>
HostErr Allocate(int32_t count, const char* name, T*& out) {
    HostBlock block = nullptr;
    // At least one element is asked for, so a layer with no paths still gets a nonzero block.
    const size_t bytes = sizeof(T) * static_cast<size_t>(std::max(count, 1));
    if (HostErr err = suites::Blocks->AllocateBlock(bytes, name, &block)) return err;
    // A success code with a null block is still reported as out of memory, so `out` is only ever
    // set to a real block.
    if (!block) return kHostErrNoMemory;
    out = static_cast<T*>(block);
    return 0;
}

}  // namespace

BlendLinkLayer::~BlendLinkLayer() {
    // nodes_ is only set once AllocateNodes has succeeded.
    if (nodes_) suites::Blocks->FreeBlock(nodes_);
}

HostErr BlendLinkLayer::Collect(HostLayer layer) {
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group_)) return err;
    // Matches art of type kArtPath whose kExcludedFromLinks attribute bit is clear.
    paths_.AddSpec(kArtPath, kExcludedFromLinks, 0);
    if (HostErr err = paths_.CollectUnder(group_)) return err;
    // Cleared so that a second Collect keeps no pairs from an earlier list.
    sorted_.clear();
    for (int32_t i = 0; i < Count(); ++i) sorted_.emplace_back(Path(i), i);
    // Pairs sort by handle and then by index, which is the order the binary search in IndexOf
    // needs.
    std::sort(sorted_.begin(), sorted_.end());
    return 0;
}

int32_t BlendLinkLayer::IndexOf(HostArt path) const {
    // Every real index is at least 0, so the probe with index -1 lands on the handle's pair if it
    // is there.
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<HostArt, int32_t>{path, -1});
    return path && at != sorted_.end() && at->first == path ? at->second : -1;
}

HostErr BlendLinkLayer::AllocateNodes() {
    if (HostErr err = Allocate(4 * Count(), "blendNodes", nodes_)) return err;
    // A partner of -1 means the slot is empty; AcceptBlendCandidate only compares distances once a
    // slot holds a partner.
    for (int32_t k = 0; k < 4 * Count(); ++k) nodes_[k] = BlendNode{0, 0, 0, 0, 0, 0, -1, 0};
    return 0;
}

void BlendLinkLayer::ReadLines() {
    // Every record is reset, so records from an earlier call do not linger.
    lines_.assign(static_cast<size_t>(Count()), FusingLine{});
    for (int32_t i = 0; i < Count(); ++i) {
        FusingLine& line = lines_[static_cast<size_t>(i)];
        ReadFusingLine(Path(i), line);
        if (!line.qualifies) continue;
        // Slot 1 holds the widest white line and slot 0 the widest black one.
        double& widest = widest_[line.white ? 1 : 0];
        widest = std::max(widest, line.strokeWidth);
        for (int32_t c = 0; c < line.cubics; ++c) {
            HostBezier cubic;
            // If a cubic cannot be read, that line adds no further boxes, but the boxes already
            // added stay.
            if (suites::Path->GetSegmentBezier(line.path, static_cast<int16_t>(c), &cubic) != 0) break;
            Rect box;
            Bezier::ControlBounds(FromHost(cubic), box);
            index_.Add(box, i);
        }
    }
    // Twelve times the widest stroke is the largest reach 6 x (a + b) that any pair can have; for
    // example, widths 0.5 and 1 give 12.
    index_.Build(6 * 2 * std::max(widest_[0], widest_[1]));
}

bool BlendLinkLayer::CanPair(int32_t i, int32_t j) const {
    const FusingLine& a = Line(i);
    const FusingLine& b = Line(j);
    return a.qualifies && b.qualifies && a.white != b.white;
}

void BlendLinkLayer::Neighbours(int32_t i, std::vector<int32_t>& out) const {
    out.clear();
    const FusingLine& a = Line(i);
    if (!a.qualifies) return;
    // The search half size of a pair is 6 x (both widths): the widest line of
    // the other colour bounds it.
    const double reach = 6 * (a.strokeWidth + widest_[a.white ? 0 : 1]);
    index_.Query(a.first.x, a.first.y, reach, out);
    // A line near both ends is found twice, which is why the sort and unique steps follow.
    index_.Query(a.last.x, a.last.y, reach, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Removes i itself and every line that fails CanPair, such as a line of the same colour.
    out.erase(std::remove_if(out.begin(), out.end(), [&](int32_t j) { return j == i || !CanPair(i, j); }),
              out.end());
}

void BlendLinkLayer::WriteBack(int32_t i) const {
    BlendLink links[kBlendSlotCount];
    for (int32_t k = 0; k < kBlendSlotCount; ++k) {
        // Slot k of path i is record 4 x i + k.
        const BlendNode& n = nodes_[4 * i + k];
        links[k] = BlendLink{n.position, n.distance, n.partnerPosition, n.partnerDistance, n.partnerSlot, 0,
                             n.partner >= 0 ? Path(n.partner) : nullptr};
    }
    // WriteBlendLinks counts a revision only when the stored links differ.
    WriteBlendLinks(Path(i), links);
}
