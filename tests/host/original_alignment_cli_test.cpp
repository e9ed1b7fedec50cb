// The preview lines up with the original image as the host shows it, each
// image pixel covering its square: over a coarse image (12 x 6 pixels of 10
// points) with a black stripe two pixels wide through its middle, the lines
// darken over the stripe and alike on both sides of it, however the image is
// mirrored or turned, and the preview covers the image to its far edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/io/base64.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host/io/png_codec.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

constexpr int32_t kImageWidth = 12, kImageHeight = 6;
constexpr int32_t kGridPixelsPerPoint = 2;  // the default view at a line interval of 2 points

struct Placement {
    const char* name;
    const char* matrix;  // the raster matrix: 10 points a pixel over x -60..60, y -30..30
    bool across;         // a black column and vertical lines; else a black row and horizontal lines
};

const Placement kPlacements[] = {
    {"UprightAcross", "10, 0, 0, 10, -60, 30", true},
    {"UprightDown", "10, 0, 0, 10, -60, 30", false},
    {"MirroredLeftRight", "-10, 0, 0, 10, 60, 30", true},
    {"MirroredUpDown", "10, 0, 0, -10, -60, -30", false},
    {"TurnedHalfWayAcross", "-10, 0, 0, -10, 60, -30", true},
    {"TurnedHalfWayDown", "-10, 0, 0, -10, 60, -30", false},
};

std::string Path(double x0, double y0, double x1, double y1, int dashCount = 0) {
    const auto point = [](double x, double y) {
        const std::string p = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
        return R"({"point":)" + p + R"(,"in":)" + p + R"(,"out":)" + p + "}";
    };
    return R"({"type":"path","closed":false,"style":{"strokeWidth":0.2,"dashCount":)" + std::to_string(dashCount) +
           R"(},"anchors":[)" + point(x0, y0) + "," + point(x1, y1) + "]}";
}

// Light gray with image columns 5 and 6 (or rows 2 and 3) black: a stripe over
// document x (or y) -10..10 however the image is placed; the image in a layer
// "Original", under a layer "Lines" of the given paths.
std::string Document(const Placement& row, const std::string& lines) {
    std::vector<uint8_t> pixels(kImageWidth * kImageHeight);
    for (int32_t r = 0; r < kImageHeight; ++r)
        for (int32_t c = 0; c < kImageWidth; ++c) {
            const bool black = row.across ? (c == 5 || c == 6) : (r == 2 || r == 3);
            pixels[static_cast<size_t>(r * kImageWidth + c)] = black ? 0 : 230;
        }
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(host::EncodeGrayPng(pixels, kImageWidth, kImageHeight, &png, &error)) << error;
    return R"({"format": "velmar-document", "version": 1, "dictionary": {"StrokeInterval": {"kind": "real", "value": 2}},)"
           R"( "layers": [{"title": "Lines", "art": [)" +
           lines + R"(]}, {"title": "Original", "art": [{"type": "raster", "width": 12, "height": 6, "matrix": [)" +
           row.matrix + R"(], "pixels": ")" + host::EncodeBase64(png) + R"("}]}]})";
}

// Lines 2 points apart along the stripe, over and past the image.
std::string Document(const Placement& row) {
    std::string lines;
    for (int i = 0; i < (row.across ? 60 : 30); ++i) {
        const double at = (row.across ? -59 : -29) + 2.0 * i;
        lines += (i ? "," : "") + (row.across ? Path(at, -40, at, 40) : Path(-70, at, 70, at));
    }
    return Document(row, lines);
}

// The mean gray of the preview pixels whose squares lie over document x (or
// y) from `from` to `to` points, the preview spanning the image's extent.
double BandMean(const GrayImage& preview, bool across, double from, double to) {
    const int32_t first = static_cast<int32_t>(across ? (from + 60) * kGridPixelsPerPoint : (30 - to) * kGridPixelsPerPoint);
    const int32_t end = first + static_cast<int32_t>((to - from) * kGridPixelsPerPoint);
    double sum = 0;
    for (int32_t r = 0; r < preview.height; ++r)
        for (int32_t c = 0; c < preview.width; ++c) {
            const int32_t at = across ? c : r;
            if (at >= first && at < end) sum += preview.pixels[static_cast<size_t>(r) * preview.width + c];
        }
    return sum / ((end - first) * (across ? preview.height : preview.width));
}

class OriginalAlignment : public PreviewScriptTest {};

