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

#include "host/io/document_file.h"
#include "host/io/png_codec.h"
#include "host/model/document.h"
#include "host_program.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Gray {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    double Mean() const {
        double sum = 0;
        for (uint8_t p : pixels) sum += p;
        return pixels.empty() ? -1 : sum / static_cast<double>(pixels.size());
    }
};

Gray ReadPng(const fs::path& path) {
    const std::string text = ReadText(path);
    const std::vector<uint8_t> png(text.begin(), text.end());
    Gray gray;
    if (png.size() < 24) return gray;
    auto be32 = [&](size_t at) {
        return static_cast<int32_t>(uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 |
                                    uint32_t{png[at + 2]} << 8 | png[at + 3]);
    };
    gray.width = be32(16);
    gray.height = be32(20);
    std::string error;
    EXPECT_TRUE(host::DecodeGrayPng(png, gray.width, gray.height, &gray.pixels, &error)) << error;
    return gray;
}

// A scratch folder holding a copy of the bundled examples.
class FusingScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "velmar-fusing-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::copy(fs::path(VELMAR_SOURCE_DIR) / "examples", folder_ / "examples", fs::copy_options::recursive);
        fs::create_directories(folder_ / "out");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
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
    const Gray plain = ReadPng(folder_ / "out" / "plain.png");
    const Gray fused = ReadPng(folder_ / "out" / "fused.png");
    ASSERT_GT(plain.width, 100);
    ASSERT_EQ(fused.width, plain.width);
    ASSERT_EQ(fused.height, plain.height);
    EXPECT_LT(plain.Mean(), 240) << "the lines darken the plain preview";
    EXPECT_EQ(fused.pixels, plain.pixels) << "plain mean " << plain.Mean() << ", fused mean " << fused.Mean();
}

// The sum over all pixels of the absolute differences of two previews of one size.
long Distance(const Gray& a, const Gray& b) {
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    long sum = 0;
    for (size_t k = 0; k < std::min(a.pixels.size(), b.pixels.size()); ++k)
        sum += std::abs(static_cast<int>(a.pixels[k]) - static_cast<int>(b.pixels[k]));
    return sum;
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
        const Gray before = ReadPng(folder_ / "out" / "before.png");
        const Gray after = ReadPng(folder_ / "out" / "after.png");
        const Gray afresh = ReadPng(folder_ / "out" / "afresh.png");
        ASSERT_GT(before.width, 100);
        const long change = Distance(before, afresh);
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
        const Gray hidden = ReadPng(folder_ / "out" / "hidden.png");
        const Gray without = ReadPng(folder_ / "out" / "without.png");
        ASSERT_GT(hidden.width, 100);
        EXPECT_EQ(Distance(hidden, without), 0);
    }
}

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
            for (const char* key : {"leftBlend0", "leftBlend1", "rightBlend0", "rightBlend1"})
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
    const Gray fused = ReadPng(folder_ / "out" / "fusing-preview.png");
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
    const Gray unfused = ReadPng(folder_ / "out" / "unfused.png");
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
    const Gray withLinks = ReadPng(folder_ / "out" / "linked.png");
    const Gray wrongSize = ReadPng(folder_ / "out" / "damaged.png");
    const Gray noLinks = ReadPng(folder_ / "out" / "without.png");
    ASSERT_GT(noLinks.width, 100);
    EXPECT_GT(Distance(withLinks, noLinks), 1000) << "the links change the preview";
    EXPECT_EQ(Distance(wrongSize, noLinks), 0);
}

}  // namespace
