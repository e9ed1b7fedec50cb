// Fusing links in path dictionaries, and the layer group's bookkeeping of the
// incremental update.
#include <cstring>
#include <unordered_map>

#include "document/art_dictionary.h"
#include "engine/blend_links.h"
#include "shell/suites.h"

namespace {

// The keys follow the slot order side x 2 + end.
const char* const kKeys[kBlendSlotCount] = {"leftBlend0", "leftBlend1", "rightBlend0", "rightBlend1"};

// How often each path's links were written different from what they were, in
// this run; handles are never reused within a run.
std::unordered_map<HostArt, uint32_t>& LinkRevisions() {
    // Keyed by handle, and kept for the whole run.
    static std::unordered_map<HostArt, uint32_t> revisions;
    return revisions;
}

bool SameLinks(const BlendLink (&a)[kBlendSlotCount], const BlendLink (&b)[kBlendSlotCount]) {
    for (int32_t slot = 0; slot < kBlendSlotCount; ++slot) {
        // Two empty slots count as equal whatever their other fields hold.
        if (!a[slot].partner && !b[slot].partner) continue;
        // The whole 48-byte record is compared, the reserved field included.
        if (std::memcmp(&a[slot], &b[slot], sizeof a[slot]) != 0) return false;
    }
    return true;
}

}  // namespace

uint32_t BlendLinkRevision(HostArt path) {
    const auto& revisions = LinkRevisions();
    const auto found = revisions.find(path);
    return found == revisions.end() ? 0 : found->second;
}

// Masking keeps the index in range; for example, slot 5 reads key 1.
const char* BlendLinkKey(int32_t slot) { return kKeys[slot & 3]; }

HostErr ReadBlendLinks(HostArt path, BlendLink (&links)[kBlendSlotCount]) {
    for (BlendLink& link : links) link = BlendLink{};
    const ArtDictionary dictionary(path);
    if (dictionary.Error()) return dictionary.Error();
    HostErr result = 0;
    for (int32_t slot = 0; slot < kBlendSlotCount; ++slot) {
        const HostDictKey key = DictKey(kKeys[slot]);
        if (!dictionary.Has(key)) continue;
        BlendLink read{};
        // On input, size is the room available; on output, the size the host reports.
        int32_t size = sizeof read;
        result = suites::Dictionary->GetBinary(dictionary.Handle(), key, &read, &size);
        // Only a whole record counts; anything shorter or longer is no link.
        if (result == 0 && size == static_cast<int32_t>(sizeof read)) links[slot] = read;
    }
    return result;
}

HostErr WriteBlendLinks(HostArt path, const BlendLink (&links)[kBlendSlotCount]) {
    BlendLink stored[kBlendSlotCount];
    // The read's result is ignored, so an unreadable dictionary compares as four empty slots.
    ReadBlendLinks(path, stored);
    if (!SameLinks(stored, links)) ++LinkRevisions()[path];
    const ArtDictionary dictionary(path);
    if (dictionary.Error()) return dictionary.Error();
    HostErr result = 0;
    for (int32_t slot = 0; slot < kBlendSlotCount; ++slot) {
        const HostDictKey key = DictKey(kKeys[slot]);
        // Failures of SetBinary are not kept; only deletions set the result.
        if (links[slot].partner)
            suites::Dictionary->SetBinary(dictionary.Handle(), key, &links[slot], sizeof links[slot]);
        else if (dictionary.Has(key))
            result = dictionary.Remove(key);
    }
    return result;
}

HostErr WriteBlendLinkStamp(HostArt group, int32_t count, uintptr_t stamp) {
    const ArtDictionary dictionary(group);
    if (dictionary.Error()) return dictionary.Error();
    // The result of the count write is discarded; only the stamp's result is answered.
    suites::Dictionary->SetInteger(dictionary.Handle(), DictKey("pathCount"), count);
    return suites::Dictionary->SetPointer(dictionary.Handle(), DictKey("timeStamp"), stamp);
}
