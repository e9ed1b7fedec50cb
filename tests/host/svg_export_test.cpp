// The line art as SVG: which art is written, in what order, with which paint,
// and in which coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/io/svg_export.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"

namespace host_tests {
namespace {

using host::Art;
using host::ArtType;
using host::Document;
using host::PathStyle;

// Creates art of the given type as the last child of parent and returns it; a NewArt result other
// than kHostOK fails the test.
Art& Add(Document& doc, ArtType type, Art& parent) {
    Art* made = nullptr;
    EXPECT_EQ(doc.NewArt(type, kHostPlaceInsideLast, parent, &made), kHostOK);
    return *made;
}

// A path through corner anchors (direction points on the anchors).
Art& AddPath(Document& doc, Art& parent, std::vector<HostPoint> points, bool closed = false,
             PathStyle style = host::DefaultPathStyle()) {
    Art& art = Add(doc, ArtType::path, parent);
    // Each anchor's in and out direction points sit on the anchor itself, so every segment is
    // straight, and its fourth field, 1, is the corner flag.
    for (const HostPoint& p : points) art.Path()->anchors.push_back(host::Anchor{p, p, p, 1});
    art.Path()->closed = closed;
    art.Path()->style = style;
    return art;
}

// The new layer goes in after every existing one, at index LayerCount, and its group is returned
// so art can be added straight into it.
Art& Layer(Document& doc, const char16_t* title) { return doc.InsertLayer(doc.LayerCount(), title).Group(); }

// A 100 x 100 point original image "[*]" in the layer "[*]", its top-left at (0, 100).
void AddOriginal(Document& doc) {
    Art& raster = Add(doc, ArtType::raster, Layer(doc, u"[*]"));
    ASSERT_TRUE(raster.Raster()->Resize(100, 100));
    // The matrix only shifts, so the 100 x 100 pixels cover y from 0 to 100, and the export flips
    // y inside that box: (10, 90) is written as (10, 10).
    raster.Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, 100};
    // Both the layer and the raster are titled "[*]", which the case that leaves the original out
    // checks for.
    doc.Rename(raster, u"[*]");
}

// Red fill with no stroke; the colour's first component, 1, is written as #ff0000, and evenOdd 1
// or 0 becomes fill-rule evenodd or nonzero.
PathStyle Filled(int32_t evenOdd) {
    PathStyle style = host::DefaultPathStyle();
    style.fillPaint = 1;
    style.fillColor = host::Color{host::kColorThree, {1, 0, 0, 0}};
    style.strokePaint = 0;
    style.evenOdd = evenOdd;
    return style;
}

// paths and skipped are the expected pathCount and skippedPaths; every present string must occur
// in the SVG text and no absent string may.
struct SvgCase {
    const char* name;
    std::function<void(Document&)> build;
    int paths;
    int skipped;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// With no original image, the viewBox is the art's bounds widened by half the stroke width: the
// line from x 0 to 10 at width 1 spans -0.5 to 10.5, shifted by 0.5 into "0 0 11 1".
const SvgCase kCases[] = {
    {"OpenPathInArtBoundsWidenedByHalfItsStroke",
     [](Document& doc) { AddPath(doc, Layer(doc, u"Lines"), {{0, 0}, {10, 0}}); },
     1,
     0,
     {"viewBox=\"0 0 11 1\"", "<path d=\"M0.5 0.5 C0.5 0.5 10.5 0.5 10.5 0.5\" fill=\"none\"",
      "stroke=\"#000000\" stroke-width=\"1\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" "
      "stroke-miterlimit=\"4\"",
      "<g data-layer=\"Lines\">"},
     {" Z"}},
    {"YFlipsIntoTheOriginalImagesBounds",
     [](Document& doc) {
         AddPath(doc, Layer(doc, u"Lines"), {{10, 90}, {60, 40}});
         AddOriginal(doc);
     },
     1,
     0,
     {"width=\"100pt\" height=\"100pt\" viewBox=\"0 0 100 100\"", "d=\"M10 10 C10 10 60 60 60 60\""},
     {}},
    {"ClosedFilledPathWithRoundCaps",
     [](Document& doc) {
         PathStyle style = Filled(1);
         style.strokePaint = 1;
         style.lineCap = 1;
         style.strokeWidth = 0.25;
         // A closed path ends with a segment back to its first anchor: (10, 10) to (0, 0) is
         // written as C10 90 0 100 0 100, then Z.
         AddPath(doc, Layer(doc, u"Shapes"), {{0, 0}, {10, 0}, {10, 10}}, true, style);
         AddOriginal(doc);
     },
     1,
     0,
     {"C10 90 0 100 0 100 Z\"", "fill=\"#ff0000\" fill-rule=\"evenodd\"", "stroke-width=\"0.25\"",
      "stroke-linecap=\"round\""},
     {}},
    {"CompoundPathIsOnePathWithItsFirstMembersRule",
     [](Document& doc) {
         Art& compound = Add(doc, ArtType::compoundPath, Layer(doc, u"Shapes"));
         AddPath(doc, compound, {{0, 0}, {10, 0}, {10, 10}}, true, Filled(0));
         // The second member starts after the first closes (" Z M2 98"); its evenOdd 1 is ignored
         // because the first member's rule, nonzero, is used.
         AddPath(doc, compound, {{2, 2}, {8, 2}, {8, 8}}, true, Filled(1));
         AddOriginal(doc);
     },
     1,
     0,
     {"d=\"M0 100 ", " Z M2 98 ", "fill-rule=\"nonzero\""},
     {"stroke="}},
    {"HiddenLayerAndHiddenArtAreLeftOut",
     [](Document& doc) {
         Art& shown = Layer(doc, u"Shown");
         AddPath(doc, shown, {{0, 0}, {1, 1}});
         Art& hidden = AddPath(doc, shown, {{5, 5}, {6, 6}});
         // The mask and the value are both kAttrHidden, so only that attribute is set.
         doc.SetAttributes(hidden, host::kAttrHidden, host::kAttrHidden);
         AddPath(doc, Layer(doc, u"Off"), {{50, 50}, {60, 60}});
         // Layer index 1 is "Off", the second layer created here; neither its group title nor its
         // path may be written.
         doc.LayerAt(1)->visible = false;
         AddOriginal(doc);
     },
     1,
     0,
     {"d=\"M0 100 C0 100 1 99 1 99\""},
     {"Off", "M5 95"}},
    {"PreviewAndOriginalLayersAreLeftOut",
     [](Document& doc) {
         AddPath(doc, Layer(doc, u"[$]"), {{0, 0}, {1, 1}});
         AddOriginal(doc);
         // Index 1 is the "[*]" layer made by AddOriginal, so both paths sit in layers that are
         // left out and pathCount is 0.
         AddPath(doc, doc.LayerAt(1)->Group(), {{0, 0}, {1, 1}});
     },
     0,
     0,
     {"viewBox=\"0 0 100 100\""},
     {"<path", "[$]", "[*]"}},
    {"PaintOrderIsBottomLayerFirstThenLastChildFirst",
     [](Document& doc) {
         Art& top = Layer(doc, u"Top");
         // The layer made later is written first, and inside a layer the last child comes first,
         // so this path is written after the one below it.
         AddPath(doc, top, {{1, 0}, {1, 1}});  // topmost
         AddPath(doc, top, {{2, 0}, {2, 1}});
         AddPath(doc, Layer(doc, u"Bottom"), {{3, 0}, {3, 1}});
         AddOriginal(doc);
     },
     3,
     0,
     {"Bottom\">\n<path d=\"M3 100 ", "Top\">\n<path d=\"M2 100 C2 100 2 99 2 99\" fill=\"none\" stroke=\"#000000\" "
                                      "stroke-width=\"1\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" "
                                      "stroke-miterlimit=\"4\"/>\n<path d=\"M1 100 "},
     {}},
    {"GroupsAndPluginArtResultsAreWalked",
     [](Document& doc) {
         Art& layer = Layer(doc, u"Lines");
         AddPath(doc, Add(doc, ArtType::group, layer), {{4, 0}, {4, 1}});
         Art& plugin = Add(doc, ArtType::plugin, layer);
         // Paths in the plug-in art's result group are written and those in its edit group are
         // not, which gives two paths.
         AddPath(doc, *plugin.Plugin()->resultGroup, {{7, 0}, {7, 1}});
         AddPath(doc, *plugin.Plugin()->editGroup, {{9, 0}, {9, 1}});
         AddOriginal(doc);
     },
     2,
     0,
     {"M4 100 ", "M7 100 "},
     {"M9 100 "}},
    {"WidthProfileIsDrawnAtItsAverageWidth",
     [](Document& doc) {
         Art& path = AddPath(doc, Layer(doc, u"Lines"), {{0, 0}, {10, 0}});
         // The expected stroke-width 1.5 is the average the exporter takes over these two profile
         // points.
         path.Path()->widthProfile.points = {{0, 0.5, 0.5}, {1, 1, 1}};
         AddOriginal(doc);
     },
     1,
     0,
     {"stroke-width=\"1.5\""},
     {}},
    {"NonFiniteCoordinatesAndWidthsAreLeftOutAndCounted",
     [](Document& doc) {
         const double nan = std::numeric_limits<double>::quiet_NaN();
         const double inf = std::numeric_limits<double>::infinity();
         Art& layer = Layer(doc, u"Lines");
         // The NaN coordinate, the infinite width and the infinite handle each make their path
         // skipped, which gives 3.
         AddPath(doc, layer, {{0, 0}, {nan, 1}});
         Art& wide = AddPath(doc, layer, {{0, 0}, {1, 1}});
         wide.Path()->style.strokeWidth = inf;
         Art& handles = AddPath(doc, layer, {{0, 0}, {1, 1}});
         handles.Path()->anchors[0].out.y = -inf;
         // Only this path is written, with no original image: 2 to 3 widened by 0.5 spans 1.5 to
         // 3.5, giving "0 0 2 2".
         AddPath(doc, layer, {{2, 2}, {3, 3}});
     },
     1,
     3,
     {"viewBox=\"0 0 2 2\""},
     {"nan", "inf", "NaN"}},
    {"HugeCoordinatesAreWrittenWhole",
     [](Document& doc) {
         // The number is written with enough digits to read back as the same double, not rounded
         // or clipped.
         AddPath(doc, Layer(doc, u"Lines"), {{0, 0}, {1e300, 0}});
         AddOriginal(doc);
     },
     1,
     0,
     {"C0 100 1.0000000000000001e+300 100 1.0000000000000001e+300 100\""},
     {}},
    {"EmptyDocumentIsOnePointAtTheOrigin", [](Document&) {}, 0, 0, {"viewBox=\"0 0 1 1\""}, {"<path"}},
};

class SvgExport : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgExport, WritesTheShownLineArt) {
    const SvgCase& c = GetParam();
    Document doc;
    c.build(doc);
    const host::LineArtSvg svg = host::BuildLineArtSvg(doc);
    EXPECT_EQ(svg.pathCount, c.paths);
    EXPECT_EQ(svg.skippedPaths, c.skipped);
    // rfind starting at 0 matches only at the start, so the text must begin with the XML
    // declaration.
    EXPECT_EQ(svg.text.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.text.find("</svg>\n"), std::string::npos);
    for (const std::string& text : c.present) EXPECT_NE(svg.text.find(text), std::string::npos) << text << "\n" << svg.text;
    for (const std::string& text : c.absent) EXPECT_EQ(svg.text.find(text), std::string::npos) << text << "\n" << svg.text;
}

// Each instance is named after its case, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Cases, SvgExport, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SvgCase>& param) { return std::string(param.param.name); });

TEST(SvgExportFile, ReportsAFileThatCannotBeWritten) {
    Document doc;
    AddPath(doc, Layer(doc, u"Lines"), {{0, 0}, {1, 1}});
    std::string error;
    // The folder does not exist, so the file cannot be opened, and the call returns false with the
    // message in error.
    EXPECT_FALSE(host::WriteLineArtSvg(doc, "/nonexistent-folder/lines.svg", nullptr, &error));
    EXPECT_EQ(error, "cannot write /nonexistent-folder/lines.svg");
}

}  // namespace
}  // namespace host_tests
