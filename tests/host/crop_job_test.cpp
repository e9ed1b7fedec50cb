// Crop and crop with image driven through the command-line host on the bundled
// sphere (examples/crop.json): sessions over the example and over copies of it
// that a user could have drawn or that a damaged file holds, compared by their
// previews, their line art and the saved documents.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace crop_job_tests {
namespace {

using host_tests::ReadAll;
using host_tests::SortedLines;

using host_tests::HostCommand;

namespace fs = std::filesystem;

std::vector<host::Art*> ChildrenOf(const host::Art& art) {
    std::vector<host::Art*> children;
    for (host::Art* a = art.FirstChild(); a; a = a->Next()) children.push_back(a);
    return children;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

host::Layer& LayerTitled(const host::Document& document, const std::u16string& title) {
    host::Layer* layer = document.FindLayerTitled(title);
    EXPECT_NE(layer, nullptr);
    return *layer;
}

class CropJob : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = host_tests::MakeScratchFolder("velmar-crop-job");
        ASSERT_FALSE(folder_.empty());
        fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "crop.json", folder_ / "crop.json");
    }
    static void TearDownTestSuite() {
        host_tests::RemoveScratchFolder(folder_);
    }

    // The example changed by `edit`, saved under the name.
    static void WriteVariant(const std::string& name, const std::function<void(host::Document&)>& edit,
                             const std::string& from = "crop.json") {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / from).string(), &error);
        ASSERT_TRUE(document) << error;
        edit(*document);
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / name).string(), &error)) << error;
    }
    // Runs the actions on the document after the original image was assigned
    // and the line interval set to 2 points, and shows the preview; writes
    // OUT.png, OUT.svg and OUT.json. A document whose original image is
    // assigned already (saved by a session, with its preview shown) starts at
    // once.
    static void Session(const std::string& document, const std::string& actions, const std::string& out,
                        bool assign = true) {
        const std::string setUp =
            assign ? "; start; select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; flyout 102; " : "; start; ";
        const std::string script = "open " + document + setUp + actions + (assign ? "; flyout 138" : "") + "; preview " + out +
                                   ".png; svg " + out + ".svg; save " + out + ".json; shutdown";
        const std::string command = "cd '" + folder_.string() + "' && " +
                                    HostCommand("-c \"" + script + "\" > " + out + ".log 2>&1");
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(folder_ / (out + ".log"));
    }
    static std::unique_ptr<host::Document> Saved(const std::string& out) {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / (out + ".json")).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }

    static inline fs::path folder_;
};

// Ten of the hatching's lines gathered into one compound path where they were.
void GatherIntoCompound(host::Document& document, host::Art& container, int first, int count) {
    const std::vector<host::Art*> lines = ChildrenOf(container);
    ASSERT_GE(lines.size(), static_cast<size_t>(first + count));
    host::Art* compound = nullptr;
    ASSERT_EQ(document.NewArt(host::ArtType::compoundPath, kHostPlaceAbove, *lines[static_cast<size_t>(first)],
                              &compound),
              kHostOK);
    for (int i = first; i < first + count; ++i)
        ASSERT_EQ(document.MoveArt(*lines[static_cast<size_t>(i)], kHostPlaceInsideLast, *compound), kHostOK);
}

// New names the shape "M"; Release gives it back the name it had, its own or
// the host's default, kept across saving and reopening; a shape named "X"
// stays one.
TEST_F(CropJob, ReleaseGivesTheShapeTheNameItHadBeforeNew) {
    struct Case {
        const char* file;
        std::optional<std::u16string> name;
    };
    const Case cases[] = {{"named-shape.json", u"Window"}, {"default-shape.json", std::nullopt},
                          {"outside-shape.json", u"X"}};
    for (const Case& c : cases) {
        WriteVariant(c.file, [&](host::Document& d) { LayerTitled(d, u"Shape").Group().FirstChild()->SetNameRaw(c.name); });
        const std::string made = std::string(c.file) + "-made";
        Session(c.file, "select Shape; flyout 113", made);
        Session(made + ".json", "select Shape/0; flyout 114", made + "-released", false);
        auto cropped = Saved(made);
        auto released = Saved(made + "-released");
        ASSERT_TRUE(cropped && released);
        const host::Art* art = LayerTitled(*cropped, u"Shape").Group().FirstChild();
        ASSERT_TRUE(art && art->Plugin()) << c.file;
        EXPECT_EQ(art->Plugin()->editGroup->FirstChild()->Name(), c.name == u"X" ? u"X" : u"M") << c.file;
        const host::Art* shape = LayerTitled(*released, u"Shape").Group().FirstChild();
        ASSERT_TRUE(shape && shape->Path()) << c.file;
        EXPECT_EQ(shape->HasCustomName(), c.name.has_value()) << c.file;
        if (c.name) {
            EXPECT_EQ(shape->Name(), *c.name) << c.file;
        }
        EXPECT_EQ(shape->Dict().Size(), 0u) << c.file << ": nothing of the name is left behind";
    }
}

