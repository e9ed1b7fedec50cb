// Art lying just beyond the grid's right edge reaches into it with its outer
// ramp. A full render draws it wherever some other part of the art lies
// inside the grid; an update around an edit beside it must draw it the same,
// though in the update's rows the art itself lies wholly beyond the edge.
// Every update solves the whole grid here, so the preview after the edit must
// equal, byte for byte, the one a fresh host renders from the saved document.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "host/io/base64.h"
#include "host/io/png_codec.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

struct EdgeArt {
    const char* name;
    const char* style;  // the art's style
    bool closed;
};

void PrintTo(const EdgeArt& row, std::ostream* out) { *out << row.name; }

const EdgeArt kEdgeArt[] = {
    {"AStrokedLine", R"({"strokeWidth":0.4})", false},
    {"AFilledShape", R"({"fillPaint":1,"strokePaint":0,"fillColor":{"kind":0,"components":[1,0,0,0]}})", true},
};

std::string Anchors(const std::vector<std::pair<double, double>>& points) {
    std::string text;
    for (const auto& [x, y] : points) {
        const std::string p = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
        text += std::string(text.empty() ? "" : ",") + R"({"point":)" + p + R"(,"in":)" + p + R"(,"out":)" + p + "}";
    }
    return "[" + text + "]";
}

// A 12 x 6 image of gray 60 at 10 points a pixel over x -60..60, y -30..30,
// line interval 4 points. A line across it at y = 0 runs out over the right
// edge; the edge art runs down the right edge 0.1 point beyond it from
// y = -28 to 22, and reaches into the image only above y = 22.
std::string Document(const EdgeArt& art) {
    const std::vector<uint8_t> pixels(12 * 6, 60);
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(host::EncodeGrayPng(pixels, 12, 6, &png, &error)) << error;
    const std::string across = R"({"type":"path","closed":false,"style":{"strokeWidth":0.4},"anchors":)" +
                               Anchors({{-50, 0}, {70, 0}}) + "}";
    const std::string edge =
        R"({"type":"path","closed":)" + std::string(art.closed ? "true" : "false") + R"(,"style":)" + art.style +
        R"(,"anchors":)" +
        (art.closed ? Anchors({{60.1, -28}, {70, -28}, {70, 28}, {50, 28}, {50, 22}, {60.1, 22}})
                    : Anchors({{60.1, -28}, {60.1, 22}, {50, 28}})) +
        "}";
    return R"({"format": "velmar-document", "version": 1, "dictionary": {"StrokeInterval": {"kind": "real", "value": 4}},)"
           R"( "layers": [{"title": "Lines", "art": [)" +
           across + "," + edge +
           R"(]}, {"title": "[*]", "editable": false, "art": [{"type": "raster", "name": "[*]", "attributes": 2,)"
           R"( "width": 12, "height": 6, "matrix": [10, 0, 0, 10, -60, 30], "pixels": ")" +
           host::EncodeBase64(png) + R"("}]}]})";
}

class GridEdgeUpdateCli : public PreviewScriptTest, public ::testing::WithParamInterface<EdgeArt> {};

TEST_P(GridEdgeUpdateCli, AnUpdateBesideItDrawsWhatAFullRenderDraws) {
    const std::string n = GetParam().name;
    std::ofstream(folder_ / (n + "-made.json")) << Document(GetParam());
    std::string output;
    // Zoom 4: 4 grid pixels a point. The first edit after Show Engrave
    // redraws the whole grid; the second, an update, moves the line 8 rows,
    // well away from where the edge art reaches into the image.
    ASSERT_TRUE(RunScript(n,
                          "open " + n + "-made.json\nstart\nzoom 4\nflyout 138\nmove Lines/0 0 -1\n"
                              "move Lines/0 0 -2\npreview " + n + "-live.png\nsave " + n + ".json\n",
                          &output, kSolveWholeGrid))
        << output;
    ExpectAsAFreshHostRenders(n, "zoom 4\n");
}

INSTANTIATE_TEST_SUITE_P(BeyondTheRightEdge, GridEdgeUpdateCli, ::testing::ValuesIn(kEdgeArt),
                         [](const ::testing::TestParamInfo<EdgeArt>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace host_tests
