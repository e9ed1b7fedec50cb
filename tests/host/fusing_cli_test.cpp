// Black/white line fusing driven through the command line: ticking the panel's
// fusing box keeps every line of the layer in the preview.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gray_png_file.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host_tests::GrayImage;

std::string ReadText(const fs::path& path) { return host_tests::ReadWholeFile(path); }

GrayImage ReadPng(const fs::path& path) {
    GrayImage gray;
    std::string error;
    EXPECT_TRUE(host_tests::ReadGrayPng(path, &gray, &error)) << path << ": " << error;
    return gray;
}

// A scratch folder holding a copy of the bundled examples.
class FusingScript : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = host_tests::MakeScratchFolder("velmar-fusing");
        ASSERT_FALSE(folder_.empty());
        fs::copy(fs::path(VELMAR_SOURCE_DIR) / "examples", folder_ / "examples", fs::copy_options::recursive);
        fs::create_directories(folder_ / "out");
    }
    void TearDown() override {
        host_tests::RemoveScratchFolder(folder_);
    }
    // Runs the actions; answers the host's exit status, the log in `log`.
    int Run(const std::string& actions, std::string& log, bool inline_ = true) {
        const std::string arguments = inline_ ? "-c \"" + actions + "\"" : actions;
        const std::string command =
            "cd '" + folder_.string() + "' && " + host_tests::HostCommand(arguments + " > host.log 2>&1");
        const int status = std::system(command.c_str());
        log = ReadText(folder_ / "host.log");
        return status;
    }
    fs::path folder_;
};

// The main job's lines are all black: fusing finds no partners, and the layer
// must look exactly as it does without fusing.
TEST_F(FusingScript, TickingTheFusingBoxKeepsEveryLineOfTheLayer) {
    const std::string start = "open examples/engrave.json; start; select Original/0; flyout 101; ";
    std::string log;
    ASSERT_EQ(Run(start + "flyout 138; preview out/plain.png; shutdown", log), 0) << log;
    ASSERT_EQ(Run(start + "layer Lines; panel-click 23; flyout 138; preview out/fused.png; shutdown", log), 0)
        << log;
    const GrayImage plain = ReadPng(folder_ / "out" / "plain.png");
    const GrayImage fused = ReadPng(folder_ / "out" / "fused.png");
    ASSERT_GT(plain.width, 100);
    ASSERT_EQ(fused.width, plain.width);
    ASSERT_EQ(fused.height, plain.height);
    EXPECT_LT(plain.Mean(0, 0, 1, 1), 240) << "the lines darken the plain preview";
    EXPECT_EQ(fused.pixels, plain.pixels) << "plain mean " << plain.Mean(0, 0, 1, 1) << ", fused mean "
                                          << fused.Mean(0, 0, 1, 1);
}

// The sum over all pixels of the absolute differences of two previews of one size.
int64_t Distance(const GrayImage& a, const GrayImage& b) {
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    return a.Distance(b);
}

