// Reading a layer's settings from the dictionary of its group art.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/art_dictionary.h"
#include "document/layer_line_settings.h"
#include "document/level_nodes.h"
#include "document/line_interval.h"
#include "document/wave_range.h"
#include "document/wave_token.h"
#include "shell/ai_error.h"
#include "shell/host_string.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kPairBytes = 8;

// The stored size of a binary entry: 0 or the host's code.
HostErr BinarySize(const ArtDictionary& dictionary, HostDictKey key, int32_t& size) {
    int32_t stored = 0;
    if (HostErr err = suites::Dictionary->GetBinary(dictionary.Handle(), key, nullptr, &stored)) return err;
    size = std::max(stored, 0);
    return 0;
}

// The first `count` bytes of a binary entry that holds at least as many.
HostErr ReadBinaryPrefix(const ArtDictionary& dictionary, HostDictKey key, void* buffer, int32_t count) {
    int32_t size = count;
    return suites::Dictionary->GetBinary(dictionary.Handle(), key, buffer, &size);
}

// Reads an entry of exactly 8 bytes; `found` tells whether it had that size.
HostErr ReadPair(const ArtDictionary& dictionary, HostDictKey key, uint8_t (&bytes)[kPairBytes], bool& found) {
    found = false;
    int32_t size = 0;
    if (HostErr err = BinarySize(dictionary, key, size)) return err;
    if (size != kPairBytes) return 0;
    if (HostErr err = ReadBinaryPrefix(dictionary, key, bytes, kPairBytes)) return err;
    found = true;
    return 0;
}

// The wave token of the art's name, when it holds one, held to the range the
// panel gives a layer's wave at the document's line interval (a token typed
// into a layer's title is not checked as the panel's edits are: an amplitude
// of 1e9 would throw every line across the page).
HostErr ApplyWaveTokenOfName(HostArt group, float& waveLength, float& waveAmplitude) {
    try {
        HostString name;
        if (HostErr err = suites::Art->GetArtName(group, name.Receive(), nullptr)) return err;
        if (!ApplyWaveToken(name, waveLength, waveAmplitude)) return 0;
        const WaveRange range = WaveRangeAt(LineIntervalMillimetres());
        waveAmplitude = HeldWaveAmplitude(waveAmplitude, range);
        waveLength = HeldWaveLength(waveLength, range);
    } catch (const ai::Error& error) {
        return error.Code();
    }
    return 0;
}

// The wave of a "vib" entry. A damaged document may store anything there: a
// value that is not finite reads as no wave (the wave length stays as the
// caller preset it), and the others are held to the widest range the panel
// gives, at the widest line interval, so that any wave the panel wrote reads
// as written even where the interval was narrowed after it (an amplitude of
// 1e9 would throw every line across the page).
void ReadStoredWave(const uint8_t (&bytes)[kPairBytes], float& waveLength, float& waveAmplitude) {
    float length = 0.0f, amplitude = 0.0f;
    std::memcpy(&length, bytes, 4);
    std::memcpy(&amplitude, bytes + 4, 4);
    if (!std::isfinite(length) || !std::isfinite(amplitude)) return;
    const WaveRange widest = WidestWaveRange();
    waveLength = HeldWaveLength(length, widest);
    waveAmplitude = HeldWaveAmplitude(amplitude, widest);
}

// A cap shape above sharp reads as round.
uint32_t KnownCapShapes(uint32_t word) {
    if ((word & 0xFFu) > 1) word &= ~0xFFu;
    if (((word >> 16) & 0xFFu) > 1) word &= ~0xFF0000u;
    return word;
}

}  // namespace

uint32_t PackStrokeShape(uint8_t headShape, uint8_t headLength, uint8_t tailShape, uint8_t tailLength) {
    return uint32_t{headShape} | uint32_t{headLength} << 8 | uint32_t{tailShape} << 16 | uint32_t{tailLength} << 24;
}

HostErr ReadFuseBlackWhite(HostArt group, int32_t& fuse) {
    fuse = 0;
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kFuseBlackWhiteKey);
    if (!dictionary.Has(key)) return 0;
    return suites::Dictionary->GetBoolean(dictionary.Handle(), key, &fuse);
}

HostErr ReadDashSetting(HostArt group, int32_t& level, float& size) {
    level = 0;
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kDashSettingKey);
    if (!dictionary.Has(key)) return 0;
    uint8_t bytes[kPairBytes];
    bool found = false;
    if (HostErr err = ReadPair(dictionary, key, bytes, found)) return err;
    if (found) {
        std::memcpy(&level, bytes, 4);
        std::memcpy(&size, bytes + 4, 4);
    }
    return 0;
}

