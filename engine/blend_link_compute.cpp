// The full and the incremental computation of a layer's fusing links.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "document/art_dictionary.h"
#include "engine/blend_link_layer.h"
#include "engine/blend_links.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kArtStampSelector = 1;

// Group arts whose stored links this run has checked in full. Handles are never
// reused within a run, and a document opened again gets new ones, so a layer
// read from a file is checked once: partner handles stored by an earlier run
// are then found absent and the paths relinked.
std::unordered_set<HostArt>& CheckedLayers() {
    static std::unordered_set<HostArt> checked;
    return checked;
}

}  // namespace

HostErr ComputeBlendLinks(HostLayer layer, bool allPairs) {
    BlendLinkLayer list;
    if (HostErr err = list.Collect(layer)) return err;
    const int32_t n = list.Count();
    if (n < 2) return 0;
    if (HostErr err = list.AllocateNodes()) return err;
    list.ReadLines();
    std::vector<int32_t> others;
    for (int32_t i = 0; i < n - 1; ++i) {
        if (!list.Line(i).qualifies) continue;
        others.clear();
        if (allPairs) {
            for (int32_t j = i + 1; j < n; ++j)
                if (list.CanPair(i, j)) others.push_back(j);
        } else {
            list.Neighbours(i, others);
            std::erase_if(others, [i](int32_t j) { return j < i; });
        }
        list.MatchAndAccept(i, others, [](int32_t) {});
    }
    for (int32_t i = 0; i < n; ++i) list.WriteBack(i);
    return 0;
}

HostErr UpdateBlendLinksIncremental(HostLayer layer) {
    BlendLinkLayer list;
    if (HostErr err = list.Collect(layer)) return err;
    const int32_t n = list.Count();
    if (n == 0) {
        WriteBlendLinkStamp(list.Group(), 0, 0);
        return 0;
    }
    int32_t storedCount = 0;
    uintptr_t storedStamp = 0;
    bool neverUpdated = true;
    {
        const ArtDictionary dictionary(list.Group());
        if (!dictionary.Error()) {
            suites::Dictionary->GetInteger(dictionary.Handle(), DictKey("pathCount"), &storedCount);
            neverUpdated =
                suites::Dictionary->GetPointer(dictionary.Handle(), DictKey("timeStamp"), &storedStamp) != 0;
        }
    }
    if (HostErr err = list.AllocateStamps()) return err;
    uintptr_t* stamps = list.Stamps();
    uintptr_t newest = 0;
    for (int32_t i = 0; i < n; ++i) {
        stamps[i] = 0;
        suites::Art->GetArtTimeStamp(list.Path(i), kArtStampSelector, &stamps[i]);
        newest = std::max(newest, stamps[i]);
    }
    const uintptr_t S = storedStamp;
    const bool checked = CheckedLayers().count(list.Group()) != 0;
    if (n == storedCount && newest <= S && checked) return 0;
    if (HostErr err = list.AllocateNodes()) return err;
    BlendNode* nodes = list.Nodes();
    // The stored links, partners as indices: -2 marks a handle not in the list.
    for (int32_t i = 0; i < n; ++i) {
        BlendLink links[kBlendSlotCount];
        ReadBlendLinks(list.Path(i), links);
        for (int32_t k = 0; k < kBlendSlotCount; ++k) {
            const BlendLink& l = links[k];
            const int32_t partner = l.partner ? list.IndexOf(l.partner) : -1;
            nodes[4 * i + k] = BlendNode{l.position,    l.distance, l.partnerPosition, l.partnerDistance,
                                         l.partnerSlot & 3, 0,     l.partner && partner < 0 ? -2 : partner, 0};
        }
    }
    const uintptr_t N = S + 1;  // the mark of a path to be rewritten
    // A mark never lowers the newest stamp: it only ever grows.
    auto mark = [&](int32_t k) {
        stamps[k] = std::max(stamps[k], N);
        newest = std::max(newest, N);
    };
    // A layer never updated before (its paths may all carry the stamp 0, as
    // in a document written by hand) is matched in full.
    if (neverUpdated)
        for (int32_t k = 0; k < n; ++k) mark(k);
    for (int32_t k = 0; k < n; ++k)
        for (int32_t slot = 0; slot < kBlendSlotCount; ++slot) {
            BlendNode& node = nodes[4 * k + slot];
            if (node.partner == -2) {
                node.partner = -1;
                mark(k);
            } else if (node.partner >= 0 && stamps[k] > S) {
                const int32_t e = node.partner;
                BlendNode& back = nodes[4 * e + node.partnerSlot];
                // Only a back link that names this record is cleared.
                if (back.partner == k && back.partnerSlot == slot) back.partner = -1;
                node.partner = -1;
                mark(e);
                mark(k);
            }
        }
    if (newest > S) {
        list.ReadLines();
        std::vector<int32_t> others;
        for (int32_t i = 0; i < n; ++i) {
            if (!(stamps[i] > S) || !list.Line(i).qualifies) continue;
            list.Neighbours(i, others);
            std::erase_if(others, [&](int32_t j) { return j < i && stamps[j] > S; });
            list.MatchAndAccept(i, others, mark);
        }
        for (int32_t i = 0; i < n; ++i)
            if (stamps[i] > S) list.WriteBack(i);
        WriteBlendLinkStamp(list.Group(), n, newest);
    }
    CheckedLayers().insert(list.Group());
    return 0;
}
