// The live art drawn from the original image (dash, crop with image, stipple)
// follows the image: after the image is moved the art's line art is what a
// refresh of the art draws, and an undo gives the art as it was. Driven
// through the command-line host on the bundled examples, compared by the line
// art each session writes as SVG.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

class OriginalImageFollow : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeScratchFolder("velmar-image-follow");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        RemoveScratchFolder(folder_);
    }
    // Opens the example, assigns its original image at a line interval of 2
    // points, makes the art, runs the actions and writes the line art as OUT.svg.
    void Session(const std::string& example, const std::string& make, const std::string& actions,
                 const std::string& out) {
        const fs::path document = folder_ / (example + ".json");
        if (!fs::exists(document)) fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / (example + ".json"), document);
        const std::string script = "open " + example +
                                   ".json; start; select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; "
                                   "flyout 102; " +
                                   make + "; " + actions + "; svg " + out + ".svg; shutdown";
        const std::string command =
            "cd '" + folder_.string() + "' && " + HostCommand("-c \"" + script + "\" > " + out + ".log 2>&1");
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(folder_ / (out + ".log"));
    }
    std::vector<std::string> Lines(const std::string& out) { return SortedLines(folder_ / (out + ".svg")); }

    fs::path folder_;
};

TEST_F(OriginalImageFollow, LiveArtFollowsTheImageMovedAndUndone) {
    struct Case {
        const char* example;
        const char* make;
        const char* refresh;
    };
    const Case cases[] = {
        {"dash", "layer Lines; panel-type 14 50", "select Lines; flyout 122"},
        {"crop", "select Hatch; dialog \\\"type 4 45, ok\\\"; flyout 117",
         "select Hatch; dialog \\\"type 4 46, ok\\\"; flyout 118; dialog \\\"type 4 45, ok\\\"; flyout 118"},
        {"stipple", "select Stipple/0; flyout-command 134", "select Stipple; flyout 140"},
    };
    const std::string move = "move [*]/0 20 0";
    for (const Case& c : cases) {
        const std::string name = c.example;
        Session(name, c.make, "zoom 1", name + "-made");
        Session(name, c.make, move, name + "-moved");
        Session(name, c.make, move + "; " + c.refresh, name + "-refreshed");
        Session(name, c.make, move + "; undo", name + "-undone");
        const std::vector<std::string> made = Lines(name + "-made"), moved = Lines(name + "-moved");
        ASSERT_GT(made.size(), 20u) << name;
        EXPECT_FALSE(moved == made) << name << ": the art did not follow the image";
        EXPECT_TRUE(moved == Lines(name + "-refreshed")) << name;
        EXPECT_TRUE(Lines(name + "-undone") == made) << name;
    }
}

}  // namespace
}  // namespace host_tests