// Cut by a shape or by the image's darkness, a compound path goes into the crop
// art whole and its lines come out as the same lines would on their own; so
// do they from a crop-with-image art that holds a compound path already.
TEST_F(CropJob, ACompoundPathIsCutAsItsLinesWouldBeOnTheirOwn) {
    WriteVariant("compound.json", [](host::Document& document) {
        GatherIntoCompound(document, LayerTitled(document, u"Hatch").Group(), 30, 10);
    });
    WriteVariant("stored.json", [](host::Document& document) {
        host::Art& hatch = LayerTitled(document, u"Hatch").Group();
        host::Art* art = nullptr;
        ASSERT_EQ(document.NewArt(host::ArtType::plugin, kHostPlaceInsideFirst, hatch, &art), kHostOK);
        ASSERT_EQ(document.AttachPluginGroup(*art, nullptr, "Ostrand Image Clip"), kHostOK);
        const double threshold = 45;
        ASSERT_EQ(document.SetPluginDataSize(*art, sizeof threshold), kHostOK);
        ASSERT_EQ(document.WritePluginData(*art, 0, &threshold, sizeof threshold), kHostOK);
        while (art->Next()) ASSERT_EQ(document.MoveArt(*art->Next(), kHostPlaceInsideLast, *art->Plugin()->editGroup), kHostOK);
        GatherIntoCompound(document, *art->Plugin()->editGroup, 30, 10);
    });
    struct Case {
        const char* name;
        const char* document;
        const char* actions;
        const char* sameAs;     // the actions on the example that give the same lines
        const char* cropLayer;  // where the new crop art stands, empty: none is made
    };
    const char* const imageCrop = "select Hatch; dialog \\\"type 4 45, ok\\\"; flyout 117";
    const char* const shapeCrop = "select Shape/0 Hatch; flyout 113";
    const Case cases[] = {
        {"crop with image", "compound.json", imageCrop, imageCrop, "Hatch"},
        {"crop by the circle", "compound.json", shapeCrop, shapeCrop, "Shape"},
        {"stored crop with image, its parameters confirmed", "stored.json",
         "select Hatch/0; dialog \\\"ok\\\"; flyout 118", imageCrop, ""},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lines = "lines-" + std::to_string(run), compound = "compound-" + std::to_string(run);
        ++run;
        Session("crop.json", c.sameAs, lines);
        Session(c.document, c.actions, compound);
        EXPECT_TRUE(ReadAll(folder_ / (compound + ".png")) == ReadAll(folder_ / (lines + ".png")))
            << "the preview shows every line";
        const std::vector<std::string> drawn = SortedLines(folder_ / (compound + ".svg"));
        const std::vector<std::string> expected = SortedLines(folder_ / (lines + ".svg"));
        EXPECT_TRUE(drawn == expected) << drawn.size() << " lines of line art, " << expected.size() << " expected";
        if (!*c.cropLayer) continue;

        const auto saved = Saved(compound);
        ASSERT_TRUE(saved);
        EXPECT_LE(ChildrenOf(LayerTitled(*saved, u"Hatch").Group()).size(), 1u)
            << "no emptied compound path is left behind";
        const host::Art* art = ChildrenOf(LayerTitled(*saved, Wide(c.cropLayer)).Group())[0];
        ASSERT_TRUE(art->Plugin());
        int compounds = 0;
        for (const host::Art* member : ChildrenOf(*art->Plugin()->editGroup)) {
            if (member->Type() != host::ArtType::compoundPath) continue;
            ++compounds;
            EXPECT_EQ(ChildrenOf(*member).size(), 10u);
        }
        EXPECT_EQ(compounds, 1);
    }
}

