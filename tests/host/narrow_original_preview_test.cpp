// An original image one pixel wide or high previews over its whole extent as
// an image of that pixel repeated: the preview of each narrow image equals,
// byte for byte, that of the same picture at twice the resolution (every pixel
// made four of half the size) in the same place.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/base64.h"
#include "host/io/png_codec.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

struct Image {
    int32_t width;
    int32_t height;
    double pointsPerPixel;
    int32_t repeat = 1;  // each pixel of the picture made repeat x repeat pixels
};

struct NarrowOriginal {
    const char* name;
    Image narrow;
    Image wide;  // the same gray, reaching as far
};

void PrintTo(const NarrowOriginal& row, std::ostream* out) { *out << row.name; }

const NarrowOriginal kNarrowOriginals[] = {
    {"OnePixel", {1, 1, 100}, {2, 2, 50, 2}},
    {"OneRow", {300, 1, 1}, {600, 2, 0.5, 2}},
    {"OneColumn", {1, 300, 1}, {2, 600, 0.5, 2}},
};

// The gray at a pixel: a ramp along the picture's longer side, one gray over a
// square picture.
uint8_t GrayAt(const Image& image, int32_t column, int32_t row) {
    const int32_t width = image.width / image.repeat, height = image.height / image.repeat;
    column /= image.repeat;
    row /= image.repeat;
    if (width > height) return static_cast<uint8_t>(40 + 180 * column / width);
    if (height > width) return static_cast<uint8_t>(40 + 180 * row / height);
    return 90;
}

// The image with its top-left corner at (-50, 50), under 40 lines 2.5 points
// apart.
std::string Document(const Image& image) {
    std::vector<uint8_t> pixels(static_cast<size_t>(image.width) * image.height);
    for (int32_t r = 0; r < image.height; ++r)
        for (int32_t c = 0; c < image.width; ++c) pixels[static_cast<size_t>(r) * image.width + c] = GrayAt(image, c, r);
    std::vector<uint8_t> png;
    std::string error;
    if (!pixels.empty()) {
        EXPECT_TRUE(host::EncodeGrayPng(pixels, image.width, image.height, &png, &error)) << error;
    }
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        const std::string y = std::to_string(50 - 2.5 * i);
        lines += std::string(i ? "," : "") + R"({"type":"path","closed":false,"style":{"strokeWidth":0.25},"anchors":[)" +
                 R"({"point":[-60,)" + y + R"(],"in":[-60,)" + y + R"(],"out":[-60,)" + y + R"(]},)" +
                 R"({"point":[260,)" + y + R"(],"in":[260,)" + y + R"(],"out":[260,)" + y + R"(]}]})";
    }
    std::ostringstream scale;
    scale << std::setprecision(17) << image.pointsPerPixel;
    const std::string s = scale.str();
    return R"({"format": "velmar-document", "version": 1, "dictionary": {"StrokeInterval": {"kind": "real", "value": 2.5}},)"
           R"( "layers": [{"title": "Lines", "art": [)" +
           lines + R"(]}, {"title": "Original", "art": [{"type": "raster", "width": )" + std::to_string(image.width) +
           R"(, "height": )" + std::to_string(image.height) + R"(, "matrix": [)" + s + ", 0, 0, " + s +
           R"(, -50, 50], "pixels": ")" + host::EncodeBase64(png) + R"("}]}]})";
}

class NarrowOriginalPreview : public PreviewScriptTest, public ::testing::WithParamInterface<NarrowOriginal> {};
class NarrowOriginalPreviewEmpty : public PreviewScriptTest {};

TEST_P(NarrowOriginalPreview, ShowsAsTheSamePictureAtTwiceTheResolution) {
    const NarrowOriginal& row = GetParam();
    const std::string n = row.name;
    std::ofstream(folder_ / (n + "-narrow.json")) << Document(row.narrow);
    std::ofstream(folder_ / (n + "-wide.json")) << Document(row.wide);
    const char assign[] = "start\nselect Original/0\nflyout 101\n";
    const GrayImage narrow = Preview(n + "-narrow", "open " + n + "-narrow.json\n" + assign);
    const GrayImage wide = Preview(n + "-wide", "open " + n + "-wide.json\n" + assign);
    ASSERT_GT(wide.width * wide.height, 0);
    ASSERT_EQ(narrow.width, wide.width);
    ASSERT_EQ(narrow.height, wide.height);
    EXPECT_EQ(narrow.pixels, wide.pixels) << narrow.Distance(wide);
}

// An original image without pixels gives no preview, and the host says why.
TEST_F(NarrowOriginalPreviewEmpty, SaysTheOriginalHasNoPixels) {
    std::ofstream(folder_ / "empty.json") << Document(Image{0, 0, 1});
    std::string output;
    EXPECT_FALSE(RunScript("empty", "open empty.json\nstart\nselect Original/0\nflyout 101\nflyout 138\npreview empty.png\n",
                           &output));
    EXPECT_NE(output.find("the preview is empty (0 x 0 pixels): the original image has no pixels"), std::string::npos)
        << output;
}

// An image far smaller than a grid pixel gives no preview, however small: below
// about 1e-154 points a pixel its matrix can no longer be inverted.
TEST_F(NarrowOriginalPreviewEmpty, ATinyImageGivesNone) {
    for (const double pointsPerPixel : {1e-20, 1e-200, 5e-324}) {
        std::ofstream(folder_ / "tiny.json") << Document(Image{300, 300, pointsPerPixel});
        std::string output;
        EXPECT_FALSE(RunScript("tiny", "open tiny.json\nstart\nselect Original/0\nflyout 101\nflyout 138\npreview tiny.png\n",
                               &output))
            << pointsPerPixel << output;
        // In view, however small: no grid pixel covers it.
        EXPECT_NE(output.find("the preview is empty (0 x 0 pixels): no preview could be made at this line interval "
                              "and zoom"),
                  std::string::npos)
            << pointsPerPixel << output;
    }
}

// A grid wider than the largest raster the preview can be is refused with an
// alert that says so, and the preview keeps the grid it had: a row of 1600
// pixels at 40 grid pixels a point would be some 34,000 pixels wide.
TEST_F(NarrowOriginalPreviewEmpty, AGridWiderThanARasterIsRefusedWithAnAlert) {
    std::ofstream(folder_ / "long.json") << Document(Image{1600, 1, 1});
    std::string output;
    EXPECT_TRUE(RunScript("long",
                          "open long.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 0.1, ok\"\n"
                          "flyout 102\nflyout 138\npreview before.png\nzoom 0.5\npreview after.png\n",
                          &output))
        << output;
    EXPECT_NE(output.find("alert: The preview cannot be made at this line interval and zoom: it would be 34000 x 40 "
                          "pixels, more than a preview may be (32768 x 32768, 268435456 pixels)."),
              std::string::npos)
        << output;
    const GrayImage before = ReadPreview("before"), after = ReadPreview("after");
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.pixels, before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Images, NarrowOriginalPreview, ::testing::ValuesIn(kNarrowOriginals),
                         [](const ::testing::TestParamInfo<NarrowOriginal>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace host_tests
