// The settings checksum: its image, equal for equal settings, different for any
// changed entry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "conventions_fixture.h"
#include "document/layer_line_settings.h"
#include "document/line_interval.h"
#include "geometry/crc32.h"
#include "layer_settings_entries.h"

namespace document_tests {
namespace {

template <class T>
T At(const uint8_t (&image)[kSettingsImageSize], size_t offset) {
    T value;
    std::memcpy(&value, image + offset, sizeof value);
    return value;
}

TEST(LayerSettingsImage, FieldsSitAtTheirOffsets) {
    LayerLineSettings s;
    s.dashLevel = 40;
    s.dashSize = 0.5f;
    s.waveLength = 2.0f;
    s.waveAmplitude = 0.25f;
    s.headCapShape = 1;
    s.headCapLength = 2;
    s.tailCapShape = 0;
    s.tailCapLength = 4;
    s.levelNodes[0] = {10, 20};
    s.levelNodes[1] = {30, 40};
    s.levelNodes[2] = {99, 99};  // beyond the count
    s.levelNodeCount = 2;
    s.drawingMode = kDrawCovered;
    s.fuseBlackWhite = 1;
    std::memset(s.dividerName, 'z', sizeof s.dividerName);
    std::memcpy(s.dividerName, "Back", 5);

    uint8_t image[kSettingsImageSize];
    std::memset(image, 0xAA, sizeof image);
    LayerLineSettingsImage(s, image);
    EXPECT_EQ(At<int32_t>(image, 0), 40);
    EXPECT_EQ(At<float>(image, 4), 0.5f);
    EXPECT_EQ(At<float>(image, 8), 2.0f);
    EXPECT_EQ(At<float>(image, 12), 0.25f);
    EXPECT_EQ(At<uint32_t>(image, 16), PackStrokeShape(1, 2, 0, 4));
    EXPECT_EQ(At<float>(image, 20 + 8 + 4), 40.0f);
    for (size_t offset = 36; offset < 68; ++offset) EXPECT_EQ(image[offset], 0) << "nodes beyond the count";
    EXPECT_EQ(At<int32_t>(image, 68), 2);
    EXPECT_EQ(At<int32_t>(image, 72), kDrawCovered);
    EXPECT_EQ(At<int32_t>(image, 76), 0);
    EXPECT_EQ(At<int32_t>(image, 80), 1);
    EXPECT_EQ(std::memcmp(image + 84, "Back", 4), 0);
    for (size_t offset = 88; offset < kSettingsImageSize; ++offset)
        EXPECT_EQ(image[offset], 0) << "the name is zero-filled after its terminator";
}

class LayerSettingsCrc : public ConventionsTest {
protected:
    // The same entries on both layers.
    void StoreBase(int layer) {
        host::Dictionary& d = GroupDict(layer);
        d.Set(kDashSettingKey, Packed(int32_t{40}, 0.5f));
        d.Set(kVibrationKey, Packed(1.25f, 0.2f));
        d.Set(kStrokeShapeKey, ShapeWord(1, 7, 0, 9));
        d.Set(kLevelProfileKey, Nodes({{10, 20}, {50, 12.5f}}));
        d.Set(kDrawingModeKey, int32_t{kDrawCover});
        d.Set(kFuseBlackWhiteKey, true);
        d.Set(kDividerNameKey, std::string("Back"));
    }
};

TEST_F(LayerSettingsCrc, EqualSettingsGiveEqualValues) {
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), LayerLineSettingsCrc(Layer(1)));
    StoreBase(0);
    StoreBase(1);
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), LayerLineSettingsCrc(Layer(1)));
    EXPECT_NE(LayerLineSettingsCrc(Layer(0)), LayerLineSettingsCrc(reinterpret_cast<HostLayer>(uintptr_t{0x17})));
}

TEST_F(LayerSettingsCrc, ALayerWithoutEntriesHashesTheDefaults) {
    uint8_t image[kSettingsImageSize] = {};
    const float one = 1.0f;
    std::memcpy(image + 4, &one, 4);
    std::memcpy(image + 8, &one, 4);
    uint32_t expected = 0xFFFFFFFFu;
    Crc32Update(expected, image, static_cast<int32_t>(sizeof image));
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), expected);
    EXPECT_EQ(LayerLineSettingsCrc(reinterpret_cast<HostLayer>(uintptr_t{0x17})), expected)
        << "an unreadable layer hashes as read so far";
}

