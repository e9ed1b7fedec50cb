// Reading a layer's settings from the dictionary of its group art, crafted and
// damaged entries included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "conventions_fixture.h"
#include "document/layer_line_settings.h"
#include "document/line_interval.h"
#include "layer_settings_entries.h"

namespace document_tests {
namespace {

class LayerSettingsReaders : public ConventionsTest {
protected:
    // The record of layer 0 with the presets a caller would give.
    LayerLineSettings Read(HostLayer layer = nullptr) {
        LayerLineSettings settings;
        settings.dashSize = 2.5f;
        settings.waveLength = 3.5f;
        EXPECT_EQ(ReadLayerLineSettings(layer ? layer : Layer(0), settings), kHostOK);
        return settings;
    }
    host::Dictionary& Dict() { return GroupDict(0); }
};

TEST_F(LayerSettingsReaders, ALayerWithoutEntriesReadsAsDefaultsAndPresets) {
    const LayerLineSettings s = Read();
    EXPECT_EQ(s.dashLevel, 0);
    EXPECT_EQ(s.dashSize, 2.5f);
    EXPECT_EQ(s.waveLength, 3.5f);
    EXPECT_EQ(s.waveAmplitude, 0.0f);
    EXPECT_EQ(PackStrokeShape(s.headCapShape, s.headCapLength, s.tailCapShape, s.tailCapLength), 0u);
    EXPECT_EQ(s.levelNodeCount, 0);
    EXPECT_EQ(s.drawingMode, kDrawNormal);
    EXPECT_EQ(s.fuseBlackWhite, 0);
    EXPECT_STREQ(s.dividerName, "");
}

TEST_F(LayerSettingsReaders, EveryEntryIsRead) {
    Dict().Set(kDashSettingKey, Packed(int32_t{40}, 0.5f));
    Dict().Set(kVibrationKey, Packed(1.25f, 0.2f));
    Dict().Set(kStrokeShapeKey, ShapeWord(1, 7, 0, 9));
    Dict().Set(kLevelProfileKey, Nodes({{10, 20}, {50, 12.5f}}));
    Dict().Set(kDrawingModeKey, int32_t{kDrawCovered});
    Dict().Set(kFuseBlackWhiteKey, true);
    Dict().Set(kDividerNameKey, std::string("Back"));
    const LayerLineSettings s = Read();
    EXPECT_EQ(s.dashLevel, 40);
    EXPECT_EQ(s.dashSize, 0.5f);
    EXPECT_EQ(s.waveLength, 1.25f);
    EXPECT_EQ(s.waveAmplitude, 0.2f);
    EXPECT_EQ(s.headCapShape, 1);
    EXPECT_EQ(s.headCapLength, 7);
    EXPECT_EQ(s.tailCapShape, 0);
    EXPECT_EQ(s.tailCapLength, 9);
    ASSERT_EQ(s.levelNodeCount, 2);
    EXPECT_EQ(s.levelNodes[1].input, 50.0f);
    EXPECT_EQ(s.levelNodes[1].output, 12.5f);
    EXPECT_EQ(s.drawingMode, kDrawCovered);
    EXPECT_EQ(s.fuseBlackWhite, 1);
    EXPECT_STREQ(s.dividerName, "Back");
}

TEST_F(LayerSettingsReaders, PairsOfAnotherSizeAreIgnored) {
    Dict().Set(kDashSettingKey, Packed(int32_t{40}, 0.5f, 0.0f));
    Dict().Set(kVibrationKey, Packed(1.25f));
    Rename(LayerGroup(0), "[~2,3~]");
    const LayerLineSettings s = Read();
    EXPECT_EQ(s.dashLevel, 0);
    EXPECT_EQ(s.dashSize, 2.5f);
    EXPECT_EQ(s.waveAmplitude, 0.0f);
    EXPECT_EQ(s.waveLength, 3.5f) << "a stored entry of another size hides the wave token";
}

TEST_F(LayerSettingsReaders, TheWaveTokenStandsInForAMissingVibration) {
    // At 2 points the panel's range holds an amplitude of 0.5 mm as it is.
    Doc().Dict().Set(kStrokeIntervalKey, 2.0);
    Rename(LayerGroup(0), "Lines [~2,0.5~]");
    LayerLineSettings s = Read();
    EXPECT_EQ(s.waveLength, 2.0f);
    EXPECT_EQ(s.waveAmplitude, 0.5f);
    Dict().Set(kVibrationKey, Packed(1.0f, 0.25f));
    s = Read();
    EXPECT_EQ(s.waveLength, 1.0f);
    EXPECT_EQ(s.waveAmplitude, 0.25f);
}

TEST_F(LayerSettingsReaders, CapShapesAboveSharpReadAsRound) {
    Dict().Set(kStrokeShapeKey, ShapeWord(2, 3, 5, 0));
    uint32_t word = 77;
    ASSERT_EQ(ReadStrokeShape(LayerGroup(0), word), kHostOK);
    EXPECT_EQ(word, PackStrokeShape(0, 3, 0, 0));
    Dict().Set(kStrokeShapeKey, ShapeWord(255, 255, 1, 255));
    ASSERT_EQ(ReadStrokeShape(LayerGroup(0), word), kHostOK);
    EXPECT_EQ(word, PackStrokeShape(0, 255, 1, 255));
}

TEST_F(LayerSettingsReaders, ALongLevelProfileIsReadUpToSixNodesAndKeptWhole) {
    const host::Bytes nine = Nodes({{0, 1}, {10, 2}, {20, 3}, {30, 4}, {40, 5}, {50, 6}, {60, 7}, {70, 8}, {80, 9}});
    Dict().Set(kLevelProfileKey, nine);
    LayerLineSettings s = Read();
    ASSERT_EQ(s.levelNodeCount, kMaxLevelNodes);
    EXPECT_EQ(s.levelNodes[5].input, 50.0f);
    EXPECT_EQ(s.levelNodes[5].output, 6.0f);
    EXPECT_EQ(s.drawingMode, kDrawNormal) << "the fields after the record's nodes are intact";
    EXPECT_EQ(*Dict().Get<host::Bytes>(kLevelProfileKey), nine) << "the document keeps every node";

    host::Bytes ragged = Nodes({{5, 6}, {7, 8}});
    ragged.resize(20, 0xEE);
    Dict().Set(kLevelProfileKey, ragged);
    s = Read();
    EXPECT_EQ(s.levelNodeCount, 2) << "whole nodes only";
    EXPECT_EQ(s.levelNodes[2].input, 0.0f) << "nodes beyond the count are cleared";

    Dict().Set(kLevelProfileKey, host::Bytes(7, 1));
    EXPECT_EQ(Read().levelNodeCount, 0);
}

TEST_F(LayerSettingsReaders, ALongDividerNameIsCutToTheRecord) {
    const std::string forty(40, 'd');
    Dict().Set(kDividerNameKey, forty);
    LayerLineSettings s = Read();
    EXPECT_EQ(std::string(s.dividerName), forty.substr(0, kDividerNameSize - 1));

    // Twenty characters of three bytes: cut after ten, never inside one.
    std::string chinese;
    for (int i = 0; i < 20; ++i) chinese += "层";
    Dict().Set(kDividerNameKey, chinese);
    s = Read();
    EXPECT_EQ(std::string(s.dividerName), chinese.substr(0, 30));
    EXPECT_EQ(*Dict().Get<std::string>(kDividerNameKey), chinese) << "the document keeps the whole name";
}

// The most bytes a reader let the host copy into its buffers.
int32_t gLargestCopy = 0;
const HostDictionarySuite* gRealDictionary = nullptr;
HostErr RecordGetBinary(HostDictionary d, HostDictKey key, void* buffer, int32_t* size) {
    if (buffer) gLargestCopy = std::max(gLargestCopy, *size);
    return gRealDictionary->GetBinary(d, key, buffer, size);
}
HostErr RecordGetString(HostDictionary d, HostDictKey key, char* buffer, int32_t capacity) {
    gLargestCopy = std::max(gLargestCopy, capacity);
    return gRealDictionary->GetString(d, key, buffer, capacity);
}

TEST_F(LayerSettingsReaders, TheHostIsNeverAskedForMoreThanTheRecordHolds) {
    SuiteOverride<HostDictionarySuite> dictionary(suites::Dictionary);
    gRealDictionary = &dictionary.Original();
    dictionary.Slots().GetBinary = &RecordGetBinary;
    dictionary.Slots().GetString = &RecordGetString;
    gLargestCopy = 0;
    // A thousand nodes of rising inputs: all of them kept by the panel's rule.
    host::Bytes thousand(8 * 1000);
    for (size_t i = 0; i < 1000; ++i) {
        const LevelNode node{0.1f * static_cast<float>(i), 50.0f};
        std::memcpy(thousand.data() + 8 * i, &node, sizeof node);
    }
    Dict().Set(kLevelProfileKey, thousand);
    Dict().Set(kDashSettingKey, host::Bytes(4000, 1));
    Dict().Set(kVibrationKey, host::Bytes(8, 0));
    Dict().Set(kDividerNameKey, std::string(1000, 'n'));
    const LayerLineSettings s = Read();
    EXPECT_EQ(s.levelNodeCount, kMaxLevelNodes);
    EXPECT_EQ(std::string(s.dividerName).size(), 31u);
    EXPECT_EQ(gLargestCopy, static_cast<int32_t>(kMaxLevelNodes * sizeof(LevelNode)));
}

TEST_F(LayerSettingsReaders, AnEntryOfAnotherKindEndsTheReading) {
    Dict().Set(kDashSettingKey, Packed(int32_t{30}, 0.75f));
    Dict().Set(kStrokeShapeKey, std::string("round"));
    Dict().Set(kDrawingModeKey, int32_t{kDrawCover});
    Dict().Set(kFuseBlackWhiteKey, true);
    LayerLineSettings s;
    s.drawingMode = 9;
    s.fuseBlackWhite = 9;
    ASSERT_EQ(ReadLayerLineSettings(Layer(0), s), kHostOK);
    EXPECT_EQ(s.dashLevel, 30) << "read before the damaged entry";
    EXPECT_EQ(s.drawingMode, 9) << "not read after it";
    EXPECT_EQ(s.fuseBlackWhite, 9);

    uint32_t word = 77;
    EXPECT_EQ(ReadStrokeShape(LayerGroup(0), word), kHostErrWrongType);
    EXPECT_EQ(word, 0u);
}

TEST_F(LayerSettingsReaders, AnUnknownLayerLeavesTheRecord) {
    LayerLineSettings s;
    s.dashLevel = 12;
    ASSERT_EQ(ReadLayerLineSettings(reinterpret_cast<HostLayer>(uintptr_t{0x17}), s), kHostOK);
    EXPECT_EQ(s.dashLevel, 12);
    int32_t fuse = 5;
    EXPECT_EQ(ReadFuseBlackWhite(reinterpret_cast<HostArt>(uintptr_t{0x17}), fuse), kHostErrBadHandle);
    EXPECT_EQ(fuse, 0);
}

TEST_F(LayerSettingsReaders, TheDividerLayerIsFoundByItsTitle) {
    EXPECT_EQ(FindDividerLayer(Layer(0)), nullptr);
    Dict().Set(kDividerNameKey, std::string("Back"));
    EXPECT_EQ(FindDividerLayer(Layer(0)), Layer(1));
    Dict().Set(kDividerNameKey, std::string("Nowhere"));
    EXPECT_EQ(FindDividerLayer(Layer(0)), nullptr);
    LayerModel(1).title = u"分隔";
    Dict().Set(kDividerNameKey, std::string("分隔"));
    EXPECT_EQ(FindDividerLayer(Layer(0)), Layer(1));
}

}  // namespace
}  // namespace document_tests
