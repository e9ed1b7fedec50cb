// Every modal dialog and flyout command a user reaches through the
// command-line host, tried as the user tries it on the bundled examples: each
// row opens a document, prepares it, saves it ("before"), runs the command
// with the user's answers to its dialog, saves it again ("after") and opens
// the dialog once more to read what it shows. A value typed must reach the
// saved document (and the preview, where the row shows it) and be shown again;
// a value out of range is held to the range; Cancel and a command with nothing
// to act on leave the saved document as it was, byte for byte (with the
// preview shown: the same art and preview pixels); a refusal is said in an
// alert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "effects/streamline_params.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

// The examples' gray raster assigned as the original, at a line interval of 2
// points.
#define ASSIGN "select Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n"
// The streamline example's art, drawn at that interval and selected.
#define STREAMLINES ASSIGN "select Streamlines/0\nflyout 140\n"
// The refusal of new art made where the first selected path lies, inside
// stream line or stipple art.
#define NO_NEW_ART_INSIDE_LIVE_ART                                                                              \
    "alert: No new art was made: the first selected path lies inside stream line or stipple art, which cannot " \
    "hold new art. Select paths outside it."
// The crop example's circle "M" and two lines across the sphere, cropped.
#define CROPPED ASSIGN "select Shape/0 Hatch/40 Hatch/41\nflyout 113\nselect Shape/0\n"
// The spiro blend example expanded into its cross-curves, two of them selected.
#define CROSS_CURVES ASSIGN "select Blend/0\nflyout-command 109\nselect Blend/0/0 Blend/0/10\n"

// What the saved documents of a row hold.
struct Saved {
    const host::Document& before;
    const host::Document& after;
    const host::Document* sameAs;  // the row's other way to the same result, when it has one
};

enum class Preview {
    kNotShown,
    kChanges,  // shown before the command; it changes and equals a fresh render
};

struct CommandRow {
    const char* name;
    const char* document;  // in examples/
    const char* setUp;     // after start, before "before" is saved
    const char* command;   // the command with the user's answers; then "after" is saved
    const char* reopen;    // the dialog opened again to read it
    std::vector<const char*> said;  // lines the host must print
    // Checks the saved documents; null: "after" is "before", byte for byte.
    void (*check)(const Saved&);
    Preview preview = Preview::kNotShown;
    const char* sameAs = nullptr;  // another command whose saved document must hold the same art
};

void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }

// ---- Reading the saved documents.

const host::Art* ArtAt(const host::Document& document, const char16_t* layer, std::initializer_list<int> steps) {
    const host::Layer* found = LayerTitled(document, layer);
    if (!found) return nullptr;
    const host::Art* art = &found->Group();
    for (const int step : steps) {
        std::vector<const host::Art*> children = ChildrenOf(*art);
        if (step < 0 || static_cast<size_t>(step) >= children.size()) return nullptr;
        art = children[static_cast<size_t>(step)];
    }
    return art;
}

const host::PluginArtData& PluginAt(const host::Document& document, const char16_t* layer,
                                    std::initializer_list<int> steps) {
    const host::Art* art = ArtAt(document, layer, steps);
    EXPECT_TRUE(art && art->Plugin()) << "no plug-in art there";
    static const host::PluginArtData none;
    return art && art->Plugin() ? *art->Plugin() : none;
}

double StoredInterval(const host::Document& document) {
    const double* interval = document.Dict().Get<double>("StrokeInterval");
    return interval ? *interval : -1;
}

StreamlineParams ParamsOf(const host::PluginArtData& plugin) {
    StreamlineParams params = kDefaultStreamlineParams;
    EXPECT_EQ(plugin.data.size(), sizeof params);
    std::memcpy(&params, plugin.data.data(), std::min(plugin.data.size(), sizeof params));
    return params;
}

double ThresholdOf(const host::PluginArtData& plugin) {
    double threshold = -1;
    EXPECT_EQ(plugin.data.size(), sizeof threshold);
    std::memcpy(&threshold, plugin.data.data(), std::min(plugin.data.size(), sizeof threshold));
    return threshold;
}