TEST_F(LayerSettingsCrc, AnyChangedEntryChangesTheValue) {
    struct Change {
        const char* what;
        std::function<void(host::Dictionary&)> apply;
    };
    const std::vector<Change> changes = {
        {"dash level", [](auto& d) { d.Set(kDashSettingKey, Packed(int32_t{41}, 0.5f)); }},
        {"dash size", [](auto& d) { d.Set(kDashSettingKey, Packed(int32_t{40}, 0.51f)); }},
        {"no dash", [](auto& d) { d.Erase(kDashSettingKey); }},
        {"wave length", [](auto& d) { d.Set(kVibrationKey, Packed(1.5f, 0.2f)); }},
        {"amplitude", [](auto& d) { d.Set(kVibrationKey, Packed(1.25f, 0.3f)); }},
        {"head shape", [](auto& d) { d.Set(kStrokeShapeKey, ShapeWord(0, 7, 0, 9)); }},
        {"head length", [](auto& d) { d.Set(kStrokeShapeKey, ShapeWord(1, 8, 0, 9)); }},
        {"tail shape", [](auto& d) { d.Set(kStrokeShapeKey, ShapeWord(1, 7, 1, 9)); }},
        {"tail length", [](auto& d) { d.Set(kStrokeShapeKey, ShapeWord(1, 7, 0, 10)); }},
        {"node value", [](auto& d) { d.Set(kLevelProfileKey, Nodes({{10, 20}, {50, 12.75f}})); }},
        {"node count", [](auto& d) { d.Set(kLevelProfileKey, Nodes({{10, 20}})); }},
        {"mode", [](auto& d) { d.Set(kDrawingModeKey, int32_t{kDrawSubstract}); }},
        {"fuse", [](auto& d) { d.Erase(kFuseBlackWhiteKey); }},
        {"divider", [](auto& d) { d.Set(kDividerNameKey, std::string("Backs")); }},
        {"divider case", [](auto& d) { d.Set(kDividerNameKey, std::string("back")); }},
    };
    StoreBase(0);
    const uint32_t base = LayerLineSettingsCrc(Layer(0));
    for (const Change& change : changes) {
        StoreBase(1);
        change.apply(GroupDict(1));
        EXPECT_NE(LayerLineSettingsCrc(Layer(1)), base) << change.what;
    }
}

TEST_F(LayerSettingsCrc, TheWaveTokenCountsOnlyWithoutAVibrationEntry) {
    Doc().Dict().Set(kStrokeIntervalKey, 2.0);  // the token's amplitude within the panel's range
    const uint32_t plain = LayerLineSettingsCrc(Layer(0));
    Rename(LayerGroup(0), "[~2,0.5~]");
    const uint32_t token = LayerLineSettingsCrc(Layer(0));
    EXPECT_NE(token, plain);
    GroupDict(0).Set(kVibrationKey, Packed(2.0f, 0.5f));
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), token) << "the same values from the entry";
    Rename(LayerGroup(0), "[~3,0.5~]");
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), token) << "the entry hides the token";
}

TEST_F(LayerSettingsCrc, NodesBeyondTheRecordDoNotCount) {
    const host::Bytes six = Nodes({{0, 1}, {10, 2}, {20, 3}, {30, 4}, {40, 5}, {50, 6}});
    host::Bytes seven = six, seven2 = six;
    const host::Bytes a = Nodes({{60, 7}}), b = Nodes({{70, 8}});
    seven.insert(seven.end(), a.begin(), a.end());
    seven2.insert(seven2.end(), b.begin(), b.end());
    GroupDict(0).Set(kLevelProfileKey, seven);
    GroupDict(1).Set(kLevelProfileKey, seven2);
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), LayerLineSettingsCrc(Layer(1)));
    GroupDict(1).Set(kLevelProfileKey, six);
    EXPECT_EQ(LayerLineSettingsCrc(Layer(0)), LayerLineSettingsCrc(Layer(1)));
}

}  // namespace
}  // namespace document_tests
