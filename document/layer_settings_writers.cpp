// Writing a setting into the current layer's group art, then bringing what
// depends on it up to date.
#include <climits>
#include <cstring>

#include "document/art_dictionary.h"
#include "document/layer_dash_art.h"
#include "document/layer_line_settings.h"
#include "shell/module_objects.h"
#include "sdk/result_codes.h"
#include "shell/suites.h"

namespace {

// The host's current layer and its group art.
struct LayerTarget {
    HostLayer layer = nullptr;
    HostArt group = nullptr;
};

// Runs store(dictionary, key) on the dictionary of the current layer's group
// art, releasing the dictionary before it answers: 0, or the first host code.
template <class Store>
HostErr StoreInCurrentLayer(const char* keyName, LayerTarget& target, Store&& store) {
    if (HostErr err = suites::Layer->GetCurrentLayer(&target.layer)) return err;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(target.layer, &target.group)) return err;
    const ArtDictionary dictionary(target.group);
    if (HostErr err = dictionary.Error()) return err;
    return store(dictionary, DictKey(keyName));
}

// An 8-byte entry of a 32-bit value and a float.
template <class First>
HostErr SetPair(const ArtDictionary& dictionary, HostDictKey key, First first, float second) {
    static_assert(sizeof(First) == 4);
    uint8_t bytes[8];
    std::memcpy(bytes, &first, 4);
    std::memcpy(bytes + 4, &second, 4);
    return suites::Dictionary->SetBinary(dictionary.Handle(), key, bytes, 8);
}

}  // namespace

HostErr WriteFuseBlackWhite(int32_t flag) {
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kFuseBlackWhiteKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        return flag ? suites::Dictionary->SetBoolean(d.Handle(), key, 1) : d.Remove(key);
    });
    return err ? err : RefreshLayer(target.layer);
}

HostErr WriteDashSetting(int32_t level, float size) {
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kDashSettingKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        return level ? SetPair(d, key, level, size) : d.Remove(key);
    });
    if (err) return err;
    FollowDashSetting(target.group, level);
    return RefreshLayer(target.layer);
}

HostErr WriteDividerName(const char* name) {
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kDividerNameKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        return name && *name ? suites::Dictionary->SetString(d.Handle(), key, name) : d.Remove(key);
    });
    return err ? err : RefreshLayer(target.layer);
}

HostErr WriteLevelProfile(const LevelNode* nodes, int32_t count) {
    if (count < 0 || count > INT32_MAX / static_cast<int32_t>(sizeof(LevelNode))) return kHostErrBadParam;
    if (count > 0 && !nodes) return 0;
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kLevelProfileKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        if (count == 0) return d.Remove(key);
        return suites::Dictionary->SetBinary(d.Handle(), key, nodes, count * static_cast<int32_t>(sizeof(LevelNode)));
    });
    // Redrawn like every other setting: the preview hears of changed layer
    // options and re-renders the layer, whose settings checksum covers the map.
    return err ? err : RefreshLayer(target.layer);
}

HostErr WriteVibration(float waveLength, float waveAmplitude) {
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kVibrationKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        return waveAmplitude != 0 ? SetPair(d, key, waveLength, waveAmplitude) : d.Remove(key);
    });
    return err ? err : RefreshLayer(target.layer);
}

HostErr WriteDrawingMode(int32_t mode) {
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kDrawingModeKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        return suites::Dictionary->SetInteger(d.Handle(), key, mode);
    });
    return err ? err : suites::Art->MarkArtModified(target.group, 0);
}

HostErr WriteStrokeShape(uint32_t word) {
    LayerTarget target;
    HostErr err = StoreInCurrentLayer(kStrokeShapeKey, target, [&](const ArtDictionary& d, HostDictKey key) {
        return suites::Dictionary->SetInteger(d.Handle(), key, static_cast<int32_t>(word));
    });
    if (err) return err;
    gStreamLineGroup.UpdateAllUnder(target.group);
    return RefreshLayer(target.layer);
}
