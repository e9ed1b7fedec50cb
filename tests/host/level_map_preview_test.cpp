// The level map reaches the preview: over a horizontal gray ramp (black at the
// left, white at the right; tests/scenes/common/ramp-lines.json) the command-line
// host shows the engraving preview of 30 straight lines under a layer level map
// set through the panel, and the previews are compared. The stroke sampler's
// image factor comes from the shared gray copy of the original image, which the
// plug-in loads when it starts over an open document, when a document is opened
// or changed, and when a raster is assigned as the original.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// Level-map nodes typed into the panel's node dialog: input and output percent.
const char kNoMap[] = "";
// Full width where the ramp is darker than 50 %, thinning to nothing toward white.
const char kThinInTheLight[] =
    "panel-double-click below 0 \"type 4 0, type 6 0, ok\"\n"
    "panel-double-click below 0 \"type 4 50, type 6 100, ok\"\n"
    "panel-double-click below 0 \"type 4 100, type 6 100, ok\"\n";
// Every level to 100 %: the lines keep the width they have without a map.
const char kEveryLevelFull[] =
    "panel-double-click below 0 \"type 4 0, type 6 100, ok\"\n"
    "panel-double-click below 0 \"type 4 100, type 6 100, ok\"\n";

class LevelMapPreview : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        CopySceneDocument("ramp-lines.json", "ramp.json");
        // The same document before its ramp was assigned as the original image.
        std::string text = ReadWholeFile(folder_ / "ramp.json");
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"[*]\"", "\"Photo\""},
                                       {"\"editable\": false", "\"editable\": true"},
                                       {"\"attributes\": 2", "\"attributes\": 0"}})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        std::ofstream(folder_ / "photo.json") << text;
    }

    static std::string OpenThenStart(const char* map) {
        return std::string("open ramp.json\nstart\nlayer Lines\n") + map;
    }
};

TEST_F(LevelMapPreview, AMapThinningTheLightHalfChangesThePreviewThereOnly) {
    const GrayImage none = Preview("none", OpenThenStart(kNoMap));
    const GrayImage thin = Preview("thin", OpenThenStart(kThinInTheLight));
    ASSERT_EQ(none.pixels.size(), thin.pixels.size());
    ASSERT_GT(none.width, 200);
    // The lightest quarter: the lines thin out, and the ramp's gray shows
    // between them.
    const int32_t quarter = none.width / 4;
    EXPECT_GT(thin.DifferingPixels(none, none.width - quarter, none.width), int64_t{quarter} * none.height / 2);
    // The darkest third keeps the full width the lines have without a map (the
    // solver's blur carries the change some way into the dark half).
    const int32_t third = none.width / 3;
    EXPECT_LT(thin.DifferingPixels(none, 0, third), int64_t{third} * none.height / 100);
}

TEST_F(LevelMapPreview, AMapOfEveryLevelToFullWidthDrawsAsNoMap) {
    const GrayImage none = Preview("none-again", OpenThenStart(kNoMap));
    const GrayImage full = Preview("full", OpenThenStart(kEveryLevelFull));
    ASSERT_EQ(none.pixels.size(), full.pixels.size());
    // With a map the lines are sampled every two pixels instead of once per
    // segment, which moves a few pixels of the solved tone by rounding.
    EXPECT_LT(full.DifferingPixels(none, 0, none.width), none.width * none.height / 50);
    EXPECT_NEAR(full.Mean(0, 0, 1, 1), none.Mean(0, 0, 1, 1), 0.5);
}

// A map edited in the panel while the preview shows reaches the preview at
// once, as every other setting does: the preview is then the one Show Engrave
// makes afresh (but for the tone solver's spread at the edges of the parts
// each node's edit changed), not the one from before the edit.
TEST_F(LevelMapPreview, AMapEditedWhileThePreviewShowsChangesItAtOnce) {
    const GrayImage afresh =
        Preview("edited", std::string("open ramp.json\nstart\nflyout 138\nlayer Lines\npreview before.png\n") +
                              kThinInTheLight + "preview after.png\nflyout 138\n");
    GrayImage before, after;
    std::string error;
    ASSERT_TRUE(ReadGrayPng(folder_ / "before.png", &before, &error)) << error;
    ASSERT_TRUE(ReadGrayPng(folder_ / "after.png", &after, &error)) << error;
    ASSERT_EQ(before.pixels.size(), afresh.pixels.size());
    ASSERT_EQ(after.pixels.size(), afresh.pixels.size());
    const int64_t change = before.Distance(afresh);
    EXPECT_GT(change, 100000) << "the map thins the lines in the light half";
    EXPECT_LT(after.Distance(afresh), change / 10) << "stale: " << after.Distance(before);
}

// The original image is loaded wherever it can appear: the plug-in started over
// an open document, a document opened while it runs, a raster assigned.
TEST_F(LevelMapPreview, EveryWayTheOriginalArrivesGivesTheSamePreview) {
    const GrayImage startedOver = Preview("started-over", OpenThenStart(kThinInTheLight));
    const GrayImage opened = Preview("opened", std::string("start\nopen ramp.json\nlayer Lines\n") + kThinInTheLight);
    const GrayImage assigned = Preview("assigned", std::string("open photo.json\nstart\nselect Photo/0\nflyout 101\n"
                                                               "layer Lines\n") +
                                                       kThinInTheLight);
    const GrayImage none = Preview("none-once-more", OpenThenStart(kNoMap));
    EXPECT_EQ(opened.pixels, startedOver.pixels);
    EXPECT_EQ(assigned.pixels, startedOver.pixels);
    EXPECT_NE(startedOver.pixels, none.pixels);
}

}  // namespace
}  // namespace host_tests
