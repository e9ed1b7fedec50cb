// Sublayers in the preview: the rasterizer draws each visible sublayer with
// its own layer settings, and a hidden sublayer changes nothing. The document
// (tests/scenes/common/sublayer.json) holds the gray ramp and 30 lines: the
// upper 15 in the layer "Lines", the lower 15 in its sublayer "Sub". Settings
// are set through the panel on the current layer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// Full width where the ramp is 50 % dark or darker, thinning to nothing toward white.
const char kThinInTheLight[] =
    "panel-double-click below 0 \"type 4 0, type 6 0, ok\"\n"
    "panel-double-click below 0 \"type 4 50, type 6 100, ok\"\n"
    "panel-double-click below 0 \"type 4 100, type 6 100, ok\"\n";

class SublayerPreview : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        CopySceneDocument("sublayer.json", "sublayer.json");
        CopySceneDocument("ramp-lines.json", "ramp.json");
        // The same document without the sublayer and its lines.
        nlohmann::json document = nlohmann::json::parse(ReadWholeFile(folder_ / "sublayer.json"));
        nlohmann::json& art = document["layers"][0]["art"];
        for (size_t i = art.size(); i-- > 0;)
            if (art[i]["type"] == "layer") art.erase(i);
        std::ofstream(folder_ / "no-sublayer.json") << document.dump(1);
    }

    // Pixels that differ by more than 32 levels in the lightest quarter of the
    // upper and of the lower half. A thinned line turns black pixels gray; the
    // solver's blur carries smaller changes some rows across the middle.
    struct Halves {
        int64_t upper, lower;
    };
    static Halves LightQuarterDifferences(const GrayImage& a, const GrayImage& b) {
        const int32_t c0 = a.width - a.width / 4;
        return {a.DifferingPixels(b, c0, a.width, 0, a.height / 2 - 8, 32),
                a.DifferingPixels(b, c0, a.width, a.height / 2 + 8, a.height, 32)};
    }
};

TEST_F(SublayerPreview, ASublayerWithoutSettingsDrawsAsItsLinesInItsParent) {
    const GrayImage inSublayer = Preview("plain", "open sublayer.json\nstart\n");
    const GrayImage inParent = Preview("parent-only", "open ramp.json\nstart\n");
    EXPECT_EQ(inSublayer.pixels, inParent.pixels);
}

TEST_F(SublayerPreview, EachLayerDrawsWithItsOwnSettings) {
    const GrayImage plain = Preview("plain-again", "open sublayer.json\nstart\n");
    const GrayImage subThin = Preview("sub-thin", std::string("open sublayer.json\nstart\nlayer Sub\n") + kThinInTheLight);
    const GrayImage parentThin =
        Preview("parent-thin", std::string("open sublayer.json\nstart\nlayer Lines\n") + kThinInTheLight);
    ASSERT_EQ(plain.pixels.size(), subThin.pixels.size());
    const int64_t quarter = int64_t{plain.width / 4} * (plain.height / 2 - 8);

    // The sublayer's map thins its own lines, the lower half, only.
    const Halves sub = LightQuarterDifferences(subThin, plain);
    EXPECT_GT(sub.lower, quarter / 10);
    EXPECT_EQ(sub.upper, 0);
    // The parent's map thins the parent's lines and leaves the sublayer's alone.
    const Halves parent = LightQuarterDifferences(parentThin, plain);
    EXPECT_GT(parent.upper, quarter / 10);
    EXPECT_EQ(parent.lower, 0);
}

TEST_F(SublayerPreview, AHiddenSublayerChangesNothing) {
    const GrayImage hidden = Preview("hidden", "open sublayer.json\nstart\nhide-layer Sub\n");
    const GrayImage without = Preview("without", "open no-sublayer.json\nstart\n");
    const GrayImage shown = Preview("shown", "open sublayer.json\nstart\n");
    EXPECT_EQ(hidden.pixels, without.pixels);
    EXPECT_NE(hidden.pixels, shown.pixels);
}

}  // namespace
}  // namespace host_tests
