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
// are then found absent and the layer matched again.
std::unordered_set<HostArt>& CheckedLayers() {
    static std::unordered_set<HostArt> checked;
    return checked;
}

// Whether a stored link names a partner not among the listed paths: one of an
// earlier run, in a document opened again, or art gone since.
bool HoldsStalePartner(const BlendLinkLayer& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        BlendLink links[kBlendSlotCount];
        ReadBlendLinks(list.Path(i), links);
        for (const BlendLink& l : links)
            if (l.partner && list.IndexOf(l.partner) < 0) return true;
    }
    return false;
}

// Every link of the listed paths found anew, each unordered pair of lines in
// reach tried once, in list order, and every path's links written. The links
// are then a function of the paths and their order alone, whatever links
// the layer held before.
HostErr MatchInFull(BlendLinkLayer& list, bool allPairs) {
    const int32_t n = list.Count();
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

}  // namespace

HostErr ComputeBlendLinks(HostLayer layer, bool allPairs) {
    BlendLinkLayer list;
    if (HostErr err = list.Collect(layer)) return err;
    if (list.Count() < 2) return 0;
    return MatchInFull(list, allPairs);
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
    if (n == storedCount && newest <= S && !neverUpdated && (checked || !HoldsStalePartner(list))) {
        CheckedLayers().insert(list.Group());
        return 0;
    }
    // Something changed: the layer is matched again in full. Relinking only
    // the changed paths and those their links touched depended on the order
    // edits came in (a line that lost its partner to a closer one kept no
    // link, where a later line could have taken it), so the same lines could
    // be linked one way live and another way when the saved document was
    // opened again. The stamp never goes back.
    if (HostErr err = MatchInFull(list, false)) return err;
    WriteBlendLinkStamp(list.Group(), n, std::max(newest, S));
    CheckedLayers().insert(list.Group());
    return 0;
}
