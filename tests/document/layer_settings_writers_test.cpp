// Writing settings to the host's current layer: what is stored or deleted, which
// failures are answered, when the layer is redrawn, and the round trip through
// a document file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conventions_fixture.h"
#include "document/art_dictionary.h"
#include "document/layer_line_settings.h"
#include "layer_settings_entries.h"

namespace document_tests {
namespace {

// Records the visibility changes the writers ask of the host.
std::vector<int32_t> gVisibilityCalls;
// Holds the unmodified layer suite so the recording hook can forward to it. The fixture
// constructor sets it before it installs the hook, because the hook dereferences it on every call.
const HostLayerSuite* gRealLayers = nullptr;
// Records each requested visibility and then forwards it, so the layer model really changes. The
// hidden-then-shown test relies on this when it checks that the layer ends up visible after the 0,
// 1 sequence.
HostErr RecordSetLayerVisible(HostLayer layer, int32_t visible) {
    gVisibilityCalls.push_back(visible);
    return gRealLayers->SetLayerVisible(layer, visible);
}

// A distinct four-character code, so a test can tell that an injected failure was passed back
// unchanged rather than replaced by some other error.
constexpr HostErr kInjected = HostFourCC('T', 'E', 'S', 'T');
HostErr FailingGetDictionary(HostArt, HostDictionary*) { return kInjected; }
// Reports success but hands back a null dictionary. The writers must therefore check the handle as
// well as the code; the failure test expects kErrNoDictionary for this stub.
HostErr NullGetDictionary(HostArt, HostDictionary* dictionary) {
    *dictionary = nullptr;
    return 0;
}
HostErr FailingSetBinary(HostDictionary, HostDictKey, const void*, int32_t) { return kInjected; }
HostErr FailingGetCurrentLayer(HostLayer*) { return kInjected; }

class LayerSettingsWriters : public ConventionsTest {
protected:
    // The order matters: clear the record, save the original suite, then install the hook.
    // Installing the hook first would leave gRealLayers null when the first call arrives.
    // Individual tests replace further slots on this same override.
    LayerSettingsWriters() : layers(suites::Layer) {
        gVisibilityCalls.clear();
        gRealLayers = &layers.Original();
        layers.Slots().SetLayerVisible = &RecordSetLayerVisible;
    }
    // The dictionary of the given layer's group, read straight from the model and not through the
    // suites. Layer 0 is the current layer unless MakeCurrent changes it.
    host::Dictionary& Dict(int layer = 0) { return GroupDict(layer); }
    void MakeCurrent(int layer) { ASSERT_EQ(suites::Layer->SetCurrentLayer(Layer(layer)), kHostOK); }

