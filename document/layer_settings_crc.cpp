// The checksum of a layer's settings, on which the preview's change tracking rests.
#include <cstring>

#include "document/layer_line_settings.h"
#include "geometry/crc32.h"

namespace {

void Put(uint8_t (&image)[kSettingsImageSize], size_t offset, const void* value, size_t size) {
    std::memcpy(image + offset, value, size);
}

}  // namespace

// Offsets: 0 dash level, 4 dash size, 8 wave length, 12 wave amplitude, 16 the
// four cap bytes, 20 six level nodes (zero beyond the count), 68 node count,
// 72 drawing mode, 76 zero, 80 fuse flag, 84 divider name zero-filled to 32 bytes.
void LayerLineSettingsImage(const LayerLineSettings& settings, uint8_t (&image)[kSettingsImageSize]) {
    const LayerLineSettings& s = settings;
    std::memset(image, 0, kSettingsImageSize);
    Put(image, 0, &s.dashLevel, 4);
    Put(image, 4, &s.dashSize, 4);
    Put(image, 8, &s.waveLength, 4);
    Put(image, 12, &s.waveAmplitude, 4);
    const uint8_t caps[4] = {s.headCapShape, s.headCapLength, s.tailCapShape, s.tailCapLength};
    Put(image, 16, caps, 4);
    for (int32_t i = 0; i < kMaxLevelNodes && i < s.levelNodeCount; ++i)
        Put(image, 20 + static_cast<size_t>(i) * sizeof(LevelNode), &s.levelNodes[i], sizeof(LevelNode));
    Put(image, 68, &s.levelNodeCount, 4);
    Put(image, 72, &s.drawingMode, 4);
    Put(image, 80, &s.fuseBlackWhite, 4);
    Put(image, 84, s.dividerName, strnlen(s.dividerName, kDividerNameSize - 1));
}

uint32_t LayerLineSettingsCrc(HostLayer layer) {
    LayerLineSettings settings;
    ReadLayerLineSettings(layer, settings);
    uint8_t image[kSettingsImageSize];
    LayerLineSettingsImage(settings, image);
    uint32_t crc = 0xFFFFFFFFu;
    Crc32Update(crc, image, static_cast<int32_t>(kSettingsImageSize));
    return crc;
}
