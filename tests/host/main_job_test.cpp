// The main job end to end: the command-line host replays examples/engrave.script
// on the bundled example in a fresh folder, and the preview, the line art and
// the saved document it leaves there are read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gray_png_file.h"
#include "host_program.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

const host::Art* FindNamedUnder(const host::Art& art, const std::u16string& name) {
    if (art.Name() == name) return &art;
    for (const host::Art* child = art.FirstChild(); child; child = child->Next())
        if (const host::Art* found = FindNamedUnder(*child, name)) return found;
    return nullptr;
}

// The first art of that name in the layer of that title.
const host::Art* FindInLayer(const host::Document& document, const std::u16string& layerTitle,
                             const std::u16string& name) {
    for (int i = 0; i < document.LayerCount(); ++i) {
        const host::Layer& layer = *document.LayerAt(i);
        if (layer.title != layerTitle) continue;
        for (const host::Art* art = layer.Group().FirstChild(); art; art = art->Next())
            if (const host::Art* found = FindNamedUnder(*art, name)) return found;
    }
    return nullptr;
}

// Runs the script once for the whole suite in a folder holding copies of the
// example document and script.
class MainJob : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = MakeScratchFolder("velmar-main-job");
        ASSERT_FALSE(folder_.empty());
        const fs::path examples = fs::path(VELMAR_SOURCE_DIR) / "examples";
        fs::create_directories(folder_ / "examples");
        fs::create_directories(folder_ / "out");
        fs::copy_file(examples / "engrave.json", folder_ / "examples" / "engrave.json");
        fs::copy_file(examples / "engrave.script", folder_ / "examples" / "engrave.script");
        const std::string command =
            "cd '" + folder_.string() + "' && " + HostCommand("examples/engrave.script > host.log 2>&1");
        status_ = std::system(command.c_str());
        log_ = ReadWholeFile(folder_ / "host.log");
    }
    static void TearDownTestSuite() {
        RemoveScratchFolder(folder_);
    }

    void SetUp() override { ASSERT_EQ(status_, 0) << log_; }

    static fs::path Out(const char* name) { return folder_ / "out" / name; }

    static inline fs::path folder_;
    static inline int status_ = -1;
    static inline std::string log_;
};

TEST_F(MainJob, WritesThePreviewTheLineArtAndTheDocument) {
    for (const char* name : {"engrave-preview.png", "engrave-lines.svg", "engrave.json"})
        EXPECT_TRUE(fs::is_regular_file(Out(name))) << name;
    EXPECT_NE(log_.find("written to out/engrave-preview.png"), std::string::npos) << log_;
    EXPECT_NE(log_.find("written to out/engrave-lines.svg"), std::string::npos) << log_;
}

// The example's original image is a sphere lit from the upper left: its lit
// side is nearly white and its far side nearly black, and the preview keeps
// the image's framing.
TEST_F(MainJob, PreviewFollowsTheOriginalImagesTones) {
    GrayImage preview;
    std::string error;
    ASSERT_TRUE(ReadGrayPng(Out("engrave-preview.png"), &preview, &error)) << error;
    ASSERT_GT(preview.width, 100);
    ASSERT_GT(preview.height, 100);
    const double light = preview.Mean(0.32, 0.24, 0.42, 0.31);
    const double dark = preview.Mean(0.62, 0.51, 0.72, 0.59);
    EXPECT_LT(dark + 40, light) << "dark region " << dark << ", light region " << light;
}

TEST_F(MainJob, LineArtHoldsEveryLine) {
    const std::string svg = ReadWholeFile(Out("engrave-lines.svg"));
    size_t paths = 0;
    for (size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) ++paths;
    EXPECT_EQ(paths, 100u);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

TEST_F(MainJob, SavedDocumentHoldsTheOriginalThePreviewAndTheInterval) {
    std::string error;
    const auto document = host::LoadDocumentFile(Out("engrave.json").string(), &error);
    ASSERT_TRUE(document) << error;
    const host::Art* original = FindInLayer(*document, u"[*]", u"[*]");
    ASSERT_TRUE(original);
    EXPECT_EQ(original->Type(), host::ArtType::raster);
    EXPECT_TRUE(original->Attributes() & host::kAttrLocked);
    const host::Art* preview = FindInLayer(*document, u"[$]", u"[$]");
    EXPECT_TRUE(preview && preview->Type() == host::ArtType::raster);
    const double* interval = document->Dict().Get<double>("StrokeInterval");
    ASSERT_TRUE(interval);
    EXPECT_DOUBLE_EQ(*interval, 2.0);
}

// The session goes on after Show Engrave: moving one line re-renders the
// preview around that line only, through the notifications the move causes.
TEST_F(MainJob, AnEditAfterShowEngraveShowsInThePreview) {
    const std::string script =
        "open examples/engrave.json; start; select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; "
        "flyout 102; flyout 138; preview out/before.png; move Lines/50 0 -6; preview out/after.png; shutdown";
    const std::string command =
        "cd '" + folder_.string() + "' && " + HostCommand("-c \"" + script + "\" > edit.log 2>&1");
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadWholeFile(folder_ / "edit.log");
    GrayImage before, after;
    std::string error;
    ASSERT_TRUE(ReadGrayPng(Out("before.png"), &before, &error)) << error;
    ASSERT_TRUE(ReadGrayPng(Out("after.png"), &after, &error)) << error;
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    // Rows changed, and how many pixels in each.
    std::vector<int> changed(static_cast<size_t>(after.height), 0);
    for (int r = 0; r < after.height; ++r)
        for (int c = 0; c < after.width; ++c) {
            const size_t at = static_cast<size_t>(r) * after.width + c;
            changed[static_cast<size_t>(r)] += before.pixels[at] != after.pixels[at];
        }
    const auto most = std::max_element(changed.begin(), changed.end());
    ASSERT_GT(*most, 0) << "the move left the preview unchanged";
    // The moved line is the middle one of lines spread over the picture's
    // height; the tone compensation around it reaches some way further, but
    // never the top of the picture.
    const int mostChangedRow = static_cast<int>(most - changed.begin());
    EXPECT_GT(mostChangedRow, after.height / 4);
    EXPECT_LT(mostChangedRow, after.height * 3 / 4);
    const int firstChangedRow =
        static_cast<int>(std::find_if(changed.begin(), changed.end(), [](int n) { return n > 0; }) - changed.begin());
    EXPECT_GT(firstChangedRow, after.height / 8);
}

}  // namespace
}  // namespace host_tests