// Ticking or clearing the fusing box while the preview shows re-renders the
// layer at once: the preview is then the one Show Engrave makes afresh (but
// for the tone solver's spread at the edge of the changed part), not the one
// from before the click. A layer never fused before is linked first.
TEST_F(FusingScript, TheFusingBoxChangesTheShowingPreviewAtOnce) {
    {
        std::string text = ReadText(folder_ / "examples" / "fusing.json");
        const size_t at = text.find("\"B||W\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 6, "\"note\"");
        std::ofstream(folder_ / "examples" / "never-fused.json", std::ios::binary) << text;
    }
    struct Case {
        const char* name;
        const char* document;
        const char* before;  // actions after Show Engrave, before the previews compared
    } const cases[] = {
        {"cleared", "examples/fusing.json", ""},
        {"ticked again", "examples/fusing.json", "panel-click 23; flyout 138; flyout 138; "},
        {"ticked on a layer never fused", "examples/never-fused.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string actions = std::string("open ") + c.document +
                                    "; start; select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; "
                                    "flyout 102; zoom 4; flyout 138; layer Fused; " +
                                    c.before +
                                    "preview out/before.png; panel-click 23; preview out/after.png; "
                                    "flyout 138; flyout 138; preview out/afresh.png; shutdown";
        std::string log;
        ASSERT_EQ(Run(actions, log), 0) << log;
        const GrayImage before = ReadPng(folder_ / "out" / "before.png");
        const GrayImage after = ReadPng(folder_ / "out" / "after.png");
        const GrayImage afresh = ReadPng(folder_ / "out" / "afresh.png");
        ASSERT_GT(before.width, 100);
        const int64_t change = Distance(before, afresh);
        EXPECT_GT(change, 10000) << "fusing changes the layer's look";
        EXPECT_LT(Distance(after, afresh), change / 10) << "stale: " << Distance(after, before);
    }
}

// The example's fusing layer with the lines of one colour hidden (`hide`) or
// left out: its other lines, one line a row, through the host's file text.
std::string FusedLinesOfOneColour(const std::string& text, const std::string& colour, bool hide) {
    std::istringstream in(text);
    std::string out, line;
    bool fused = false;
    while (std::getline(in, line)) {
        if (line.find("\"title\"") != std::string::npos) fused = line.find("\"Fused\"") != std::string::npos;
        const bool ofColour = fused && line.find("\"components\":[" + colour + "]") != std::string::npos;
        if (ofColour && !hide) continue;
        if (ofColour) line.replace(line.find("{\"type\":\"path\","), 15, "{\"type\":\"path\",\"attributes\":4,");
        out += line + "\n";
    }
    // A line left out may leave a comma before the closing bracket.
    for (size_t at; (at = out.find("},\n   ]")) != std::string::npos;) out.erase(at + 1, 1);
    return out;
}

// Hidden lines of a fusing layer are not drawn, and the lines beside them
// neither stop short of them nor draw a ribbon toward them: the preview is
// that of the layer without them.
TEST_F(FusingScript, HiddenLinesDoNotFuse) {
    const std::string text = ReadText(folder_ / "examples" / "fusing.json");
    for (const char* colour : {"0", "1"}) {
        SCOPED_TRACE(std::string("hidden colour ") + colour);
        std::ofstream(folder_ / "examples" / "hidden.json", std::ios::binary)
            << FusedLinesOfOneColour(text, colour, true);
        std::ofstream(folder_ / "examples" / "without.json", std::ios::binary)
            << FusedLinesOfOneColour(text, colour, false);
        std::string log;
        for (const char* name : {"hidden", "without"}) {
            const std::string actions = std::string("open examples/") + name +
                                        ".json; start; select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; "
                                        "flyout 102; zoom 4; flyout 138; preview out/" +
                                        name + ".png; shutdown";
            ASSERT_EQ(Run(actions, log), 0) << log;
        }
        const GrayImage hidden = ReadPng(folder_ / "out" / "hidden.png");
        const GrayImage without = ReadPng(folder_ / "out" / "without.png");
        ASSERT_GT(hidden.width, 100);
        EXPECT_EQ(Distance(hidden, without), 0);
    }
}

// The dictionary keys of a path's four links.
const char* const kLinkKeys[] = {"leftBlend0", "leftBlend1", "rightBlend0", "rightBlend1"};

// The partner words (bytes 40..47) of every link entry of the paths of the
// document's layer of that title.
std::vector<uint64_t> LinkPartners(const fs::path& file, const std::u16string& title) {
    std::string error;
    const auto document = host::LoadDocumentFile(file.string(), &error);
    EXPECT_TRUE(document) << error;
    std::vector<uint64_t> partners;
    if (!document) return partners;
    for (int i = 0; i < document->LayerCount(); ++i) {
        const host::Layer& layer = *document->LayerAt(i);
        if (layer.title != title) continue;
        for (const host::Art* art = layer.Group().FirstChild(); art; art = art->Next())
            for (const char* key : kLinkKeys)
                if (const auto* bytes = art->Dict().Get<host::Bytes>(key)) {
                    EXPECT_EQ(bytes->size(), 48u);
                    uint64_t word = 0;
                    if (bytes->size() == 48) std::memcpy(&word, bytes->data() + 40, 8);
                    partners.push_back(word);
                }
    }
    std::sort(partners.begin(), partners.end());
    return partners;
}

// The bundled example: its fusing layer's lines are linked, the links change
// the preview where black and white lines run alongside each other and
// nowhere else, and after the saved document is opened again in a new run the
// links are found to name art of the earlier run and are made anew.
TEST_F(FusingScript, TheExampleLinksItsLinesAndKeepsTheLinksAcrossASaveAndReopen) {
    std::string log;
    ASSERT_EQ(Run("examples/fusing.script", log, false), 0) << log;
    const GrayImage fused = ReadPng(folder_ / "out" / "fusing-preview.png");
    const std::vector<uint64_t> first = LinkPartners(folder_ / "out" / "fusing.json", u"Fused");
    // 13 rows: the end of every black and every white line is linked on both
    // sides, but at the outermost rows.
    EXPECT_GE(first.size(), 44u);
    EXPECT_EQ(std::count(first.begin(), first.end(), 0u), 0);

    const std::string start = "open examples/fusing.json; start; select Original/0; flyout 101; "
                              "dialog \\\"type 4 2, ok\\\"; flyout 102; ";
    ASSERT_EQ(Run(start + "layer Fused; panel-click 23; zoom 4; flyout 138; preview out/unfused.png; shutdown", log),
              0)
        << log;
    const GrayImage unfused = ReadPng(folder_ / "out" / "unfused.png");
    ASSERT_EQ(unfused.width, fused.width);
    ASSERT_EQ(unfused.height, fused.height);
    // The stretch the lines share lies between x = -12 and 12 points, the
    // fused rows between y = 46 and 21: the middle fifth of the image's width
    // in its upper quarter.
    auto differing = [&](double x0, double x1, double y0, double y1) {
        int n = 0;
        for (int32_t y = static_cast<int32_t>(y0 * fused.height); y < y1 * fused.height; ++y)
            for (int32_t x = static_cast<int32_t>(x0 * fused.width); x < x1 * fused.width; ++x) {
                const size_t k = static_cast<size_t>(y) * fused.width + x;
                n += fused.pixels[k] != unfused.pixels[k];
            }
        return n;
    };
    // The tone solver spreads a change a little way; far from the fused rows
    // the previews agree but for a few pixels.
    const int middle = differing(0.42, 0.58, 0.05, 0.3);
    EXPECT_GT(middle, 200);
    EXPECT_LT(differing(0.0, 1.0, 0.55, 1.0), middle / 4) << "the shapes and the plain lines do not fuse";

    ASSERT_EQ(Run("open out/fusing.json; start; move Shapes/0 1 0; save out/again.json; shutdown", log), 0) << log;
    const std::vector<uint64_t> again = LinkPartners(folder_ / "out" / "again.json", u"Fused");
    EXPECT_EQ(again.size(), first.size());
    std::vector<uint64_t> common;
    std::set_intersection(first.begin(), first.end(), again.begin(), again.end(), std::back_inserter(common));
    EXPECT_TRUE(common.empty()) << "every partner names a path of the new run";
}

// A line of the fusing layer copied exactly onto itself ties with the original
// for every partner, and of each linked pair one path draws the ribbon where
// the pair lies in the paint order. The preview shown before a save is the
// one made again after the document is opened in a new run, where every art
// has a new handle; so is that of a copy then moved a little, across (a
// quarter of the line interval) or along itself. Both previews are rendered
// afresh (Show Engrave twice), so that only the links and the drawing can
// tell them apart.
TEST_F(FusingScript, ALineCopiedOntoItselfPreviewsAsBeforeAfterASaveAndReopen) {
    const struct {
        const char* name;
        const char* copy;
    } cases[] = {
        {"duplicated in place", "duplicate Fused/5 0 0"},
        {"pasted in front", "layer Fused; copy Fused/5; paste"},
        {"duplicated, then moved across", "duplicate Fused/5 0 0; move Fused/5 0 -0.5"},
        {"duplicated, then moved along", "duplicate Fused/4 0 0; move Fused/4 3 0"},
    };
    const std::string start = "open examples/fusing.json; start; select Original/0; flyout 101; "
                              "dialog \\\"type 4 2, ok\\\"; flyout 102; zoom 4; flyout 138; ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        const std::string afresh = "flyout 138; flyout 138; preview out/";
        ASSERT_EQ(Run(start + c.copy + "; " + afresh + "before.png; save out/copied.json; shutdown", log), 0) << log;
        ASSERT_EQ(Run("open out/copied.json; start; zoom 4; " + afresh + "after.png; shutdown", log), 0) << log;
        const GrayImage before = ReadPng(folder_ / "out" / "before.png");
        const GrayImage after = ReadPng(folder_ / "out" / "after.png");
        ASSERT_GT(before.width, 100);
        ASSERT_EQ(after.pixels.size(), before.pixels.size());
        EXPECT_EQ(before.DifferingPixels(after, 0, before.width), 0);
    }
}


