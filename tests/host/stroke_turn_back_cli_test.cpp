// A stroked path that turns back on itself: the quads on either side of the
// turn run almost opposite, so the sine between them is as small as that of a
// slight bend. Drawn as a bend (a shared corner), the quad after the turn
// twisted into a long wedge, and the path drew otherwise than the same path
// reversed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// The crop example set up, two lines of its image clip joined end to start
// (the joined line runs out, straight back past its start, and out again),
// and the clip released so that the joined line is a path of the layer.
const char kJoinedLine[] =
    "open crop.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n"
    "select Shape\nflyout 113\nselect Hatch\ndialog \"type 4 45, ok\"\nflyout 117\n"
    "duplicate Hatch/0 -2.17 0.58\njoin Hatch/1/edit/16 Hatch/1/edit/20\nselect Hatch/1\nflyout 119\n";

class StrokeTurnBackCli : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / "crop.json",
                                   folder_ / "crop.json");
    }
};

TEST_F(StrokeTurnBackCli, APathThatTurnsBackDrawsAsItsReverse) {
    const GrayImage forward = Preview("forward", kJoinedLine);
    const GrayImage reversed = Preview("reversed", std::string(kJoinedLine) + "select Hatch/17\nflyout 147\n");
    ASSERT_GT(forward.width, 100);
    ASSERT_EQ(forward.pixels.size(), reversed.pixels.size());
    EXPECT_EQ(forward.pixels, reversed.pixels) << forward.Distance(reversed);
}

}  // namespace
}  // namespace host_tests
