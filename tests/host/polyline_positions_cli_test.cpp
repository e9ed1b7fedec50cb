// Polylines with every handle on its anchor (common/polylines.json), fused and
// dashed through the command-line host over a picture with a dark band, and
// the same lines with their handles at the thirds: the links saved with the
// document name the points where the partners end, no bare original shows
// beside the ribbons, and the solid piece of a dashed polyline covers the
// whole dark stretch across its anchor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

// The document as the scenes have it ("anchors") and with every handle moved
// to the thirds of its segment ("thirds").
constexpr const char* kForms[] = {"anchors", "thirds"};

// The start of a session on the document, with the picture assigned as the original.
std::string Opening(const std::string& form) {
    return "open " + form + ".json\nstart\nselect Original/0\nflyout 101\n";
}

void MoveHandlesToThirds(host::Art& art) {
    for (host::Art* a = art.FirstChild(); a; a = a->Next()) {
        MoveHandlesToThirds(*a);
        host::PathData* path = a->Path();
        if (!path) continue;
        host::AnchorList& anchors = path->anchors;
        auto third = [](const HostPoint& from, const HostPoint& to) {
            return HostPoint{from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3};
        };
        for (size_t i = 0; i < anchors.size(); ++i) {
            if (i > 0) anchors[i].in = third(anchors[i].point, anchors[i - 1].point);
            if (i + 1 < anchors.size()) anchors[i].out = third(anchors[i].point, anchors[i + 1].point);
        }
    }
}

// x of a position (segment + t) on a saved path, from its anchors.
double XAt(const host::PathData& path, double position) {
    const size_t i = static_cast<size_t>(std::floor(position));
    const double t = position - static_cast<double>(i);
    EXPECT_LT(i + 1, path.anchors.size());
    if (i + 1 >= path.anchors.size()) return NAN;
    const double s = 1 - t;
    const host::Anchor& a = path.anchors[i];
    const host::Anchor& b = path.anchors[i + 1];
    return s * s * s * a.point.x + 3 * s * s * t * a.out.x + 3 * s * t * t * b.in.x + t * t * t * b.point.x;
}

// Preview pixels of the box x0..x1, y0..y1 (points) that show the bare
// original: within 2 levels of the preview without the lines. The preview
// spans the document window left..right, top..bottom, each pixel a square of
// it.
struct Window {
    double left, top, right, bottom;
};
int64_t BarePixels(const GrayImage& preview, const GrayImage& bare, const Window& w, double x0, double x1,
                   double y0, double y1, int64_t& total) {
    const auto column = [&](double x) {
        return static_cast<int32_t>(std::lround((x - w.left) / (w.right - w.left) * preview.width));
    };
    const auto row = [&](double y) {
        return static_cast<int32_t>(std::lround((w.top - y) / (w.top - w.bottom) * preview.height));
    };
    const int32_t c0 = column(x0), c1 = column(x1), r0 = row(y0), r1 = row(y1);
    total = int64_t{c1 - c0} * (r1 - r0);
    return total - preview.DifferingPixels(bare, c0, c1, r0, r1, 2);
}

class PolylinePositions : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        CopySceneDocument("polylines.json", "anchors.json");
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / "anchors.json").string(), &error);
        ASSERT_TRUE(document) << error;
        for (int i = 0; i < document->LayerCount(); ++i) MoveHandlesToThirds(document->LayerAt(i)->Group());
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "thirds.json").string(), &error)) << error;
    }
    static std::unique_ptr<host::Document> Saved(const std::string& name) {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / name).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }
    static constexpr Window kWindow{0, 50, 200, -30};
};