// Rewrites a document file through `change` (the host's document model).
template <class Change>
void RewriteDocument(const fs::path& from, const fs::path& to, Change&& change) {
    std::string error;
    const auto document = host::LoadDocumentFile(from.string(), &error);
    ASSERT_TRUE(document) << error;
    change(*document);
    ASSERT_TRUE(host::SaveDocumentFile(*document, to.string(), &error)) << error;
}

// The pixels of the first raster art of the layer of that title.
std::vector<uint8_t>* RasterPixels(const host::Document& document, const std::u16string& title) {
    const host::Layer* layer = host_tests::LayerTitled(document, title);
    host::RasterData* raster = layer && layer->Group().FirstChild() ? layer->Group().FirstChild()->Raster() : nullptr;
    EXPECT_TRUE(raster) << "no raster in the layer";
    return raster ? &raster->pixels : nullptr;
}

// The first preview after a document is opened shows its fusing layer fused:
// the example's preview, pixel for pixel. The document is the example's saved
// one, with its links (whose partners name art of the run that saved it) or
// with none, never linked; its preview raster blanked, so that only a render
// can show anything, shown (the view's change renders it) or hidden (Show
// Engrave renders it). The plug-in starts over the open document, so no
// document-changed notification comes before that render.
TEST_F(FusingScript, TheFirstPreviewAfterOpeningADocumentShowsItsLinesFused) {
    std::string log;
    ASSERT_EQ(Run("examples/fusing.script", log, false), 0) << log;
    const GrayImage example = ReadPng(folder_ / "out" / "fusing-preview.png");
    ASSERT_GT(example.width, 100);
    for (const bool links : {true, false}) {
        RewriteDocument(folder_ / "out" / "fusing.json", folder_ / (links ? "linked.json" : "never-linked.json"),
                        [&](host::Document& document) {
                            if (std::vector<uint8_t>* pixels = RasterPixels(document, u"[$]"))
                                std::fill(pixels->begin(), pixels->end(), uint8_t{128});
                            if (links) return;
                            const host::Layer* fused = host_tests::LayerTitled(document, u"Fused");
                            ASSERT_TRUE(fused);
                            for (host::Art* art = fused->Group().FirstChild(); art; art = art->Next())
                                for (const char* key : kLinkKeys) art->Dict().Erase(key);
                            fused->Group().Dict().Erase("pathCount");
                            fused->Group().Dict().Erase("timeStamp");
                        });
    }
    struct Case {
        const char* name;
        const char* actions;
    } const cases[] = {
        {"saved with links, preview shown", "open linked.json; start; zoom 4"},
        {"saved with links, preview hidden", "open linked.json; hide-layer [\\$]; start; zoom 4; flyout 138"},
        {"never linked, preview hidden", "open never-linked.json; hide-layer [\\$]; start; zoom 4; flyout 138"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(std::string(c.actions) + "; preview out/first.png; shutdown", log), 0) << log;
        const GrayImage first = ReadPng(folder_ / "out" / "first.png");
        ASSERT_EQ(first.pixels.size(), example.pixels.size());
        EXPECT_EQ(first.DifferingPixels(example, 0, example.width), 0);
    }
}

