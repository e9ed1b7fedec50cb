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
        list.MatchAndAccept(i, others);
    }
    for (int32_t i = 0; i < n; ++i) list.WriteBack(i);
    return 0;
}

// What the layer's group records of the last update: its path count and the
// newest path stamp it covered ("pathCount", "timeStamp").
struct StoredStamp {
    int32_t count = 0;
    uintptr_t stamp = 0;
    bool absent = true;  // never updated
};

StoredStamp ReadStoredStamp(HostArt group) {
    StoredStamp stored;
    const ArtDictionary dictionary(group);
    if (dictionary.Error()) return stored;
    suites::Dictionary->GetInteger(dictionary.Handle(), DictKey("pathCount"), &stored.count);
    stored.absent = suites::Dictionary->GetPointer(dictionary.Handle(), DictKey("timeStamp"), &stored.stamp) != 0;
    return stored;
}

// The newest modification stamp of the listed paths (compared unsigned).
uintptr_t NewestStamp(const BlendLinkLayer& list) {
    uintptr_t newest = 0;
    for (int32_t i = 0; i < list.Count(); ++i) {
        uintptr_t stamp = 0;
        suites::Art->GetArtTimeStamp(list.Path(i), kArtStampSelector, &stamp);
        newest = std::max(newest, stamp);
    }
    return newest;
}

// The layer matched in full, and the stamp of the paths it was matched from
// recorded, so that the next update finds nothing changed. The stamp never
// goes back.
HostErr MatchAndRecord(BlendLinkLayer& list, const StoredStamp& stored, uintptr_t newest, bool allPairs) {
    if (HostErr err = MatchInFull(list, allPairs)) return err;
    WriteBlendLinkStamp(list.Group(), list.Count(), std::max(newest, stored.stamp));
    CheckedLayers().insert(list.Group());
    return 0;
}

}  // namespace

// Art Objects Changed matches the layers an edit touched; the update that
// follows (Document Changed, or the render before it) then finds their stamps
// covered, so an edit matches a layer once.
HostErr ComputeBlendLinks(HostLayer layer, bool allPairs) {
    BlendLinkLayer list;
    if (HostErr err = list.Collect(layer)) return err;
    if (list.Count() < 2) return 0;
    return MatchAndRecord(list, ReadStoredStamp(list.Group()), NewestStamp(list), allPairs);
}

HostErr UpdateBlendLinksIncremental(HostLayer layer) {
    BlendLinkLayer list;
    if (HostErr err = list.Collect(layer)) return err;
    const int32_t n = list.Count();
    if (n == 0) {
        WriteBlendLinkStamp(list.Group(), 0, 0);
        return 0;
    }
    const StoredStamp stored = ReadStoredStamp(list.Group());
    const uintptr_t newest = NewestStamp(list);
    const bool checked = CheckedLayers().count(list.Group()) != 0;
    if (n == stored.count && newest <= stored.stamp && !stored.absent && (checked || !HoldsStalePartner(list))) {
        CheckedLayers().insert(list.Group());
        return 0;
    }
    // Something changed: the layer is matched again in full. Relinking only
    // the changed paths and those their links touched depended on the order
    // edits came in (a line that lost its partner to a closer one kept no
    // link, where a later line could have taken it), so the same lines could
    // be linked one way live and another way when the saved document was
    // opened again.
    return MatchAndRecord(list, stored, newest, false);
}