// The art below `art` as text: types, names, anchors, stroke widths and
// plug-in data, in paint order; handles and stamps left out.
void Describe(const host::Art& art, std::ostringstream& text) {
    text.precision(17);
    const std::u16string name = art.Name();
    text << static_cast<int>(art.Type()) << " '" << std::string(name.begin(), name.end()) << "'";
    if (const host::PathData* path = art.Path()) {
        text << " w" << path->style.strokeWidth << (path->closed ? " closed" : "");
        for (const host::Anchor& a : path->anchors)
            text << " " << a.point.x << "," << a.point.y << "/" << a.in.x << "," << a.in.y << "/" << a.out.x << ","
                 << a.out.y;
    }
    if (const host::RasterData* raster = art.Raster())
        text << " raster " << std::hash<std::string_view>()(std::string_view(
                                  reinterpret_cast<const char*>(raster->pixels.data()), raster->pixels.size()));
    if (const host::PluginArtData* plugin = art.Plugin()) {
        text << " " << plugin->groupName << " [";
        for (const uint8_t byte : plugin->data) text << static_cast<int>(byte) << " ";
        text << "] edit{";
        Describe(*plugin->editGroup, text);
        text << "} result{";
        Describe(*plugin->resultGroup, text);
        text << "}";
    }
    text << " (";
    for (const host::Art* child : ChildrenOf(art)) Describe(*child, text);
    text << ")\n";
}

// The art below a group, or nothing for none.
std::string ChildrenText(const host::Art* group) {
    std::ostringstream text;
    if (group)
        for (const host::Art* child : ChildrenOf(*group)) Describe(*child, text);
    return text.str();
}

// Every layer's art, as above.
std::string DocumentText(const host::Document& document) {
    std::string text;
    for (int i = 0; i < document.LayerCount(); ++i) text += ChildrenText(&document.LayerAt(i)->Group());
    return text;
}

// What a plug-in art shows: the art below its result group.
std::string ResultOf(const host::Document& document, const char16_t* layer, std::initializer_list<int> steps) {
    return ChildrenText(PluginAt(document, layer, steps).resultGroup);
}

// ---- The rows.

