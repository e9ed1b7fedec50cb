// The host's Object menu and reshaping verbs through the command-line host:
// each changes the document as one undo step (one undo gives back the file
// saved before it), and what the user cannot do is refused with a message,
// changing nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "example_sessions.h"

namespace host_tests {
namespace {

using ObjectVerbsCli = ExampleSessions;

struct VerbCase {
    const char* actions;
    const char* printed;  // what the host says it did, or why it refused
};

TEST_F(ObjectVerbsCli, EachVerbIsOneUndoStep) {
    const VerbCase cases[] = {
        {"lock Fused/3", "locked 1 art"},
        {"hide Fused/3 Lines/0", "hidden 2 art"},
        {"lock-layer Lines", "locked layer Lines"},
        {"group Fused/0 Fused/1 Fused/5", "grouped 3 art"},
        {"arrange Fused/2 front", "arranged Fused/2 front"},
        {"arrange Fused/2 backward", "arranged Fused/2 backward"},
        {"reshape Fused/5 1 1.5 -2", "reshaped Fused/5 at anchor 1"},
        {"reshape Fused/5 0 1.5 -2 out", "reshaped Fused/5 at anchor 0"},
        {"stroke-colour Fused/5 white", "stroke colour of Fused/5: 0"},
        {"join Fused/5 Fused/6", "joined Fused/5 and Fused/6"},
        {"cut-path Fused/5 1", "cut Fused/5 at anchor 1"},
    };
    int row = 0;
    for (const VerbCase& c : cases) {
        const std::string n = "verb" + std::to_string(row++);
        Session("open examples/fusing.json; save " + n + "-before.json; " + c.actions + "; save " + n +
                    "-after.json; undo; save " + n + "-undone.json",
                n);
        EXPECT_NE(File(n + ".log").find(c.printed), std::string::npos) << c.actions << ":\n" << File(n + ".log");
        EXPECT_NE(Saved(n + "-after.json"), Saved(n + "-before.json")) << c.actions;
        EXPECT_EQ(Saved(n + "-undone.json"), Saved(n + "-before.json")) << c.actions;
    }
}

// Show All and Ungroup give back what Hide and Group changed: the same art
// drawn in the same order.
TEST_F(ObjectVerbsCli, ShowAllAndUngroupGiveBackWhatHideAndGroupChanged) {
    Session("open examples/fusing.json; svg plain.svg; hide Fused/3 Lines/2; svg hidden.svg; show-all; "
            "svg shown.svg; group Fused/1 Fused/0 Lines/4; svg grouped.svg; ungroup Fused/0; svg ungrouped.svg",
            "again");
    EXPECT_LT(SvgPaths("hidden.svg"), SvgPaths("plain.svg"));
    EXPECT_TRUE(File("shown.svg") == File("plain.svg"));
    EXPECT_FALSE(File("grouped.svg") == File("plain.svg"));  // Fused/1 above Fused/0, Lines/4 below them
    EXPECT_TRUE(File("ungrouped.svg") == File("grouped.svg"));
}

TEST_F(ObjectVerbsCli, WhatTheUserCannotDoIsRefusedAndChangesNothing) {
    const VerbCase cases[] = {
        {"lock Fused/3; hide Fused/3", "'Fused/3' is locked"},
        {"lock-layer Fused; group Fused/0 Fused/1", "'Fused/0' is locked"},
        {"group Fused/0 Fused/0", "'Fused/0' is named twice"},
        {"ungroup Fused/0", "'Fused/0' is no group"},
        {"arrange Fused/0 sideways", "'sideways' is no way to arrange art"},
        {"reshape Fused/5 3 1 1", "the path has no anchor 3 (it has 3)"},
        {"reshape Fused/5 1 1e12 0", "would leave what a document can hold"},
        {"stroke-colour Fused/5 2", "a gray ink lies between 0 (white) and 1 (black)"},
        {"join Fused/5 Shapes/0", "only two open paths join"},
        {"cut-path Fused/5 0", "the scissors cut an open path at an inner anchor"},
        {"lock Fused", "'Fused' is a layer"},
    };
    int row = 0;
    for (const VerbCase& c : cases) {
        const std::string n = "refused" + std::to_string(row++);
        Session("open examples/fusing.json; save " + n + "-before.json", n + "-before");
        const std::string command = "cd '" + folder_.string() + "' && " +
                                    HostCommand("--keep-going -c \"open " + n + "-before.json; " + c.actions +
                                                "; save " + n + "-after.json\" > " + n + ".log 2>&1");
        EXPECT_NE(std::system(command.c_str()), 0) << c.actions;
        EXPECT_NE(File(n + ".log").find(c.printed), std::string::npos) << c.actions << ":\n" << File(n + ".log");
        if (std::string(c.actions).find(';') == std::string::npos) {
            EXPECT_EQ(Saved(n + "-after.json"), Saved(n + "-before.json")) << c.actions;
        }
    }
}

}  // namespace
}  // namespace host_tests
