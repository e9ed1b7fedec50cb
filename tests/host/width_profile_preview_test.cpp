// A line's width profile reaches the preview along straight segments too: a
// straight two-anchor line whose profile swells to twice its width halfway
// along is drawn twice as wide there as at its ends, beside a line of uniform
// width, over an even dark gray.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/io/base64.h"
#include "host/io/png_codec.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// A 12 x 6 image of gray 40 at 10 points a pixel over x -60..60, y -30..30,
// under two straight lines across it at y = 10 (uniform) and y = -10 (swelling
// from the uniform half-width 0.5 at its ends to 1.0 at its middle); stroke
// width 0.4, line interval 4 points.
std::string Document() {
    const std::vector<uint8_t> pixels(12 * 6, 40);
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(host::EncodeGrayPng(pixels, 12, 6, &png, &error)) << error;
    const auto line = [](double y, const std::string& profile) {
        const std::string a = "[-50," + std::to_string(y) + "]", b = "[50," + std::to_string(y) + "]";
        return R"({"type":"path","closed":false,"style":{"strokeWidth":0.4},"anchors":[{"point":)" + a +
               R"(,"in":)" + a + R"(,"out":)" + a + R"(},{"point":)" + b + R"(,"in":)" + b + R"(,"out":)" + b + "}]" +
               profile + "}";
    };
    return R"({"format": "velmar-document", "version": 1, "dictionary": {"StrokeInterval": {"kind": "real", "value": 4}},)"
           R"( "layers": [{"title": "Lines", "art": [)" +
           line(10, "") + "," + line(-10, R"(,"widthProfile":[[0,0.5,0.5],[0.5,1,1],[1,0.5,0.5]])") +
           R"(]}, {"title": "[*]", "editable": false, "art": [{"type": "raster", "name": "[*]", "attributes": 2,)"
           R"( "width": 12, "height": 6, "matrix": [10, 0, 0, 10, -60, 30], "pixels": ")" +
           host::EncodeBase64(png) + R"("}]}]})";
}

// The rows between the outermost light pixels of a column within `reach` rows
// of a line's centre row: the tone solver rims a dark line on a dark gray with
// light, so the rim tells the line's width.
int32_t RimSpan(const GrayImage& preview, int32_t column, int32_t centreRow, int32_t reach) {
    int32_t first = -1, last = -1;
    for (int32_t row = centreRow - reach; row <= centreRow + reach; ++row) {
        if (preview.pixels[static_cast<size_t>(row) * preview.width + column] <= 128) continue;
        if (first < 0) first = row;
        last = row;
    }
    return first < 0 ? 0 : last - first;
}

class WidthProfilePreview : public PreviewScriptTest {};

TEST_F(WidthProfilePreview, AStraightLineSwellsWhereItsProfileDoes) {
    std::ofstream(folder_ / "swell.json") << Document();
    // Zoom 4: 4 grid pixels a point, the grid's corner at (-60, 30).
    const GrayImage preview = Preview("swell", "open swell.json\nstart\nzoom 4\n");
    ASSERT_EQ(preview.width, 480);
    ASSERT_EQ(preview.height, 240);
    const int32_t end = 4 * (60 - 45), middle = 4 * 60;  // x = -45 and x = 0
    const int32_t uniform = 4 * (30 - 10), swelling = 4 * (30 + 10);
    EXPECT_NEAR(RimSpan(preview, middle, uniform, 30), RimSpan(preview, end, uniform, 30), 2) << "a uniform line";
    const int32_t atEnd = RimSpan(preview, end, swelling, 30), atMiddle = RimSpan(preview, middle, swelling, 30);
    EXPECT_GT(atEnd, 8);
    EXPECT_GE(atMiddle * 2, atEnd * 3) << "at its end " << atEnd << " rows, at its middle " << atMiddle;
}

}  // namespace
}  // namespace host_tests