// A crop-with-image art whose stored threshold lies beyond the 1 to 99 % its
// dialog accepts (a damaged file) cuts as at the bound the dialog shows: not
// every line whole at 0 or below, over white paper too.
TEST_F(CropJob, AStoredThresholdBeyondTheDialogsRangeCutsAtItsBound) {
    Session("crop.json", "select Hatch; dialog \\\"type 4 45, ok\\\"; flyout 117", "made");
    struct Case {
        double stored;
        int shown;  // what the dialog shows and New is given for the same lines
    };
    const Case cases[] = {{-50, 1}, {0, 1}, {500, 99}, {1e308, 99}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string variant = "stored-" + std::to_string(run) + ".json";
        const std::string expected = "bound-" + std::to_string(run), drawn = "damaged-" + std::to_string(run);
        ++run;
        WriteVariant(
            variant,
            [&](host::Document& document) {
                host::Art* art = LayerTitled(document, u"Hatch").Group().FirstChild();
                ASSERT_TRUE(art && art->Plugin());
                ASSERT_EQ(document.WritePluginData(*art, 0, &c.stored, sizeof c.stored), kHostOK);
                art->Plugin()->dirty = true;
            },
            "made.json");
        Session(variant, "", drawn, false);
        Session("crop.json", "select Hatch; dialog \\\"type 4 " + std::to_string(c.shown) + ", ok\\\"; flyout 117",
                expected);
        EXPECT_TRUE(ReadAll(folder_ / (drawn + ".png")) == ReadAll(folder_ / (expected + ".png")));
        const std::vector<std::string> lines = SortedLines(folder_ / (drawn + ".svg"));
        const std::vector<std::string> bound = SortedLines(folder_ / (expected + ".svg"));
        EXPECT_TRUE(lines == bound) << lines.size() << " lines of line art, " << bound.size() << " expected";
    }
}

// The shortest piece crop with image keeps is twice the line interval: a new
// interval cuts the art's lines again at once, as a crop made at that interval.
TEST_F(CropJob, CropWithImageFollowsTheLineInterval) {
    const std::string crop = "select Hatch; dialog \\\"type 4 45, ok\\\"; flyout 117";
    const std::string interval = "dialog \\\"type 4 10, ok\\\"; flyout 102";
    Session("crop.json", crop, "at-two");
    Session("crop.json", crop + "; " + interval, "changed-after");
    Session("crop.json", interval + "; " + crop, "made-after");
    const std::vector<std::string> atTwo = SortedLines(folder_ / "at-two.svg");
    const std::vector<std::string> changed = SortedLines(folder_ / "changed-after.svg");
    const std::vector<std::string> made = SortedLines(folder_ / "made-after.svg");
    ASSERT_FALSE(made == atTwo) << "the wider interval drops short pieces";
    EXPECT_TRUE(changed == made) << changed.size() << " lines of line art, " << made.size() << " expected";
    EXPECT_TRUE(ReadAll(folder_ / "changed-after.png") == ReadAll(folder_ / "made-after.png"));
}

// A hatching line some million points long or longer (a damaged file, or more
// than any canvas holds) is copied whole by crop with image, as while no
// original image is loaded, instead of being sampled every 0.2 points for
// minutes, its pieces placed by a parameter too coarse for its length.
TEST_F(CropJob, ALineTooLongToSampleIsKeptWholeByCropWithImage) {
    const char* const imageCrop = "select Hatch; dialog \\\"type 4 45, ok\\\"; flyout 117";
    Session("crop.json", imageCrop, "hatch");
    const auto hatch = Saved("hatch");
    ASSERT_TRUE(hatch);
    const size_t pieces = ChildrenOf(*ChildrenOf(LayerTitled(*hatch, u"Hatch").Group())[0]->Plugin()->resultGroup).size();
    int run = 0;
    for (const double halfLength : {500000.0, 1e9}) {
        SCOPED_TRACE(halfLength);
        const std::string variant = "long-" + std::to_string(run) + ".json", out = "long-" + std::to_string(run);
        ++run;
        WriteVariant(variant, [&](host::Document& document) {
            host::Art& layer = LayerTitled(document, u"Hatch").Group();
            host::Art* line = nullptr;
            ASSERT_EQ(document.DuplicateArt(*layer.FirstChild(), kHostPlaceInsideFirst, layer, &line), kHostOK);
            line->Path()->anchors = {host::Anchor{{-halfLength, 3}, {-halfLength, 3}, {-halfLength, 3}, 1},
                                     host::Anchor{{halfLength, 3}, {halfLength, 3}, {halfLength, 3}, 1}};
        });
        Session(variant, imageCrop, out);
        const auto saved = Saved(out);
        ASSERT_TRUE(saved);
        const std::vector<host::Art*> result =
            ChildrenOf(*ChildrenOf(LayerTitled(*saved, u"Hatch").Group())[0]->Plugin()->resultGroup);
        EXPECT_EQ(result.size(), pieces + 1);
        int whole = 0;
        for (const host::Art* piece : result)
            if (piece->Path()->anchors.front().point.x == -halfLength && piece->Path()->anchors.back().point.x == halfLength)
                ++whole;
        EXPECT_EQ(whole, 1);
    }
}

}  // namespace
}  // namespace crop_job_tests