// Each row's preview lies over the image's whole extent, darkens over the
// stripe and alike beside it (within the half preview pixel by which lines are
// drawn from the squares the image is sampled at), and equals the preview of
// the upright image: mirrored or turned, the same picture in the same place
// previews the same.
TEST_F(OriginalAlignment, LinesDarkenOverTheImagesStripeAndAlikeBesideIt) {
    GrayImage upright[2];
    for (const Placement& row : kPlacements) {
        SCOPED_TRACE(row.name);
        const std::string n = row.name;
        std::ofstream(folder_ / (n + ".json")) << Document(row);
        const GrayImage preview = Preview(n, "open " + n + ".json\nstart\nselect Original/0\nflyout 101\n");
        // Every image pixel is shown, the last column and row too.
        ASSERT_EQ(preview.width, 120 * kGridPixelsPerPoint);
        ASSERT_EQ(preview.height, 60 * kGridPixelsPerPoint);
        const double stripe = BandMean(preview, row.across, -10, 10);
        const double before = BandMean(preview, row.across, -20, -10);
        const double after = BandMean(preview, row.across, 10, 20);
        EXPECT_LT(stripe, 64) << "over the black stripe";
        EXPECT_GT(before, 160) << "over the light gray before the stripe";
        EXPECT_GT(after, 160) << "over the light gray after the stripe";
        EXPECT_NEAR(before, after, 8) << "the stripe's two sides";
        GrayImage& first = upright[row.across ? 0 : 1];
        if (first.pixels.empty())
            first = preview;
        else
            EXPECT_EQ(preview.pixels, first.pixels) << "differs from the upright image's preview by "
                                                    << preview.Distance(first);
    }
}

// However the view is zoomed and scrolled, while it shows the whole image the
// preview covers the whole image: the grid's edges, moved in whole grid steps
// from the view's, land on the image's edges and not a step short of them.
TEST_F(OriginalAlignment, AViewShowingTheWholeImagePreviewsAllOfIt) {
    struct View {
        const char* actions;
        int32_t pixelsPerPoint;
    };
    const View views[] = {{"zoom 1.7\nscroll -31.1 5\n", 2}, {"zoom 3\nscroll 7.3 0\n", 3}, {"zoom 5\nscroll 3 0\n", 5}};
    const Placement& upright = kPlacements[0];
    std::ofstream(folder_ / "view.json") << Document(upright);
    for (const View& view : views) {
        SCOPED_TRACE(view.actions);
        const GrayImage preview =
            Preview("view", std::string("open view.json\nstart\nselect Original/0\nflyout 101\n") + view.actions);
        EXPECT_EQ(preview.width, 120 * view.pixelsPerPoint);
        EXPECT_EQ(preview.height, 60 * view.pixelsPerPoint);
    }
}

// Dashed lines across the stripe turn solid where the image is darker than the
// layer's dash level: over the stripe, reaching alike past both of its sides,
// however the image is placed.
TEST_F(OriginalAlignment, DashedLinesTurnSolidOverTheStripeAlike) {
    for (const Placement& row : kPlacements) {
        if (!row.across) continue;
        SCOPED_TRACE(row.name);
        std::string lines;
        for (int i = 0; i < 5; ++i) lines += (i ? "," : "") + Path(-70, -8.0 + 4 * i, 70, -8.0 + 4 * i, 2);
        const std::string n = std::string(row.name) + "-dashed";
        std::ofstream(folder_ / (n + ".json")) << Document(row, lines);
        std::string output;
        ASSERT_TRUE(RunScript(n,
                              "open " + n + ".json\nstart\nselect Original/0\nflyout 101\nlayer Lines\n"
                              "panel-type 14 50\nsave " + n + "-saved.json\n",
                              &output))
            << output;
        std::string error;
        const auto saved = host::LoadDocumentFile((folder_ / (n + "-saved.json")).string(), &error);
        ASSERT_TRUE(saved) << error;
        int solid = 0;
        for (const host::Art* dash : ChildrenOf(LayerTitled(*saved, u"Lines")->Group())) {
            ASSERT_TRUE(dash->Plugin());
            for (const host::Art* piece : ChildrenOf(*dash->Plugin()->resultGroup)) {
                if (piece->Name() == u"[-]") continue;
                const auto& anchors = piece->Path()->anchors;
                const double from = anchors.front().point.x, to = anchors.back().point.x;
                EXPECT_LT(from, -10);
                EXPECT_GT(to, 10);
                EXPECT_NEAR(from + to, 0, 0.5) << "from " << from << " to " << to;
                ++solid;
            }
        }
        EXPECT_EQ(solid, 5);
    }
}

}  // namespace
}  // namespace host_tests