// Black lines run from the left to x = 112 with an anchor at 80, white ones
// from the right to x = 88 with an anchor at 120. Each link's position on its
// line is where the partner ends (88 on a black line, 112 on a white one), and
// the facing side stops there: beside each ribbon, from 84 to 88 and from 112
// to 116, hardly a pixel shows the bare original (with the handles on the
// anchors the sides stopped at 85 and 115, leaving a sixth of them bare).
TEST_F(PolylinePositions, FusedPolylinesStopWhereTheirPartnersEnd) {
    const GrayImage bare = Preview("bare", Opening("anchors") + "hide-layer Dashed\nhide-layer Fused\n");
    for (const std::string form : kForms) {
        SCOPED_TRACE(form);
        const GrayImage fused = Preview(form + "-fused", Opening(form) + "hide-layer Dashed\nsave " + form + "-fused.json\n");
        ASSERT_EQ(fused.width, bare.width);
        ASSERT_EQ(fused.height, bare.height);
        for (const double x0 : {84.0, 112.0}) {
            int64_t total = 0;
            const int64_t shown = BarePixels(fused, bare, kWindow, x0, x0 + 4, 46, 27, total);
            ASSERT_GT(total, 300);
            EXPECT_LE(shown * 20, total) << shown << " of " << total << " pixels bare beside the ribbons from x = " << x0;
        }

        const auto document = Saved(form + "-fused.json");
        ASSERT_TRUE(document);
        const host::Layer* layer = LayerTitled(*document, u"Fused");
        ASSERT_TRUE(layer);
        const std::vector<const host::Art*> lines = ChildrenOf(layer->Group());
        ASSERT_EQ(lines.size(), 20u);  // black and white in turn
        int links = 0;
        std::vector<std::string> astray;
        for (size_t k = 0; k < lines.size(); ++k) {
            const bool black = k % 2 == 0;
            for (const char* key : {"leftBlend0", "leftBlend1", "rightBlend0", "rightBlend1"}) {
                const host::Bytes* bytes = lines[k]->Dict().Get<host::Bytes>(key);
                if (!bytes) continue;
                ASSERT_EQ(bytes->size(), 48u);
                double own = 0, partner = 0;
                std::memcpy(&own, bytes->data(), 8);
                std::memcpy(&partner, bytes->data() + 16, 8);
                // Every partner has the same x: the first line of the other colour stands for it.
                const double x = XAt(*lines[k]->Path(), own), y = XAt(*lines[black ? 1 : 0]->Path(), partner);
                if (std::fabs(x - (black ? 88 : 112)) > 1e-6 || std::fabs(y - (black ? 112 : 88)) > 1e-6)
                    astray.push_back(std::string(key) + " of line " + std::to_string(k) + " at x = " +
                                     std::to_string(x) + ", on its partner at x = " + std::to_string(y));
                ++links;
            }
        }
        EXPECT_GE(links, 36);
        EXPECT_TRUE(astray.empty()) << astray.size() << " of " << links << " links astray, first " << (astray.empty() ? "" : astray.front());
    }
}

// The dashed polyline (5, 10), (100, 10), (195, 10) over the dark band from
// x = 80 to 120: its solid piece runs from where the band begins to where it
// ends, across the anchor at 100 (with the handles on the anchors it ran from
// 89 to 110.5, and 9 points of the darkest part on either side had no ink).
// The preview is then that of the same lines with their handles at the thirds.
TEST_F(PolylinePositions, ADashedPolylineInksTheWholeDarkStretch) {
    GrayImage previews[2];
    for (int f = 0; f < 2; ++f) {
        const std::string form = kForms[f];
        SCOPED_TRACE(form);
        previews[f] = Preview(form + "-dash", Opening(form) + "hide-layer Fused\nlayer Dashed\npanel-type 14 50\nsave " +
                                                  form + "-dash.json\n");
        const auto document = Saved(form + "-dash.json");
        ASSERT_TRUE(document);
        const host::Layer* layer = LayerTitled(*document, u"Dashed");
        ASSERT_TRUE(layer);
        const std::vector<const host::Art*> arts = ChildrenOf(layer->Group());
        ASSERT_FALSE(arts.empty());
        ASSERT_TRUE(arts[0]->Plugin());
        std::vector<const host::Art*> solid;
        for (const host::Art* group : ChildrenOf(*arts[0]->Plugin()->resultGroup))
            for (const host::Art* piece : group->Path() ? std::vector<const host::Art*>{group} : ChildrenOf(*group))
                if (piece->Path() && piece->Name() != u"[-]") solid.push_back(piece);
        ASSERT_EQ(solid.size(), 1u);
        const host::AnchorList& anchors = solid[0]->Path()->anchors;
        ASSERT_EQ(anchors.size(), 3u);
        EXPECT_NEAR(anchors.front().point.x, 80, 0.5);
        EXPECT_EQ(anchors[1].point.x, 100);
        EXPECT_NEAR(anchors.back().point.x, 120, 0.5);
    }
    ASSERT_EQ(previews[0].width, previews[1].width);
    ASSERT_EQ(previews[0].height, previews[1].height);
    ASSERT_GT(previews[0].width, 300);
    double sum = 0;
    for (size_t k = 0; k < previews[0].pixels.size(); ++k)
        sum += std::abs(int{previews[0].pixels[k]} - int{previews[1].pixels[k]});
    EXPECT_LT(sum / static_cast<double>(previews[0].pixels.size()), 0.2) << "mean difference in gray levels";
}

// The bundled fusing example draws its lines as polylines too: beside its
// ribbons, from x = -16 to -12 and from 12 to 16, hardly a pixel shows the
// bare original.
TEST_F(PolylinePositions, TheBundledFusingExampleShowsNoBareOriginalBesideItsRibbons) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "fusing.json", folder_ / "fusing.json",
                  fs::copy_options::overwrite_existing);
    const std::string start =
        "open fusing.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\nzoom 4\n";
    const GrayImage fused = Preview("example", start);
    const GrayImage bare = Preview("example-bare", start + "hide-layer Fused\n");
    ASSERT_EQ(fused.width, bare.width);
    ASSERT_GT(fused.width, 400);
    for (const double x0 : {-16.0, 12.0}) {
        int64_t total = 0;
        const int64_t shown = BarePixels(fused, bare, Window{-60, 60, 60, -60}, x0, x0 + 4, 46, 22, total);
        ASSERT_GT(total, 1000);
        EXPECT_LE(shown * 20, total) << shown << " of " << total << " pixels bare beside the ribbons from x = " << x0;
    }
}

}  // namespace
}  // namespace host_tests