const CommandRow kRows[] = {
    // Set Line Interval (102).
    {"LineIntervalTypedIsStoredShownAndRendered", "engrave.json", ASSIGN, "dialog \"type 4 2.5, ok\"\nflyout 102\n",
     "dialog \"read 4, cancel\"\nflyout 102\n", {"control 4 of \"Line Interval\" reads \"2.5 pt\""},
     [](const Saved& s) { EXPECT_EQ(StoredInterval(s.after), 2.5); }, Preview::kChanges},
    // The finest interval: the edit's lower end comes back from single
    // precision a hair below 0.01 points, which the document read as no
    // interval at all (1 point).
    {"LineIntervalBelowTheRangeIsHeldToTheFinest", "engrave.json", ASSIGN, "dialog \"type 4 0, ok\"\nflyout 102\n",
     "dialog \"read 4, cancel\"\nflyout 102\n", {"control 4 of \"Line Interval\" reads \"0.01 pt\"",
      "alert: The value must lie between 0.01 pt and 400 pt: the nearest, 0.01 pt, was put in."},
     [](const Saved& s) { EXPECT_EQ(StoredInterval(s.after), 0.01); }},
    // Text that is no number leaves the interval as it was, and says so.
    {"LineIntervalNoNumberKeepsTheIntervalAndSaysSo", "engrave.json", ASSIGN "dialog \"type 4 2, ok\"\nflyout 102\n",
     "dialog \"type 4 nan, ok\"\nflyout 102\n", "dialog \"read 4, cancel\"\nflyout 102\n",
     {"control 4 of \"Line Interval\" reads \"2 pt\"", "alert: What was typed is no number: the value stays 2 pt."},
     [](const Saved& s) { EXPECT_EQ(StoredInterval(s.after), 2); }},
    // 400 points typed as more centimetres than that come back a hair above it.
    {"LineIntervalBeyondTheRangeInCentimetresIsHeldTo400Points", "engrave.json", ASSIGN "ruler-unit cm\n",
     "dialog \"type 4 100, ok\"\nflyout 102\n", "dialog \"read 4, cancel\"\nflyout 102\n",
     {"control 4 of \"Line Interval\" reads \"14.1111 cm\"",
      "alert: The value must lie between 0.0004 cm and 14.1111 cm: the nearest, 14.1111 cm, was put in."},
     [](const Saved& s) { EXPECT_EQ(StoredInterval(s.after), 400); }},

    // Extend or Shorten Lines (142): the length is held to 100 points and
    // offered again.
    {"ExtensionBeyondTheRangeIsHeldTo100AndOfferedAgain", "engrave.json", "select-anchors Lines/3 head tail\n",
     "dialog \"type 4 500, ok\"\nflyout 142\n", "dialog \"read 4, cancel\"\nflyout 142\n",
     {"control 4 of \"Extend or Shorten Lines\" reads \"100 pt\"",
      "alert: The value must lie between -100 pt and 100 pt: the nearest, 100 pt, was put in."},
     [](const Saved& s) {
         const auto& was = ArtAt(s.before, u"Lines", {3})->Path()->anchors;
         const auto& is = ArtAt(s.after, u"Lines", {3})->Path()->anchors;
         ASSERT_EQ(is.size(), was.size());
         EXPECT_LT(is.front().point.x, was.front().point.x - 1) << "the head reaches further out";
         EXPECT_GT(is.back().point.x, was.back().point.x + 1) << "the tail reaches further out";
     }},
    // With no end to move no length is asked for: the user is told why.
    {"ExtensionWithOnlyAMiddleAnchorChosenSaysSoAndChangesNothing", "engrave.json", "select-anchors Lines/3 5\n",
     "flyout 142\n", "",
     {"alert: Nothing to extend or shorten: select open lines whole, or their first or last anchors."}, nullptr},
    // Set and clear the cap shape: a closed path, or an open one chosen at an
    // inner anchor only, has no end to cap; no dialog is asked, the user is
    // told why.
    {"CapShapeOnAClosedPathSaysSoAndChangesNothing", "crop.json", "select Shape/0\n", "flyout 145\n", "",
     {"alert: No line end to set or clear a cap on: select open lines whole, or their first or last anchors."},
     nullptr},
    {"CapShapeClearedAtAMiddleAnchorSaysSoAndChangesNothing", "engrave.json",
     "select Lines/3\ndialog \"type 5 5, ok\"\nflyout 145\nselect-anchors Lines/3 5\n", "flyout 146\n", "",
     {"alert: No line end to set or clear a cap on: select open lines whole, or their first or last anchors."},
     nullptr},

    // Set Lines Cap Shape (145): length and shape written at the chosen ends
    // and offered again for them.
    {"CapShapeTypedIsWrittenAndOfferedAgain", "engrave.json", "select Lines/3\n",
     "dialog \"type 5 12, pick 6 1, ok\"\nflyout 145\n", "dialog \"read 5, read 6, cancel\"\nflyout 145\n",
     {"control 5 of \"Set Line Cap Shape\" reads \"12\"", "control 6 of \"Set Line Cap Shape\" reads \"►\""},
     [](const Saved& s) { EXPECT_EQ(ArtAt(s.after, u"Lines", {3})->Name(), u"<12,12>"); }},
    {"CapLengthBeyondTheRangeIsHeldTo20", "engrave.json", "select-anchors Lines/4 tail\n",
     "dialog \"type 5 35, ok\"\nflyout 145\n", "dialog \"read 5, read 6, cancel\"\nflyout 145\n",
     {"control 5 of \"Set Line Cap Shape\" reads \"20\"", "control 6 of \"Set Line Cap Shape\" reads \"◗\"",
      "alert: The value must lie between 0 and 20: the nearest, 20, was put in."},
     [](const Saved& s) { EXPECT_EQ(ArtAt(s.after, u"Lines", {4})->Name(), u"(,20)"); }},

    // 10 Times Thicker (143) and Reverse Line (147) on the selected lines.
    {"TenTimesThickerWidensTheSelectedLines", "engrave.json", ASSIGN "select Lines/3 Lines/4\n", "flyout 143\n", "",
     {},
     [](const Saved& s) {
         EXPECT_DOUBLE_EQ(ArtAt(s.after, u"Lines", {3})->Path()->style.strokeWidth, 2.0);
         EXPECT_DOUBLE_EQ(ArtAt(s.after, u"Lines", {4})->Path()->style.strokeWidth, 2.0);
         EXPECT_DOUBLE_EQ(ArtAt(s.after, u"Lines", {5})->Path()->style.strokeWidth, 0.2);
     },
     Preview::kChanges},
    {"ReverseLineTurnsTheSelectedLine", "engrave.json", "select Lines/3\n", "flyout 147\n", "", {},
     [](const Saved& s) {
         const auto& was = ArtAt(s.before, u"Lines", {3})->Path()->anchors;
         const auto& is = ArtAt(s.after, u"Lines", {3})->Path()->anchors;
         ASSERT_EQ(is.size(), was.size());
         for (size_t i = 0; i < is.size(); ++i) {
             const host::Anchor& other = was[was.size() - 1 - i];
             EXPECT_EQ(is[i].point.x, other.point.x) << i;
             EXPECT_EQ(is[i].in.x, other.out.x) << i;
         }
     }},

    // Crop (113, 114, 115).
    {"CropReleaseGivesTheShapeAndLinesBack", "crop.json", CROPPED, "flyout 114\n", "", {},
     [](const Saved& s) {
         EXPECT_EQ(ChildrenOf(LayerTitled(s.after, u"Shape")->Group()).size(), 103u) << "the circle and two lines";
         EXPECT_EQ(ArtAt(s.after, u"Shape", {0})->Name(), u"M");
         for (const host::Art* a : ChildrenOf(LayerTitled(s.after, u"Shape")->Group())) EXPECT_TRUE(a->Path());
     }},
    // The foremost selected art must be the cutting shape: with a line of the
    // crop art selected, the crop art itself comes first. Nothing is cropped,
    // and the user is told why.
    {"CropNewWithALineInsideACropInFrontSaysSoAndChangesNothing", "crop.json",
     CROPPED "select Shape/0/edit/1 Shape/1\n", "flyout 113\n", "",
     {"alert: Nothing was cropped: the foremost selected art must be the cutting shape, a path or compound path, "
      "not live art or art in it."},
     nullptr},
    {"CropExpandKeepsTheCutLines", "crop.json", CROPPED, "flyout 115\n", "", {},
     [](const Saved& s) {
         const host::Art* group = ArtAt(s.after, u"Shape", {0});
         ASSERT_TRUE(group);
         EXPECT_EQ(group->Type(), host::ArtType::group);
         EXPECT_EQ(ChildrenOf(*group).size(), 2u);
         EXPECT_EQ(ChildrenText(group), ResultOf(s.before, u"Shape", {0}));
     }},

    // Crop With Image (117, 118): edit 4, Preview, OK and Cancel.
    {"ImageCropPreviewThenOkKeepsTheLastValueAndOffersIt", "crop.json", ASSIGN "select Hatch/40 Hatch/41\n",
     "dialog \"type 4 20, preview, type 4 60, preview, ok\"\nflyout 117\n",
     "select Hatch/40\ndialog \"read 4, cancel\"\nflyout 118\n", {"control 4 of \"Crop With Image\" reads \"60%\""},
     [](const Saved& s) {
         EXPECT_EQ(ThresholdOf(PluginAt(s.after, u"Hatch", {40})), 60);
         EXPECT_FALSE(ChildrenOf(*PluginAt(s.after, u"Hatch", {40}).resultGroup).empty());
         EXPECT_EQ(ResultOf(s.after, u"Hatch", {40}), ResultOf(*s.sameAs, u"Hatch", {40}));
     },
     Preview::kChanges, "dialog \"type 4 60, ok\"\nflyout 117\n"},
    {"ImageCropThresholdBeyondTheRangeIsHeldTo99", "crop.json", ASSIGN "select Hatch/40 Hatch/41\n",
     "dialog \"type 4 150, ok\"\nflyout 117\n", "select Hatch/40\ndialog \"read 4, cancel\"\nflyout 118\n",
     {"control 4 of \"Crop With Image\" reads \"99%\"",
      "alert: The value must lie between 1% and 99%: the nearest, 99%, was put in."},
     [](const Saved& s) { EXPECT_EQ(ThresholdOf(PluginAt(s.after, u"Hatch", {40})), 99); }},
    // With the engraving preview shown: the art and the preview's pixels are
    // as before (the preview raster, written again after the undo, has a new
    // stamp).
    {"ImageCropParametersPreviewThenCancelLeavesThePreview", "crop.json",
     ASSIGN "select Hatch/40 Hatch/41\ndialog \"ok\"\nflyout 117\nselect Hatch/40\nflyout 138\n",
     "dialog \"type 4 60, preview, cancel\"\nflyout 118\n", "", {"dialog \"Crop With Image\" ended with 2"},
     [](const Saved& s) { EXPECT_EQ(DocumentText(s.after), DocumentText(s.before)); }},

    // Stream Lines (126, 127): every value, "Long Lines" included, is stored
    // and shown again.
    {"StreamLinesEveryValueIsStoredAndShownAgain", "crop.json", "select Hatch/3 Hatch/4\n",
     "dialog \"type 4 3, type 6 20, type 8 15, type 10 12, click 11, preview, ok\"\nflyout 126\n",
     "select Hatch/3\ndialog \"read 4, read 6, read 8, read 10, read 11, cancel\"\nflyout 127\n",
     {"control 4 of \"Stream Lines\" reads \"3 pt\"", "control 6 of \"Stream Lines\" reads \"20°\"",
      "control 8 of \"Stream Lines\" reads \"15°\"", "control 10 of \"Stream Lines\" reads \"12 pt\"",
      "control 11 of \"Stream Lines\" reads \"Long Lines\" (not checked)"},
     [](const Saved& s) {
         const StreamlineParams p = ParamsOf(PluginAt(s.after, u"Hatch", {3}));
         EXPECT_EQ(p.interval, 3);
         EXPECT_EQ(p.rotation, 20);
         EXPECT_EQ(p.amplitude, 15);
         EXPECT_EQ(p.waveLength, 12);
         EXPECT_EQ(p.longLines, 0);
     }},
    {"StreamLinesValuesBeyondTheirRangesAreHeldToThem", "streamlines.json", STREAMLINES,
     "dialog \"type 4 50, type 6 200, type 8 -100, type 10 0, ok\"\nflyout 127\n",
     "dialog \"read 4, read 6, read 8, read 10, read 11, cancel\"\nflyout 127\n",
     {"control 4 of \"Stream Lines\" reads \"10 pt\"", "control 6 of \"Stream Lines\" reads \"90°\"",
      "control 8 of \"Stream Lines\" reads \"-40°\"", "control 10 of \"Stream Lines\" reads \"1 pt\"",
      "control 11 of \"Stream Lines\" reads \"Long Lines\" (checked)",
      "alert: The value must lie between 0.13 pt and 10 pt: the nearest, 10 pt, was put in.",
      "alert: The value must lie between -90° and 90°: the nearest, 90°, was put in.",
      "alert: The value must lie between -40° and 40°: the nearest, -40°, was put in.",
      "alert: The value must lie between 1 pt and 30 pt: the nearest, 1 pt, was put in."},
     [](const Saved& s) {
         const StreamlineParams p = ParamsOf(PluginAt(s.after, u"Streamlines", {0}));
         EXPECT_EQ(p.interval, 10);
         EXPECT_EQ(p.rotation, 90);
         EXPECT_EQ(p.amplitude, -40);
         EXPECT_EQ(p.waveLength, 1);
     }},
    // Guides selected inside stream line art: the new art would be made in
    // its edit group, which the next update dissolves with the guides in it.
    // Nothing is made, and the user is told why.
    {"StreamLinesFromGuidesInsideStreamLineArtSaysSoAndChangesNothing", "streamlines.json",
     STREAMLINES "select Streamlines/0/edit/0 Streamlines/0/edit/1\n", "flyout 126\n", "",
     {NO_NEW_ART_INSIDE_LIVE_ART}, nullptr},
    {"StreamLinesRotationTurnsTheLines", "streamlines.json", STREAMLINES, "dialog \"type 6 20, ok\"\nflyout 127\n",
     "", {},
     [](const Saved& s) {
         EXPECT_EQ(ParamsOf(PluginAt(s.after, u"Streamlines", {0})).rotation, 20);
         EXPECT_NE(ResultOf(s.after, u"Streamlines", {0}), ResultOf(s.before, u"Streamlines", {0}));
     },
     Preview::kChanges},
    {"StreamLinesAmplitudeShakesTheLines", "streamlines.json", STREAMLINES, "dialog \"type 8 20, ok\"\nflyout 127\n",
     "", {},
     [](const Saved& s) {
         EXPECT_EQ(ParamsOf(PluginAt(s.after, u"Streamlines", {0})).amplitude, 20);
         EXPECT_NE(ResultOf(s.after, u"Streamlines", {0}), ResultOf(s.before, u"Streamlines", {0}));
     }},
    {"StreamLinesWaveLengthChangesTheShaking", "streamlines.json",
     STREAMLINES "dialog \"type 8 20, ok\"\nflyout 127\n", "dialog \"type 10 5, ok\"\nflyout 127\n", "", {},
     [](const Saved& s) {
         EXPECT_EQ(ParamsOf(PluginAt(s.after, u"Streamlines", {0})).waveLength, 5);
         EXPECT_NE(ResultOf(s.after, u"Streamlines", {0}), ResultOf(s.before, u"Streamlines", {0}));
     }},
    {"StreamLinesIntervalSpacesTheLines", "streamlines.json", STREAMLINES, "dialog \"type 4 3, ok\"\nflyout 127\n",
     "", {},
     [](const Saved& s) {
         EXPECT_EQ(ParamsOf(PluginAt(s.after, u"Streamlines", {0})).interval, 3);
         EXPECT_LT(ChildrenOf(*PluginAt(s.after, u"Streamlines", {0}).resultGroup).size(),
                   ChildrenOf(*PluginAt(s.before, u"Streamlines", {0}).resultGroup).size());
     }},
    // "Long Lines" is stored and shown, and draws the same lines.
    {"StreamLinesLongLinesIsStoredAndShownAndKeepsTheLines", "streamlines.json", STREAMLINES,
     "dialog \"click 11, ok\"\nflyout 127\n", "dialog \"read 11, cancel\"\nflyout 127\n",
     {"control 11 of \"Stream Lines\" reads \"Long Lines\" (not checked)"},
     [](const Saved& s) {
         EXPECT_EQ(ParamsOf(PluginAt(s.after, u"Streamlines", {0})).longLines, 0);
         EXPECT_EQ(ResultOf(s.after, u"Streamlines", {0}), ResultOf(s.before, u"Streamlines", {0}));
     }},

    // Scale (130): 30 to 300 %.
    {"StreamLinesScaleBeyondTheRangeIsHeldTo300", "streamlines.json", STREAMLINES,
     "dialog \"type 4 1000, focus 1, read 4, ok\"\nflyout 130\n", "",
     {"control 4 of \"Scale Stream Lines\" reads \"300%\"",
      "alert: The value must lie between 30% and 300%: the nearest, 300%, was put in."},
     [](const Saved& s) {
         EXPECT_DOUBLE_EQ(ParamsOf(PluginAt(s.after, u"Streamlines", {0})).interval, 6);
         const host::Art* guide = ChildrenOf(*PluginAt(s.after, u"Streamlines", {0}).editGroup).at(0);
         EXPECT_NEAR(guide->Path()->style.strokeWidth, 0.6, 1e-12);
     }},

    // Stipple > New (134) on a raster: nothing to act on.
    {"StippleNewOnTheImageDoesNothing", "stipple.json", "select Original/0\n", "flyout-command 134\n", "", {},
     nullptr},
    // Art drawn from the image made before there is an original image: made,
    // and the user is told it shows nothing of the image yet.
    {"StippleNewWithoutAnOriginalSaysSo", "stipple.json", "select Stipple/0\n", "flyout-command 134\n", "",
     {"alert: There is no original image yet"},
     [](const Saved& s) {
         const host::Art* art = ArtAt(s.after, u"Stipple", {0});
         EXPECT_TRUE(art && art->Plugin()) << "no stipple art made";
     }},
    // A path inside stream line art or stipple art: the new stipple art would
    // be made in its edit group, where the next update dissolves it with the
    // path (a guide lost, the lines gone) or takes it for a source it cannot
    // read (stale dots). Nothing is made, and the user is told why.
    {"StippleNewFromAGuideInsideStreamLineArtSaysSoAndChangesNothing", "streamlines.json",
     STREAMLINES "select Streamlines/0/edit/0\n", "flyout-command 134\n", "", {NO_NEW_ART_INSIDE_LIVE_ART},
     nullptr},
    {"StippleNewFromTheSourceInsideStippleArtSaysSoAndChangesNothing", "stipple.json",
     ASSIGN "select Stipple/0\nflyout-command 134\nselect Stipple/0/edit/0\n", "flyout-command 134\n", "",
     {NO_NEW_ART_INSIDE_LIVE_ART}, nullptr},
    {"CropWithImageNewWithoutAnOriginalSaysSo", "crop.json", "select Hatch\n",
     "dialog \"type 4 45, ok\"\nflyout 117\n", "",
     {"alert: There is no original image yet", "dialog \"Crop With Image\" ended with 1"},
     [](const Saved& s) {
         const host::Art* art = ArtAt(s.after, u"Hatch", {0});
         EXPECT_TRUE(art && art->Plugin()) << "no crop art made";
     }},

    // Spline Blend > New (107) and its "change steps" dialog.
    {"SplineBlendNewOnPlainPathsIsRefusedAndSaid", "engrave.json", "select Lines/3 Lines/4\n",
     "dialog \"type 4 7, ok\"\nflyout-command 107\n", "",
     {"alert: The two selected paths are no cross-curves of a spline blend",
      "1 queued dialog block(s) were not taken by any dialog"},
     nullptr},
    {"SplineBlendStepsBelowTheRangeAreHeldToOne", "spiro-blend.json", CROSS_CURVES,
     "dialog \"read 4, type 4 0, focus 1, read 4, ok\"\nflyout-command 107\n", "",
     {"control 4 of \"Blend\" reads \"10\"", "control 4 of \"Blend\" reads \"1\"", "dialog \"Blend\" ended with 1",
      "alert: The value must lie between 1 and 400: the nearest, 1, was put in."},
     [](const Saved& s) {
         const host::Art* blend = nullptr;
         for (const host::Art* a : ChildrenOf(*ArtAt(s.after, u"Blend", {0})))
             if (a->Plugin()) blend = a;
         ASSERT_TRUE(blend);
         float steps = 0;
         ASSERT_EQ(blend->Plugin()->data.size(), sizeof steps);
         std::memcpy(&steps, blend->Plugin()->data.data(), sizeof steps);
         EXPECT_EQ(steps, 1.0f);
         EXPECT_EQ(ChildrenOf(*blend->Plugin()->resultGroup).size(), 2u) << "one step: two curves";
     }},

    // Dash > Expand (123): the line becomes a plain group of its pieces.
    {"DashExpandKeepsThePieces", "dash.json", ASSIGN "layer Lines\npanel-type 14 50\nselect Lines/3\n",
     "flyout 123\n", "", {},
     [](const Saved& s) {
         const host::Art* group = ArtAt(s.after, u"Lines", {3});
         ASSERT_TRUE(group);
         EXPECT_EQ(group->Type(), host::ArtType::group);
         EXPECT_GT(ChildrenOf(*group).size(), 10u);
         EXPECT_EQ(ChildrenText(group), ResultOf(s.before, u"Lines", {3}));
     }},
};

