// The command line's panel verbs: a script opens a document, types into the
// panel, answers the level-map node dialog and deletes a row, and what the
// host prints and saves shows that each gesture reached the layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/module_host.h"

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int status = -1;
    std::string output;
};

HostRun RunHost(const fs::path& host, const fs::path& script) {
    HostRun run;
    const std::string command = "'" + host.string() + "' '" + script.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) run.output += chunk.data();
    run.status = pclose(pipe);
    return run;
}

class PanelScriptVerbs : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef VELMAR_HOST_PATH
        host = VELMAR_HOST_PATH;
#else
        host = fs::path(testing_support::ModulePath()).parent_path() / "velmar-host";
#endif
        if (!fs::exists(host)) GTEST_SKIP() << "velmar-host is not built";
        const char* data = std::getenv("VELMAR_TEST_DATA");
        document = fs::path(data ? data : "tests/data") / "document_two_layers.json";
        const std::string stem = "velmar_panel_verbs_" + std::to_string(getpid());
        script = fs::path(::testing::TempDir()) / (stem + ".script");
        saved = fs::path(::testing::TempDir()) / (stem + ".json");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove(script, ignored);
        fs::remove(saved, ignored);
    }
    HostRun Play(const std::string& body) {
        std::ofstream(script) << "start\nopen " << document.string() << "\n" << body << "shutdown\nsave " << saved.string() << "\n";
        return RunHost(host, script);
    }
    std::string Saved() {
        std::ifstream in(saved);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path host, document, script, saved;
};

TEST_F(PanelScriptVerbs, AScriptWorksThePanelAsAPersonWould) {
    const HostRun run = Play(
        "layer \"Line art [~2,1~]\"\n"
        "panel-type 14 80\n"
        "panel-read 14\n"
        "panel-double-click below 0 \"type 4 50, type 6 12.5, ok\"\n"
        "panel-read 4\n"
        "panel-double-click below 0 \"type 4 20, ok\"\n"
        "panel-delete 1\n"
        "panel-read 4\n"
        "panel-type 24 abcdefghijklmnopqrst\n"
        "panel-read 24\n"
        "panel-click 23\n"
        "panel-read 23\n"
        "undo\n"
        "panel-read 23\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("panel 14: \"75\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("panel 4: 1 row(s)\n  50 % | 12.5 %\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("panel 4: 1 row(s)\n  20 % | 100 %\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("panel 24: \"abcdefghijklmnop\""), std::string::npos) << run.output;
    EXPECT_NE(Saved().find("\"abcdefghijklmnop\""), std::string::npos);
    // The layer's fusing box, cleared and undone: the panel reads its mark.
    EXPECT_NE(run.output.find("panel 23: \"B/W blend\" (not checked)\nundone"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(")\npanel 23: \"B/W blend\" (checked)"), std::string::npos) << run.output;
}

// The level map holds six nodes: a double click below them opens no node
// dialog, and the user is told why rather than left with a click that does
// nothing; the six nodes stay.
TEST_F(PanelScriptVerbs, ADoubleClickOnAFullLevelMapSaysWhyNothingIsAdded) {
    std::string body = "layer \"Line art [~2,1~]\"\n";
    for (int input = 10; input <= 60; input += 10)
        body += "panel-double-click below 0 \"type 4 " + std::to_string(input) + ", ok\"\n";
    const HostRun run = Play(body + "panel-double-click below 0 \"type 4 70, ok\"\npanel-read 4\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("alert: The level map holds at most 6 entries"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("panel 4: 6 row(s)\n  10 % | 100 %\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("70 %"), std::string::npos) << run.output;
}

// Picking the entry a combo box already shows changes nothing: the document
// saved after it is the one saved before, byte for byte, and the history
// holds no step for it (the second undo finds nothing).
TEST_F(PanelScriptVerbs, PickingTheEntryShownChangesNothing) {
    const fs::path before = fs::path(::testing::TempDir()) / ("velmar_pick_before_" + std::to_string(getpid()));
    // Each combo box and an entry other than the one the layer starts with.
    for (const char* combo : {"6 2", "7 1", "10 1"}) {
        const std::string pick = std::string("panel-pick ") + combo + "\n";
        const HostRun run = Play("layer \"Line art [~2,1~]\"\n" + pick + "save " + before.string() + "\n" + pick +
                                 "save " + saved.string() + "\nundo\nundo\n");
        EXPECT_NE(run.status, 0) << combo << ": " << run.output;
        EXPECT_NE(run.output.find("undone (0 to undo, 1 to redo)"), std::string::npos) << combo << ": " << run.output;
        EXPECT_NE(run.output.find("nothing to undo"), std::string::npos) << combo << ": " << run.output;
        std::ifstream in(before);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(Saved() == text.str()) << combo << ": the saved files differ";
    }
    std::error_code ignored;
    fs::remove(before, ignored);
}

TEST_F(PanelScriptVerbs, AGestureOutOfReachFailsTheScriptWithTheReason) {
    const HostRun run = Play("layer Nowhere\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("no layer is titled 'Nowhere'"), std::string::npos) << run.output;

    const HostRun typed = Play("panel-type 99 1\n");
    EXPECT_NE(typed.status, 0);
    EXPECT_NE(typed.output.find("99"), std::string::npos) << typed.output;

    // Without a document there is no canvas for a tool's gestures.
    for (const char* gesture : {"track 0 0", "click 0 0", "press-drag 0 0 10 10", "mouse-down 0 0"}) {
        const HostRun closed = Play(std::string("tool \"Spiro Blend Tool\"\nclose\n") + gesture + "\n");
        EXPECT_NE(closed.status, 0) << gesture;
        EXPECT_NE(closed.output.find("line 5, column 1: no document is open"), std::string::npos) << closed.output;
    }
}

// At a line interval of 0.01 points the dash size is some 0.0035 mm: the
// panel shows its first digits, as it shows any size it holds, where two
// decimals read "0.00" and "0".
TEST_F(PanelScriptVerbs, ADashSizeBelowAHundredthShowsItsDigits) {
    document = fs::path(VELMAR_SOURCE_DIR) / "examples" / "engrave.json";
    const HostRun run = Play("select Original/0\nflyout 101\ndialog \"type 4 0.01, ok\"\nflyout 102\nlayer Lines\n"
                             "panel-type 14 50\npanel-read 16\npanel-type 16 0.002\npanel-read 16\n"
                             "layer Original\nlayer Lines\npanel-read 16\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Typed, then shown again as the panel follows the current layer.
    EXPECT_NE(run.output.find("panel 16: \"0.0035\"\npanel 16: \"0.002\"\npanel 16: \"0.002\"\n"), std::string::npos)
        << run.output;
}

}  // namespace