    SuiteOverride<HostLayerSuite> layers;
};

// For each writer, a zero, empty or null value deletes the entry instead of storing it.
TEST_F(LayerSettingsWriters, ValuesAreStoredAndZeroDeletes) {
    ASSERT_EQ(WriteDashSetting(40, 0.7f), kHostOK);
    EXPECT_EQ(*Dict().Get<host::Bytes>(kDashSettingKey), Packed(int32_t{40}, 0.7f));
    ASSERT_EQ(WriteDashSetting(0, 0.7f), kHostOK);
    EXPECT_FALSE(Dict().Has(kDashSettingKey));
    // Deleting a second time, when the entry is already gone, still answers success.
    EXPECT_EQ(WriteDashSetting(0, 0.7f), kHostOK) << "deleting what is absent succeeds";

    ASSERT_EQ(WriteVibration(7.0f, 0.2f), kHostOK);
    EXPECT_EQ(*Dict().Get<host::Bytes>(kVibrationKey), Packed(7.0f, 0.2f));
    // The entry is removed because the second value is 0, even though the wave length 7 is not
    // zero.
    ASSERT_EQ(WriteVibration(7.0f, 0.0f), kHostOK);
    EXPECT_FALSE(Dict().Has(kVibrationKey)) << "the wave length is not kept";

    // Any nonzero flag is stored as the boolean true; 3 is used here to show that.
    ASSERT_EQ(WriteFuseBlackWhite(3), kHostOK);
    EXPECT_EQ(*Dict().Get<bool>(kFuseBlackWhiteKey), true);
    ASSERT_EQ(WriteFuseBlackWhite(0), kHostOK);
    EXPECT_FALSE(Dict().Has(kFuseBlackWhiteKey));

    ASSERT_EQ(WriteDividerName("分隔 layer"), kHostOK);
    EXPECT_EQ(*Dict().Get<std::string>(kDividerNameKey), "分隔 layer");
    ASSERT_EQ(WriteDividerName(""), kHostOK);
    EXPECT_FALSE(Dict().Has(kDividerNameKey));
    // A null name behaves like an empty one: it answers success and leaves no entry.
    ASSERT_EQ(WriteDividerName(nullptr), kHostOK);

    ASSERT_EQ(WriteDrawingMode(kDrawSubstract), kHostOK);
    EXPECT_EQ(*Dict().Get<int32_t>(kDrawingModeKey), kDrawSubstract);
    // The stored word must equal ShapeWord built from the same four fields, so both packers have
    // to agree on the layout.
    ASSERT_EQ(WriteStrokeShape(PackStrokeShape(1, 32, 0, 4)), kHostOK);
    EXPECT_EQ(*Dict().Get<int32_t>(kStrokeShapeKey), ShapeWord(1, 32, 0, 4));
    EXPECT_TRUE(Dict(1).Empty()) << "only the current layer is written";
}

TEST_F(LayerSettingsWriters, TheLevelProfileIsStoredWholeOrDeleted) {
    // Three nodes are stored as 24 bytes, which is 8 bytes a node; the size check below relies on
    // this count.
    const LevelNode nodes[3] = {{0, 10}, {50, 12.5f}, {100, 90}};
    ASSERT_EQ(WriteLevelProfile(nodes, 3), kHostOK);
    EXPECT_EQ(*Dict().Get<host::Bytes>(kLevelProfileKey), Nodes({{0, 10}, {50, 12.5f}, {100, 90}}));
    // A null node array with a positive count writes nothing. The previous 24-byte entry stays in
    // place, as the next line checks.
    EXPECT_EQ(WriteLevelProfile(nullptr, 2), kHostOK) << "no nodes: nothing written";
    EXPECT_EQ(Dict().Get<host::Bytes>(kLevelProfileKey)->size(), 24u);
    // A negative count is rejected with kHostErrBadParam before anything is stored or deleted.
    EXPECT_EQ(WriteLevelProfile(nodes, -1), kHostErrBadParam);
    // Only a null array together with a count of 0 deletes the profile.
    ASSERT_EQ(WriteLevelProfile(nullptr, 0), kHostOK);
    EXPECT_FALSE(Dict().Has(kLevelProfileKey));
}

TEST_F(LayerSettingsWriters, WritersFollowTheCurrentLayer) {
    MakeCurrent(1);
    ASSERT_EQ(WriteDashSetting(25, 0.5f), kHostOK);
    EXPECT_TRUE(Dict(1).Has(kDashSettingKey));
    EXPECT_FALSE(Dict(0).Has(kDashSettingKey));
}

// To force a redraw, a writer hides a visible layer and then shows it again. A layer that is
// already hidden gets no visibility calls at all, so it stays hidden.
TEST_F(LayerSettingsWriters, AVisibleLayerIsHiddenAndShownAndAHiddenOneLeft) {
    ASSERT_EQ(WriteFuseBlackWhite(1), kHostOK);
    EXPECT_EQ(gVisibilityCalls, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(LayerModel(0).visible);

    gVisibilityCalls.clear();
    // With the layer hidden, none of these five writers toggles visibility.
    LayerModel(0).visible = false;
    const LevelNode node{1, 2};
    ASSERT_EQ(WriteDividerName("Back"), kHostOK);
    ASSERT_EQ(WriteVibration(1, 0.1f), kHostOK);
    ASSERT_EQ(WriteStrokeShape(0), kHostOK);
    ASSERT_EQ(WriteDashSetting(30, 1), kHostOK);
    ASSERT_EQ(WriteLevelProfile(&node, 1), kHostOK);
    EXPECT_TRUE(gVisibilityCalls.empty());
    EXPECT_FALSE(LayerModel(0).visible);

    LayerModel(0).visible = true;
    ASSERT_EQ(WriteLevelProfile(&node, 1), kHostOK);
    // The level-profile writer also toggles a visible layer, which the record shows as hide then
    // show.
    EXPECT_EQ(gVisibilityCalls, (std::vector<int32_t>{0, 1})) << "the level map redraws the layer";
    gVisibilityCalls.clear();
    // The drawing-mode writer never toggles visibility; the next test shows that it advances the
    // group's stamp instead.
    ASSERT_EQ(WriteDrawingMode(1), kHostOK);
    EXPECT_TRUE(gVisibilityCalls.empty()) << "the mode marks the group changed instead";
}

TEST_F(LayerSettingsWriters, TheDrawingModeMarksTheGroupChanged) {
    // The stamp must rise strictly, so a write that leaves it unchanged fails the test.
    const uint64_t before = LayerModel(0).Group().Stamp();
    ASSERT_EQ(WriteDrawingMode(kDrawCover), kHostOK);
    EXPECT_GT(LayerModel(0).Group().Stamp(), before);
}

TEST_F(LayerSettingsWriters, AMissingDictionaryIsAnsweredAndNothingFollows) {
    SuiteOverride<HostArtSuite> art(suites::Art);
    // Both stubs are tried in turn. The first stub's error must pass through unchanged, while the
    // null dictionary from the second stub must turn into kErrNoDictionary.
    for (auto getDictionary : {&FailingGetDictionary, &NullGetDictionary}) {
        art.Slots().GetDictionary = getDictionary;
        const HostErr expected = getDictionary == &FailingGetDictionary ? kInjected : kErrNoDictionary;
        const uint64_t stamp = LayerModel(0).Group().Stamp();
        gVisibilityCalls.clear();
        EXPECT_EQ(WriteDrawingMode(kDrawCover), expected);
        EXPECT_EQ(WriteStrokeShape(PackStrokeShape(1, 2, 1, 2)), expected);
        EXPECT_EQ(WriteFuseBlackWhite(1), expected);
        EXPECT_EQ(WriteDashSetting(40, 1), expected);
        const LevelNode node{1, 2};
        EXPECT_EQ(WriteLevelProfile(&node, 1), expected);
        // On either dictionary failure there is no side effect: the group stamp is unchanged and
        // no visibility calls are made.
        EXPECT_EQ(LayerModel(0).Group().Stamp(), stamp) << "the group is not marked";
        EXPECT_TRUE(gVisibilityCalls.empty()) << "the layer is not redrawn";
    }
    // The model dictionary is read directly, so this also shows that no writer reached the store
    // through some other route.
    EXPECT_TRUE(Dict().Empty());
}

// A failing SetBinary is answered as is by the three writers that store bytes. Because no redraw
// follows, the redraw must come after a successful store.
TEST_F(LayerSettingsWriters, AFailedStoreIsAnswered) {
    SuiteOverride<HostDictionarySuite> dictionary(suites::Dictionary);
    dictionary.Slots().SetBinary = &FailingSetBinary;
    const LevelNode nodes[2] = {{0, 10}, {100, 90}};
    EXPECT_EQ(WriteLevelProfile(nodes, 2), kInjected);
    EXPECT_EQ(WriteVibration(1, 0.5f), kInjected);
    EXPECT_EQ(WriteDashSetting(10, 0.5f), kInjected);
    EXPECT_TRUE(gVisibilityCalls.empty());
}

TEST_F(LayerSettingsWriters, WithoutACurrentLayerNothingIsWritten) {
    // Without a current layer, the error from GetCurrentLayer is returned unchanged.
    layers.Slots().GetCurrentLayer = &FailingGetCurrentLayer;
    EXPECT_EQ(WriteFuseBlackWhite(1), kInjected);
    EXPECT_EQ(WriteStrokeShape(1), kInjected);
    // With GetCurrentLayer restored but no document open, writing still fails. The document is put
    // back so that Dict() and the fixture can read it.
    auto taken = host.TakeDocument();
    layers.Slots().GetCurrentLayer = layers.Original().GetCurrentLayer;
    EXPECT_NE(WriteDrawingMode(1), kHostOK);
    host.SetDocument(std::move(taken));
    EXPECT_TRUE(Dict().Empty());
}

// All seven settings are written to layer 1 and read back after a save and reopen.
TEST_F(LayerSettingsWriters, WrittenSettingsSurviveSavingAndOpening) {
    MakeCurrent(1);
    const LevelNode nodes[2] = {{20, 30}, {80, 60}};
    ASSERT_EQ(WriteDashSetting(45, 0.35277778f), kHostOK);
    ASSERT_EQ(WriteVibration(2.0f, 0.2f), kHostOK);
    ASSERT_EQ(WriteStrokeShape(PackStrokeShape(1, 5, 0, 12)), kHostOK);
    ASSERT_EQ(WriteLevelProfile(nodes, 2), kHostOK);
    ASSERT_EQ(WriteDrawingMode(kDrawCovered), kHostOK);
    ASSERT_EQ(WriteFuseBlackWhite(1), kHostOK);
    ASSERT_EQ(WriteDividerName("线 Lines"), kHostOK);
    // Once layer 0's title matches the stored divider name, the lookup from layer 1 answers layer
    // 0, as the last check expects.
    LayerModel(0).title = u"线 Lines";
    LayerLineSettings before;
    ASSERT_EQ(ReadLayerLineSettings(Layer(1), before), kHostOK);
    // The checksum is taken before saving; the same value afterwards shows the stored entries came
    // back unchanged.
    const uint32_t crc = LayerLineSettingsCrc(Layer(1));

    SaveAndReopen();
    LayerLineSettings after;
    ASSERT_EQ(ReadLayerLineSettings(Layer(1), after), kHostOK);
    // The comparison is bytewise over the whole struct, so the reader must fill the struct the
    // same way both times.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(after.dashLevel, 45);
    EXPECT_EQ(after.dashSize, 0.35277778f);
    EXPECT_EQ(after.levelNodes[1].output, 60.0f);
    EXPECT_STREQ(after.dividerName, "线 Lines");
    EXPECT_EQ(LayerLineSettingsCrc(Layer(1)), crc);
    EXPECT_EQ(FindDividerLayer(Layer(1)), Layer(0));
}

}  // namespace
}  // namespace document_tests
