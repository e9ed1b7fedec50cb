// The preview does not depend on the number of threads: busy documents (filled
// shapes over lines, fusing black and white lines with filled boundaries,
// width profiles and caps, crossing lines, sublayers with their own settings,
// dash pieces with stipple dots, the bundled example's hundreds of lines) are
// shown through the command-line host with 1, 2 and 8 threads, and the three
// previews are the same byte for byte. The machine is held idle beside the host
// (other-programs 0), so that the module takes every thread it is allowed
// whatever else runs beside the tests; and 8 threads beside other programs
// keeping every processor busy, where it takes two, show the same again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

struct BusyDocument {
    const char* name;
    const char* sceneDocument;  // tests/scenes/common, or null: the script opens its own
    const char* script;
};

const std::string kSource = VELMAR_SOURCE_DIR;

const BusyDocument kDocuments[] = {
    {"filled", "filled.json", "open filled.json\nstart\n"},
    {"fusing", "fusing.json",
     "open fusing.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 "
     "2, ok\"\nflyout 102\nzoom 4\n"},
    {"profiles", "profiles.json", "open profiles.json\nstart\n"},
    {"crossing", "crossing.json", "open crossing.json\nstart\n"},
    {"sublayer", "sublayer.json", "open sublayer.json\nstart\n"},
};

class PreviewThreads : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        for (const BusyDocument& d : kDocuments)
            if (d.sceneDocument) CopySceneDocument(d.sceneDocument, d.sceneDocument);
    }

    // The previews with 1, 2 and 8 threads are the same, and 8 beside a busy machine.
    static void ExpectSameForAnyThreadCount(const std::string& name, const std::string& script) {
        const std::string idle = "other-programs 0\n" + script;
        const GrayImage one = Preview(name + "-1", idle, "OMP_NUM_THREADS=1 ");
        ASSERT_GT(one.width, 0) << name;
        const struct {
            int threads;
            const char* others;
        } runs[] = {{2, "0"}, {8, "0"}, {8, "64"}};
        for (const auto& run : runs) {
            const std::string label = std::to_string(run.threads) + " threads, others " + run.others;
            const GrayImage many =
                Preview(name + "-" + std::to_string(run.threads) + "-" + run.others,
                        std::string("other-programs ") + run.others + "\n" + script,
                        "OMP_NUM_THREADS=" + std::to_string(run.threads) + " ");
            EXPECT_EQ(many.width, one.width) << name << ", " << label;
            EXPECT_EQ(many.height, one.height) << name << ", " << label;
            EXPECT_TRUE(many.pixels == one.pixels) << name << ": " << label << " differ from one";
        }
    }
};

TEST_F(PreviewThreads, SceneDocumentsAreTheSameForOneTwoAndEightThreads) {
    for (const BusyDocument& d : kDocuments) ExpectSameForAnyThreadCount(d.name, d.script);
}

// The bundled example's lines as dash art, over its photograph, and the same
// lines solid: hundreds of lines, dash groups and pieces.
TEST_F(PreviewThreads, BundledExampleIsTheSameForOneTwoAndEightThreads) {
    const std::string assign =
        "start\nselect Original/0\nflyout 101\ndialog "
        "\"type 4 2, ok\"\nflyout 102\n";
    ExpectSameForAnyThreadCount("engrave", "open " + kSource + "/examples/engrave.json\n" + assign);
    ExpectSameForAnyThreadCount(
        "dash", "open " + kSource + "/examples/dash.json\n" + assign + "layer Lines\npanel-type 14 50\n");
}

}  // namespace
}  // namespace host_tests
