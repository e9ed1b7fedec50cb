// The host's undo history through the command-line host: `undo` and `redo`
// walk back and forth over the steps a user took, and the document saved after
// each is the one saved at that point before, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

class UndoHistoryCli : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / "engrave.json",
                                   folder_ / "engrave.json");
        CopySceneDocument("sublayer.json", "sublayer.json");
    }

    static std::string Saved(const std::string& name) { return ReadWholeFile(folder_ / (name + ".json")); }
};

// Each kind of step, undone and redone in turn: a host edit, a panel edit of
// the plug-in's settings, a flyout command. Selecting is no step: an undo puts
// back the selection the step began with, a redo the one it ended with.
TEST_F(UndoHistoryCli, WalksBackAndForthOverTheSteps) {
    std::string output;
    ASSERT_TRUE(RunScript("walk",
                          "open engrave.json\nstart\nlayer Lines\nsave s0.json\nmove Lines/3 5 0\nsave s1.json\n"
                          "panel-type 22 0.5\nsave s2.json\nselect Original/0\nsave s2-selected.json\nflyout 101\nsave s3.json\n"
                          "undo\nsave u2.json\nundo\nsave u1.json\nundo\nsave u0.json\n"
                          "redo\nsave r1.json\nredo\nsave r2.json\nredo\nsave r3.json\nshutdown\n",
                          &output))
        << output;
    for (const auto& [saved, expected] :
         {std::pair{"u2", "s2-selected"}, {"u1", "s1"}, {"u0", "s0"}, {"r1", "s1"}, {"r2", "s2"}, {"r3", "s3"}}) {
        ASSERT_FALSE(Saved(expected).empty()) << expected;
        EXPECT_TRUE(Saved(saved) == Saved(expected)) << saved << " differs from " << expected;
    }
    EXPECT_NE(Saved("s1"), Saved("s0"));
    EXPECT_NE(Saved("s2"), Saved("s1"));
    EXPECT_NE(output.find("undone (0 to undo, 3 to redo)"), std::string::npos) << output;
}

struct RefusedCase {
    const char* name;
    const char* script;  // after opening engrave.json and starting
    const char* reason;
};

// Nothing to undo or redo fails the script and says so; selecting is no step,
// a new step drops what could be redone, and opening a document clears the
// history.
TEST_F(UndoHistoryCli, RefusesWhatTheHistoryDoesNotHold) {
    const RefusedCase cases[] = {
        {"fresh", "undo\n", "there is nothing to undo"},
        {"selection", "select Lines/3\nundo\n", "there is nothing to undo"},
        {"redo-dropped", "move Lines/3 5 0\nundo\nstroke-width Lines/2 2\nredo\n", "there is nothing to redo"},
        {"reopened", "move Lines/3 5 0\nopen engrave.json\nundo\n", "there is nothing to undo"},
        {"all-redone", "move Lines/3 5 0\nundo\nredo\nredo\n", "there is nothing to redo"},
    };
    for (const RefusedCase& c : cases) {
        std::string output;
        EXPECT_FALSE(RunScript(c.name, std::string("open engrave.json\nstart\n") + c.script, &output)) << c.name;
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.name << "\n" << output;
    }
}

// An undo puts a sublayer back with its parent layer's art: it is found by its
// title again and takes further edits, whose undo leaves it as it was.
TEST_F(UndoHistoryCli, PutsSublayersBack) {
    std::string output;
    ASSERT_TRUE(RunScript("sublayer",
                          "open sublayer.json\nstart\nsave sub0.json\nmove Sub/0 5 0\nundo\nsave sub1.json\n"
                          "layer Sub\npanel-type 22 0.5\nundo\nsave sub2.json\nshutdown\n",
                          &output))
        << output;
    EXPECT_TRUE(Saved("sub1") == Saved("sub0")) << output;
    EXPECT_TRUE(Saved("sub2") == Saved("sub0")) << output;
}

}  // namespace
}  // namespace host_tests
