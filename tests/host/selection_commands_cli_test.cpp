// Commands over selections a host hands the plug-in, driven through the
// command-line host on the crop example: what each command takes, and that it
// leaves the rest of the document as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;
using host::Art;
using host::ArtType;

class SelectionCommandsCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeScratchFolder("velmar-selection-commands");
        ASSERT_FALSE(folder.empty());
        fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "crop.json", folder / "crop.json");
    }
    void TearDown() override { RemoveScratchFolder(folder); }

    bool Run(const std::string& actions) { return RunHostScript(folder, actions, &log); }

    fs::path folder;
    std::string log;
};

// The kinds of art directly in the edit group of the art at the top of layer
// "Shape", topmost first: 'c' a crop art, 'p' a path, 'o' other plug-in art.
std::string EditKinds(const Art& art) {
    std::string kinds;
    for (const Art* a : ChildrenOf(*art.Plugin()->editGroup))
        kinds += a->Type() == ArtType::path ? 'p' : a->Plugin() && a->Plugin()->groupName == "Ostrand Crop" ? 'c' : 'o';
    return kinds;
}

// The lines of the sphere are first cropped by the circle (a crop art in layer
// "Shape"); lines the user then selects inside that crop art's edit group, as
// the direct-selection tool selects them, go into new art with the crop art
// that holds them. An undo gives the document as it was before the command.
TEST_F(SelectionCommandsCli, ArtSelectedInsideLiveArtGoesWithTheArtHoldingIt) {
    struct Case {
        const char* selection;
        const char* command;
        const char* newEdit;  // EditKinds of the new art
    };
    const Case cases[] = {
        {"select Shape/0/edit/5", "dialog \"ok\"\nflyout 117", "c"},
        {"select-anchors Shape/0/edit/5 head", "dialog \"ok\"\nflyout 117", "c"},
        {"select Shape/0/edit/5 Shape/0/edit/9 Hatch/3", "dialog \"ok\"\nflyout 117", "cp"},
    };
    for (const Case& c : cases) {
        const std::string script = std::string("open crop.json\nstart\nselect Original/0\nflyout 101\n") +
                                   "select Shape\nflyout 113\n" + c.selection + "\nsave before.json\n" + c.command +
                                   "\nsave after.json\nundo\nsave undone.json\nshutdown\n";
        ASSERT_TRUE(Run(script)) << c.selection << "\n" << log;
        std::string error;
        const auto after = host::LoadDocumentFile((folder / "after.json").string(), &error);
        ASSERT_TRUE(after) << error;
        const Art& made = *LayerTitled(*after, u"Shape")->Group().FirstChild();
        ASSERT_TRUE(made.Plugin()) << c.selection;
        EXPECT_EQ(EditKinds(made), c.newEdit) << c.selection;
        const Art& crop = *made.Plugin()->editGroup->FirstChild();
        ASSERT_TRUE(crop.Plugin()) << c.selection;
        EXPECT_EQ(ChildrenOf(*crop.Plugin()->editGroup).size(), 101u) << c.selection << ": the crop keeps its lines";
        EXPECT_TRUE(ReadAll(folder / "undone.json") == ReadAll(folder / "before.json"))
            << c.selection << ": one undo takes the command back";
    }
}

// Unlock All selects the engraving preview, which is drawn from the original
// image: Assign as Original does not take it for the image, says so and
// changes nothing.
TEST_F(SelectionCommandsCli, TheEngravingPreviewIsNotAssignedAsTheOriginal) {
    ASSERT_TRUE(Run("open crop.json\nstart\nselect Original/0\nflyout 101\nflyout 138\nunlock-all\n"
                    "save before.json\nflyout 101\nsave after.json\nshutdown\n"))
        << log;
    EXPECT_NE(log.find("alert: The engraving preview cannot be the original image: select the image itself."),
              std::string::npos)
        << log;
    EXPECT_TRUE(ReadAll(folder / "after.json") == ReadAll(folder / "before.json")) << "the document changed";
}

// The anchors the user chose with the direct-selection tool stay chosen while
// commands edit the path: a second Extend or Shorten, or one after 10 Times
// Thicker, moves the chosen end only, as the first did.
TEST_F(SelectionCommandsCli, ChosenAnchorsStayChosenWhileCommandsEditThePath) {
    const char* const extend = "dialog \"type 4 5, ok\"\nflyout 142\n";
    const std::string cases[] = {
        std::string(extend) + extend,
        std::string("flyout 143\n") + extend,
        std::string(extend) + "flyout 144\n" + extend,
    };
    for (const std::string& commands : cases) {
        ASSERT_TRUE(Run("open crop.json\nstart\nselect-anchors Hatch/3 head\nsave before.json\n" + commands +
                        "save after.json\nshutdown\n"))
            << commands << "\n" << log;
        std::string error;
        const auto before = host::LoadDocumentFile((folder / "before.json").string(), &error);
        const auto after = host::LoadDocumentFile((folder / "after.json").string(), &error);
        ASSERT_TRUE(before && after) << error;
        const auto& was = ChildrenOf(LayerTitled(*before, u"Hatch")->Group()).at(3)->Path()->anchors;
        const auto& now = ChildrenOf(LayerTitled(*after, u"Hatch")->Group()).at(3)->Path()->anchors;
        ASSERT_EQ(now.size(), was.size()) << commands;
        EXPECT_FALSE(now.front().point.x == was.front().point.x && now.front().point.y == was.front().point.y)
            << commands << ": the head moved";
        EXPECT_TRUE(now.back().point.x == was.back().point.x && now.back().point.y == was.back().point.y)
            << commands << ": the tail stayed";
    }
}

}  // namespace
}  // namespace host_tests