// Between a fused pair the ribbon covers the band from one line to the other:
// no pixel there shows the original image through. A pixel is bare where the
// preview takes the original's level; the lines' pixels may take it by chance,
// so a bare pixel is one that does so over the example's ramp and over its
// negative alike. The example at zoom 4: 4 pixels a point, the grid's top left
// corner at (-60, 60); the band is the shared stretch, x from -11 to 11, of the
// fused rows between y = 46 and 21, one line every point.
TEST_F(FusingScript, TheRibbonsLeaveNoBarePixelBetweenTheFusedLines) {
    RewriteDocument(folder_ / "examples" / "fusing.json", folder_ / "examples" / "negative.json",
                    [](host::Document& document) {
                        if (std::vector<uint8_t>* pixels = RasterPixels(document, u"Original"))
                            for (uint8_t& p : *pixels) p = static_cast<uint8_t>(255 - p);
                    });
    const std::string start = "; start; select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; flyout 102; zoom 4; ";
    std::vector<GrayImage> fused, bare;
    for (const char* document : {"fusing", "negative"}) {
        std::string log;
        const std::string open = std::string("open examples/") + document + ".json";
        ASSERT_EQ(Run(open + start + "flyout 138; preview out/fused.png; shutdown", log), 0) << log;
        ASSERT_EQ(Run(open + start + "hide-layer Fused; flyout 138; preview out/bare.png; shutdown", log), 0) << log;
        fused.push_back(ReadPng(folder_ / "out" / "fused.png"));
        bare.push_back(ReadPng(folder_ / "out" / "bare.png"));
        ASSERT_EQ(fused.back().width, 480);
        ASSERT_EQ(fused.back().height, 480);
        ASSERT_EQ(bare.back().pixels.size(), fused.back().pixels.size());
    }
    int32_t band = 0, bareInBand = 0;
    for (int32_t y = 4 * (60 - 46) + 1; y < 4 * (60 - 21); ++y) {
        if (y % 4 == 0) continue;  // a line's centre
        for (int32_t x = 4 * (60 - 11); x <= 4 * (60 + 11); ++x) {
            const size_t k = static_cast<size_t>(y) * 480 + x;
            ++band;
            bareInBand += fused[0].pixels[k] == bare[0].pixels[k] && fused[1].pixels[k] == bare[1].pixels[k];
        }
    }
    EXPECT_EQ(band, 75 * 89);
    EXPECT_EQ(bareInBand, 0) << "of " << band << " pixels in the band";
}