HostErr ReadVibration(HostArt group, float& waveLength, float& waveAmplitude) {
    waveAmplitude = 0;
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kVibrationKey);
    if (!dictionary.Has(key)) return ApplyWaveTokenOfName(group, waveLength, waveAmplitude);
    uint8_t bytes[kPairBytes];
    bool found = false;
    if (HostErr err = ReadPair(dictionary, key, bytes, found)) return err;
    if (found) ReadStoredWave(bytes, waveLength, waveAmplitude);
    return 0;
}

HostErr ReadStrokeShape(HostArt group, uint32_t& word) {
    word = 0;
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kStrokeShapeKey);
    if (!dictionary.Has(key)) return 0;
    int32_t stored = 0;
    if (HostErr err = suites::Dictionary->GetInteger(dictionary.Handle(), key, &stored)) return err;
    word = KnownCapShapes(static_cast<uint32_t>(stored));
    return 0;
}

// A stored profile longer than the record holds is read up to its first
// kMaxLevelNodes nodes; the document keeps all of them. The nodes read are
// brought into the form the panel keeps (a damaged document may store them
// unsorted, beyond 0..100 or not a number), which the level map is built for.
HostErr ReadLevelProfile(HostArt group, LevelNode (&nodes)[kMaxLevelNodes], int32_t& count) {
    count = 0;
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kLevelProfileKey);
    if (!dictionary.Has(key)) return 0;
    int32_t size = 0;
    if (HostErr err = BinarySize(dictionary, key, size)) return err;
    const int32_t taken = std::min(size / static_cast<int32_t>(sizeof(LevelNode)), kMaxLevelNodes);
    uint8_t bytes[kMaxLevelNodes * sizeof(LevelNode)] = {};
    if (taken > 0) {
        if (HostErr err = ReadBinaryPrefix(dictionary, key, bytes, taken * static_cast<int32_t>(sizeof(LevelNode))))
            return err;
    }
    for (int32_t i = 0; i < kMaxLevelNodes; ++i) {
        nodes[i] = LevelNode{};
        if (i < taken) std::memcpy(&nodes[i], bytes + i * sizeof(LevelNode), sizeof(LevelNode));
    }
    count = taken;
    TidyLevelNodes(nodes, count);
    return 0;
}

HostErr ReadDrawingMode(HostArt group, int32_t& mode) {
    mode = kDrawNormal;
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kDrawingModeKey);
    if (!dictionary.Has(key)) return 0;
    return suites::Dictionary->GetInteger(dictionary.Handle(), key, &mode);
}

// The host cuts the name to the buffer; the terminator is set here as well, so
// that no stored name runs past the record.
HostErr ReadDividerName(HostArt group, char (&name)[kDividerNameSize]) {
    name[0] = '\0';
    const ArtDictionary dictionary(group);
    if (HostErr err = dictionary.Error()) return err;
    const HostDictKey key = DictKey(kDividerNameKey);
    if (!dictionary.Has(key)) return 0;
    char stored[kDividerNameSize] = {};
    if (HostErr err = suites::Dictionary->GetString(dictionary.Handle(), key, stored, kDividerNameSize)) return err;
    stored[kDividerNameSize - 1] = '\0';
    std::memcpy(name, stored, kDividerNameSize);
    return 0;
}

HostErr ReadLayerLineSettings(HostLayer layer, LayerLineSettings& settings) {
    LayerLineSettings& s = settings;
    HostArt group = nullptr;
    if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0) return 0;
    if (ReadDashSetting(group, s.dashLevel, s.dashSize) != 0) return 0;
    if (ReadVibration(group, s.waveLength, s.waveAmplitude) != 0) return 0;
    uint32_t word = 0;
    if (ReadStrokeShape(group, word) != 0) return 0;
    s.headCapShape = static_cast<uint8_t>(word);
    s.headCapLength = static_cast<uint8_t>(word >> 8);
    s.tailCapShape = static_cast<uint8_t>(word >> 16);
    s.tailCapLength = static_cast<uint8_t>(word >> 24);
    if (ReadLevelProfile(group, s.levelNodes, s.levelNodeCount) != 0) return 0;
    if (ReadDrawingMode(group, s.drawingMode) != 0) return 0;
    if (ReadFuseBlackWhite(group, s.fuseBlackWhite) != 0) return 0;
    ReadDividerName(group, s.dividerName);
    return 0;
}
