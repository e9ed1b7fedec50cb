// Commands that undo their own changes, driven through the command-line host
// on the crop example: the document saved after the command is the one saved
// before it, byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

class CommandUndoCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeScratchFolder("velmar-undo");
        ASSERT_FALSE(folder.empty());
        for (const char* name : {"crop.json", "streamlines.json"})
            fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / name, folder / name);
    }
    void TearDown() override { RemoveScratchFolder(folder); }

    // Runs the actions; false with the log when the host failed.
    bool Run(const std::string& actions) { return RunHostScript(folder, actions, &log); }

    fs::path folder;
    std::string log;
};

// Set-up, then "save before.json", the command, "save after.json".
struct UndoCase {
    const char* label;
    const char* setUp;
    const char* command;
};

TEST_F(CommandUndoCli, ACommandThatUndoesItselfLeavesTheSavedDocumentAsBefore) {
    const UndoCase cases[] = {
        {"crop with image: Preview, then Cancel", "select Hatch/3 Hatch/4\n",
         "dialog \"type 4 60, preview, cancel\"\nflyout 117\n"},
        {"crop with image: Preview at two thresholds, then Cancel", "select Hatch/3\n",
         "dialog \"preview, type 4 80, preview, cancel\"\nflyout 117\n"},
        {"Parameters changed, previewed and cancelled",
         "select Hatch/3 Hatch/4\ndialog \"ok\"\nflyout 117\nselect Hatch/3\n",
         "dialog \"type 4 70, preview, cancel\"\nflyout 118\n"},
    };
    for (const UndoCase& c : cases) {
        fs::remove(folder / "before.json");
        fs::remove(folder / "after.json");
        const std::string script = std::string("open crop.json\nstart\nselect Original/0\nflyout 101\n") + c.setUp +
                                   "save before.json\n" + c.command + "save after.json\nshutdown\n";
        ASSERT_TRUE(Run(script)) << c.label << "\n" << log;
        EXPECT_NE(log.find("ended with 2"), std::string::npos) << c.label << ": the dialog was cancelled\n" << log;
        const std::string before = ReadAll(folder / "before.json");
        ASSERT_FALSE(before.empty()) << c.label;
        EXPECT_TRUE(ReadAll(folder / "after.json") == before) << c.label << ": the saved files differ";
    }
}

// The same with the engraving preview shown: the preview drawn again after the
// Cancel is the one drawn before, so the document is as before it, byte for
// byte, and the choice leaves no step in the history (an undo takes back what
// came before it).
TEST_F(CommandUndoCli, APreviewThenCancelWithTheEngravingShownLeavesNoTrace) {
    const char* const assign = "select Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n";
    const struct {
        const char* label;
        const char* document;
        const char* setUp;  // after assigning the original image; then Show Engrave
        const char* command;
        const char* undone;  // what the undo after the command says: Show Engrave undone
    } cases[] = {
        {"crop with image: New", "crop.json", "select Hatch/3 Hatch/4\n",
         "dialog \"type 4 60, preview, cancel\"\nflyout 117\n", "undone (2 to undo, 1 to redo)"},
        {"crop with image: Parameters", "crop.json", "select Hatch/3 Hatch/4\ndialog \"ok\"\nflyout 117\nselect Hatch/3\n",
         "dialog \"type 4 70, preview, cancel\"\nflyout 118\n", "undone (3 to undo, 1 to redo)"},
        {"Stream Lines: New", "crop.json", "select Hatch/3 Hatch/4\n",
         "dialog \"type 6 30, preview, cancel\"\nflyout 126\n", "undone (2 to undo, 1 to redo)"},
        {"Stream Lines: Parameters", "streamlines.json", "select Streamlines/0\n",
         "dialog \"type 6 10, preview, type 8 15, preview, cancel\"\nflyout 127\n", "undone (2 to undo, 1 to redo)"},
    };
    for (const auto& c : cases) {
        fs::remove(folder / "before.json");
        fs::remove(folder / "after.json");
        const std::string script = std::string("open ") + c.document + "\nstart\n" + assign + c.setUp +
                                   "flyout 138\nsave before.json\n" + c.command + "save after.json\nundo\nshutdown\n";
        ASSERT_TRUE(Run(script)) << c.label << "\n" << log;
        EXPECT_NE(log.find("ended with 2"), std::string::npos) << c.label << ": the dialog was cancelled\n" << log;
        const std::string before = ReadAll(folder / "before.json");
        ASSERT_FALSE(before.empty()) << c.label;
        EXPECT_TRUE(ReadAll(folder / "after.json") == before) << c.label << ": the saved files differ";
        EXPECT_NE(log.find(c.undone), std::string::npos) << c.label << ": an empty step was kept\n" << log;
    }
}

// The head and tail of a line chosen as single anchors, kept in the saved
// document, and Extend or Shorten Lines with a length typed in millimetres.
TEST_F(CommandUndoCli, ChosenAnchorsAreSavedAndExtendUsesTheRulerUnit) {
    ASSERT_TRUE(Run("open crop.json\nstart\nselect-anchors Hatch/30 head tail\nsave chosen.json\n"
                    "ruler-unit mm\ndialog \"type 4 10, ok\"\nflyout 142\nsave extended.json\nshutdown\n"))
        << log;
    std::string error;
    auto chosen = host::LoadDocumentFile((folder / "chosen.json").string(), &error);
    ASSERT_TRUE(chosen) << error;
    EXPECT_NE(ReadAll(folder / "chosen.json").find("\"selectedAnchors\""), std::string::npos);
    auto extended = host::LoadDocumentFile((folder / "extended.json").string(), &error);
    ASSERT_TRUE(extended) << error;
    EXPECT_EQ(extended->rulerUnits, host::Document::kRulerMillimetres);
    auto length = [](const host::Document& d) {
        const host::Art* line = d.LayerAt(1)->Group().FirstChild();
        for (int i = 0; i < 30; ++i) line = line->Next();
        const auto& a = line->Path()->anchors;
        return std::hypot(a.back().point.x - a.front().point.x, a.back().point.y - a.front().point.y);
    };
    // 10 mm at each end.
    EXPECT_NEAR(length(*extended) - length(*chosen), 2 * 28.346456692913385, 1e-3);
}

}  // namespace
}  // namespace host_tests
