// Fusing links in path dictionaries, and the layer group's bookkeeping of the
// incremental update.
#include "document/art_dictionary.h"
#include "engine/blend_links.h"
#include "shell/suites.h"

namespace {

const char* const kKeys[kBlendSlotCount] = {"leftBlend0", "leftBlend1", "rightBlend0", "rightBlend1"};

}  // namespace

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
        int32_t size = sizeof read;
        result = suites::Dictionary->GetBinary(dictionary.Handle(), key, &read, &size);
        // Only a whole record counts; anything shorter or longer is no link.
        if (result == 0 && size == static_cast<int32_t>(sizeof read)) links[slot] = read;
    }
    return result;
}

HostErr WriteBlendLinks(HostArt path, const BlendLink (&links)[kBlendSlotCount]) {
    const ArtDictionary dictionary(path);
    if (dictionary.Error()) return dictionary.Error();
    HostErr result = 0;
    for (int32_t slot = 0; slot < kBlendSlotCount; ++slot) {
        const HostDictKey key = DictKey(kKeys[slot]);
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
    suites::Dictionary->SetInteger(dictionary.Handle(), DictKey("pathCount"), count);
    return suites::Dictionary->SetPointer(dictionary.Handle(), DictKey("timeStamp"), stamp);
}
