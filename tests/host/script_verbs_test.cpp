// The script verbs of the selection, the flyout, its dialogs, the SVG export and
// the made-up machine (other-programs), run through the command-line host: what each says, and how each refuses what
// it cannot do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "host_program.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

// The outcome of one host run, which each case checks against what it expects.
struct HostRun {
    // Stays -1 when the host did not exit normally, for example when a signal killed it, so such a
    // run never matches an expected code of 0 or 1.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs velmar-host -c with the actions (separated by ';'). The log is named
// after this process, as test cases may run side by side.
HostRun RunHost(const std::string& actions) {
    // The process id in the name keeps test processes running side by side from writing to the
    // same log.
    const fs::path log = fs::path(::testing::TempDir()) / ("velmar-script-verbs-" + std::to_string(getpid()) + ".log");
    // The actions go inside shell double quotes, so a quote in them must be escaped:
    // DialogBadActions writes \" so that the host receives dialog "type".
    const std::string command = HostCommand("-c \"" + actions + "\" > '" + log.string() + "' 2>&1");
    HostRun run;
    const int status = std::system(command.c_str());
    // Decodes the wait status that std::system returns, so a normal exit yields the host's own
    // exit code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // If the log cannot be opened, the output stays empty and every expected text is missing from
    // it.
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    std::error_code ignored;
    // Any failure to remove the log is ignored, since the output has already been read.
    fs::remove(log, ignored);
    return run;
}

// VELMAR_SOURCE_DIR is joined to the text at compile time, and the trailing "; " lets a case
// append further actions.
const std::string kOpen = "open " VELMAR_SOURCE_DIR "/examples/engrave.json; ";
// Flyout items need the plug-in's panel, so flyout cases start from here;
// FlyoutBeforeStartHasNoPanel shows the refusal without it.
const std::string kStarted = kOpen + "start; ";

struct VerbCase {
    const char* name;
    std::string actions;
    int exitCode;
    const char* said;
};

// Each case's text only has to appear somewhere in the output; DialogAnsweredWithCancel spans two
// lines, so they must come one right after the other.
const VerbCase kCases[] = {
    {"FlyoutBeforeStartHasNoPanel", kOpen + "flyout 101", 1,
     "there is no panel \"Engrave Panel\" (is the plug-in started?)"},
    {"FlyoutItemNotInTheMenu", kStarted + "flyout 999", 1,
     "flyout item 999 is not in the Engrave Panel's flyout menu"},
    {"FlyoutSeparator", kStarted + "flyout 201", 1, "flyout item 201 is not in the Engrave Panel's flyout menu"},
    {"FlyoutSubmenuParent", kStarted + "flyout 112", 1, "flyout item 112 (Crop) opens a submenu"},
    {"FlyoutDisabledItem", kStarted + "flyout 103", 1, "flyout item 103 (Export Tiff Image) is disabled"},
    {"FlyoutIdNotANumber", kStarted + "flyout 10x", 1, "'10x' is not a flyout item id"},
    {"FlyoutIdMissing", kStarted + "flyout", 1, "'flyout' takes 1 argument(s)"},
    {"SelectUnknownLayer", kOpen + "select Original/0 Nope/3", 1, "no layer titled 'Nope'"},
    {"SelectNothing", kOpen + "select", 1, "'select' takes one or more art references"},
    {"SelectWithoutDocument", "select Lines", 1, "no open document"},
    {"SelectLayerAndArt", kOpen + "select Lines Original/0", 0, "selected 2 art"},
    {"SelectEditOfNoPluginArt", kOpen + "select Lines/0/edit/0", 1,
     "'Lines/0/edit/0': the art before \"edit\" is no plug-in art"},
    {"DialogBadActions", "dialog \\\"type\\\"", 1, "dialog actions \"type\": "},
    {"SvgWithoutDocument", "svg x.svg", 1, "no open document"},
    {"SvgUnwritable", kOpen + "svg /nonexistent-folder/lines.svg", 1, "cannot write /nonexistent-folder/lines.svg"},
    {"DialogAnsweredWithCancel",
     kStarted + "select Original/0; flyout 101; dialog cancel; flyout 102", 0,
     "flyout 102 (Set Line Interval)\n  dialog \"Line Interval\" ended with 2\n"},
    {"OtherProgramsNegative", "other-programs -1", 1, "'other-programs' takes 0 to 4096 processors or off"},
    {"OtherProgramsNotANumber", "other-programs many", 1, "'many' is not a finite number"},
    {"OtherProgramsThenOff", kOpen + "other-programs 8; other-programs off; select Lines", 0, "selected 1 art"},
    {"DialogBlockNoDialogTookIsDropped", kStarted + "select Original/0; dialog ok; flyout 101", 0,
     "  1 queued dialog block(s) were not taken by any dialog and are dropped\n"},
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const VerbCase& c, std::ostream* out) { *out << c.name; }

class ScriptVerbs : public ::testing::TestWithParam<VerbCase> {};

TEST_P(ScriptVerbs, SayWhatTheyDid) {
    const VerbCase& c = GetParam();
    const HostRun run = RunHost(c.actions);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
}

// Test names come from the case names, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptVerbs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VerbCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace host_tests
