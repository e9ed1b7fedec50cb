#include "effects/spiro_knot_map.h"

#include "document/art_dictionary.h"
#include "shell/suites.h"

namespace {
constexpr char kSpiroKey[] = "spiro";
}  // namespace

HostErr ReadSpiroMap(HostArt path, int16_t* map, int32_t& count) {
    count = 0;
    const ArtDictionary dictionary(path);
    if (dictionary.Error() != 0) return 0;
    const HostDictKey key = DictKey(kSpiroKey);
    if (!dictionary.Has(key)) return 0;
    // The host copies no more than the size asked for and reports the stored
    // size, so a long entry fills the buffer and no more.
    int32_t bytes = kSpiroMapCapacity * static_cast<int32_t>(sizeof(int16_t));
    if (suites::Dictionary->GetBinary(dictionary.Handle(), key, map, &bytes) != 0 || bytes < 0) return 0;
    count = bytes / static_cast<int32_t>(sizeof(int16_t));
    if (count > kSpiroMapCapacity) count = kSpiroMapCapacity;
    return 0;
}

HostErr WriteSpiroMap(HostArt path, const int16_t* map, int32_t count) {
    const ArtDictionary dictionary(path);
    if (dictionary.Error() != 0) return dictionary.Error();
    return suites::Dictionary->SetBinary(dictionary.Handle(), DictKey(kSpiroKey), map,
                                         count * static_cast<int32_t>(sizeof(int16_t)));
}
