// The shared parts of the full and the incremental link computations: a
// layer's path list with what the search needs of each path, the working
// records in host memory, and the grid over the lines' cubics.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/blend_link_index.h"
#include "engine/blend_links.h"
#include "shell/art_matcher.h"

// The paths (type 2, attribute bit 0x800 clear) under the layer's group art,
// in the host's match order, with one block of host memory per use.
class BlendLinkLayer {
public:
    BlendLinkLayer() = default;
    ~BlendLinkLayer();
    BlendLinkLayer(const BlendLinkLayer&) = delete;
    BlendLinkLayer& operator=(const BlendLinkLayer&) = delete;

    // The group art and its path list.
    HostErr Collect(HostLayer layer);
    HostArt Group() const { return group_; }
    int32_t Count() const { return paths_.Count(); }
    HostArt Path(int32_t i) const { return paths_.At(i); }
    // The index of a path in the list, -1 when it is not there.
    int32_t IndexOf(HostArt path) const;

    // 4 records per path from host memory ("blendNodes"), all without partner.
    HostErr AllocateNodes();
    BlendNode* Nodes() const { return nodes_; }

    // Reads every path's line record and builds the grid over the qualifying
    // lines' cubics.
    void ReadLines();
    const FusingLine& Line(int32_t i) const { return lines_[static_cast<size_t>(i)]; }
    // Whether paths i and j may be linked: both qualify, colours differ.
    bool CanPair(int32_t i, int32_t j) const;
    // The lines that can pair with i and have a cubic within reach of one of
    // i's ends, ascending, each once.
    void Neighbours(int32_t i, std::vector<int32_t>& out) const;

    // Matches path i against the lines `others` in order and accepts its four
    // candidates.
    void MatchAndAccept(int32_t i, const std::vector<int32_t>& others) {
        BlendNode candidates[kBlendSlotCount];
        ResetBlendCandidates(candidates);
        for (int32_t j : others) MatchLineEnds(Line(i), j, Line(j), candidates);
        for (int32_t k = 0; k < kBlendSlotCount; ++k) AcceptBlendCandidate(nodes_, i, k, candidates[k]);
    }

    // The working records of path i turned into stored links and written.
    void WriteBack(int32_t i) const;

private:
    ArtMatcher paths_;
    HostArt group_ = nullptr;
    std::vector<std::pair<HostArt, int32_t>> sorted_;  // handle and index, for IndexOf
    BlendNode* nodes_ = nullptr;
    std::vector<FusingLine> lines_;
    BlendLinkIndex index_;
    double widest_[2] = {0, 0};  // widest stroke of black and of white lines
};