// Link entries of the wrong size (empty, short, long) are no links: Show
// Engrave draws the fusing layer as if they were not there, and reading an
// empty one copies nothing (from no bytes at all: the sanitizer stops the
// host on that).
TEST_F(FusingScript, LinkEntriesOfTheWrongSizeAreNoLinks) {
    std::string log;
    ASSERT_EQ(Run("examples/fusing.script", log, false), 0) << log;
    const nlohmann::json linked = nlohmann::json::parse(ReadText(folder_ / "out" / "fusing.json"));
    nlohmann::json damaged = linked, without = linked;
    // 0, 8 and 51 bytes.
    const std::string wrong[] = {"", "AAAAAAAA9D8=", std::string(68, 'A')};
    int entries = 0;
    for (size_t i = 0; i < linked["layers"].size(); ++i) {
        if (linked["layers"][i]["title"] != "Fused") continue;
        for (size_t j = 0; j < linked["layers"][i]["art"].size(); ++j) {
            for (const auto& [key, entry] : linked["layers"][i]["art"][j]["dictionary"].items()) {
                if (key.find("Blend") == std::string::npos) continue;
                damaged["layers"][i]["art"][j]["dictionary"][key]["value"] = wrong[entries++ % 3];
                without["layers"][i]["art"][j]["dictionary"].erase(key);
            }
        }
    }
    ASSERT_GT(entries, 40);
    const std::pair<std::string, const nlohmann::json*> documents[] = {
        {"linked", &linked}, {"damaged", &damaged}, {"without", &without}};
    for (const auto& [name, document] : documents) {
        std::ofstream(folder_ / "out" / (name + ".json"), std::ios::binary) << document->dump();
        ASSERT_EQ(Run("open out/" + name + ".json; start; zoom 4; flyout 138; flyout 138; preview out/" + name +
                          ".png; shutdown",
                      log),
                  0)
            << name << ": " << log;
    }
    const GrayImage withLinks = ReadPng(folder_ / "out" / "linked.png");
    const GrayImage wrongSize = ReadPng(folder_ / "out" / "damaged.png");
    const GrayImage noLinks = ReadPng(folder_ / "out" / "without.png");
    ASSERT_GT(noLinks.width, 100);
    EXPECT_GT(Distance(withLinks, noLinks), 1000) << "the links change the preview";
    EXPECT_EQ(Distance(wrongSize, noLinks), 0);
}

}  // namespace