class CommandDialogs : public PreviewScriptTest, public ::testing::WithParamInterface<CommandRow> {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        for (const char* name :
             {"engrave.json", "crop.json", "dash.json", "stipple.json", "streamlines.json", "spiro-blend.json"})
            fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / name, folder_ / name);
    }

    static std::unique_ptr<host::Document> Load(const std::string& name) {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / name).string(), &error);
        EXPECT_TRUE(document) << name << ": " << error;
        return document;
    }
};

TEST_P(CommandDialogs, TakeEffectAndAreShownAgain) {
    const CommandRow& row = GetParam();
    const std::string n = row.name;
    const bool preview = row.preview == Preview::kChanges;
    const std::string prepared = std::string("open ") + row.document + "\nstart\n" + row.setUp +
                                 (preview ? "flyout 138\npreview " + n + "-before.png\n" : "") + "save " + n +
                                 "-before.json\n";
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          prepared + row.command + "save " + n + "-after.json\n" +
                              (preview ? "preview " + n + "-after.png\nflyout 138\nflyout 138\npreview " + n +
                                             "-afresh.png\n"
                                       : "") +
                              row.reopen + "shutdown\n",
                          &output))
        << output;
    const char* const untaken = "were not taken by any dialog";
    bool untakenSaid = false;
    for (const char* line : row.said) {
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
        untakenSaid |= std::string(line).find(untaken) != std::string::npos;
    }
    if (!untakenSaid) {
        EXPECT_EQ(output.find(untaken), std::string::npos) << "a dialog did not open\n" << output;
    }
    // A value typed within the range is taken without a word.
    if (std::none_of(row.said.begin(), row.said.end(), [](const char* line) { return std::strstr(line, "alert: "); })) {
        EXPECT_EQ(output.find("alert: The value must lie"), std::string::npos) << output;
    }

    const std::string before = ReadWholeFile(folder_ / (n + "-before.json"));
    const std::string after = ReadWholeFile(folder_ / (n + "-after.json"));
    ASSERT_FALSE(before.empty());
    if (!row.check) {
        EXPECT_TRUE(after == before) << "the saved document changed";
        return;
    }

    std::unique_ptr<host::Document> sameAs;
    if (row.sameAs) {
        ASSERT_TRUE(RunScript(n + "-same", prepared + row.sameAs + "save " + n + "-same.json\nshutdown\n", &output))
            << output;
        sameAs = Load(n + "-same.json");
        ASSERT_TRUE(sameAs);
    }
    const auto was = Load(n + "-before.json"), is = Load(n + "-after.json");
    ASSERT_TRUE(was && is);
    row.check(Saved{*was, *is, sameAs.get()});
    if (preview) {
        const GrayImage shown = ReadPreview(n + "-before"), changed = ReadPreview(n + "-after");
        const GrayImage afresh = ReadPreview(n + "-afresh");
        ASSERT_GT(shown.width, 100);
        EXPECT_NE(changed.pixels, shown.pixels) << "the shown preview did not change";
        ASSERT_EQ(changed.width, afresh.width) << "the grid is not the one Show Engrave off and on fits";
        ASSERT_EQ(changed.height, afresh.height);
        EXPECT_EQ(changed.pixels, afresh.pixels) << "Show Engrave off and on: " << changed.Distance(afresh);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandDialogs, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CommandRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace host_tests

// The test program is compiled in batches: the set-ups end with this file.
#undef ASSIGN
#undef STREAMLINES
#undef CROPPED
#undef NO_NEW_ART_INSIDE_LIVE_ART
#undef CROSS_CURVES
