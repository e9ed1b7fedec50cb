// The shown preview follows the original image: moved while the preview
// shows, the preview must change at once and equal, byte for byte, the
// preview after Show Engrave off and on; a move undone gives the preview back.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

struct OriginalEdit {
    const char* name;
    const char* edit;  // while the preview shows
    bool changes;      // the preview differs from the one before the edit
};

void PrintTo(const OriginalEdit& edit, std::ostream* out) { *out << edit.name; }

const OriginalEdit kOriginalEdits[] = {
    {"Moved", "move [*]/0 30 -12\n", true},
    {"MovedHalfOutOfView", "move [*]/0 -200 0\n", true},
    {"MoveUndone", "move [*]/0 30 -12\nundo\n", false},
};

// The bundled example in the suite's folder.
class OriginalImageTest : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / "engrave.json",
                                   folder_ / "engrave.json");
    }
};

class OriginalImagePreview : public OriginalImageTest, public ::testing::WithParamInterface<OriginalEdit> {};

TEST_P(OriginalImagePreview, FollowsTheOriginalAtOnce) {
    const OriginalEdit& row = GetParam();
    const std::string n = row.name;
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          std::string("open engrave.json\nstart\nselect Original/0\nflyout 101\n"
                                      "dialog \"type 4 2, ok\"\nflyout 102\n") +
                              "flyout 138\npreview " + n + "-before.png\n" + row.edit + "preview " + n +
                              "-after.png\nflyout 138\nflyout 138\npreview " + n + "-afresh.png\nshutdown\n",
                          &output))
        << output;
    const GrayImage before = ReadPreview(n + "-before"), after = ReadPreview(n + "-after");
    const GrayImage afresh = ReadPreview(n + "-afresh");
    ASSERT_GT(before.width, 100);
    if (row.changes)
        EXPECT_NE(after.pixels, before.pixels) << "the shown preview stayed as it was";
    else
        EXPECT_EQ(after.pixels, before.pixels) << "not as before: " << after.Distance(before);
    ASSERT_EQ(after.width, afresh.width);
    ASSERT_EQ(after.height, afresh.height);
    EXPECT_EQ(after.pixels, afresh.pixels) << "Show Engrave off and on: " << after.Distance(afresh);
}

INSTANTIATE_TEST_SUITE_P(Edits, OriginalImagePreview, ::testing::ValuesIn(kOriginalEdits),
                         [](const ::testing::TestParamInfo<OriginalEdit>& edit) { return std::string(edit.param.name); });

}  // namespace
}  // namespace host_tests
