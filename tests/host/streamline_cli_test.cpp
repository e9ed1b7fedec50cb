// The streamline commands driven through the command-line host on the crop
// example's hatching: New, Parameters, Scale, Set and Unset Path Fixed, what
// the saved document holds after them, and the commands and cancels that
// leave it as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "effects/streamline_params.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_program.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class StreamlineCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "velmar-streamline-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "crop.json", folder / "crop.json");
    }
    void TearDown() override { fs::remove_all(folder); }

    bool Run(const std::string& actions) {
        std::ofstream(folder / "job.script") << actions;
        const std::string command = "cd '" + folder.string() + "' && " + HostCommand("job.script > host.log 2>&1");
        const int status = std::system(command.c_str());
        log = ReadFile(folder / "host.log");
        return status == 0;
    }
    std::unique_ptr<host::Document> Load(const char* name) {
        std::string error;
        auto document = host::LoadDocumentFile((folder / name).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }

    fs::path folder;
    std::string log;
};

// The art at index i of the hatching layer (layer 1, "Hatch").
const host::Art* HatchArt(const host::Document& d, int i) {
    const host::Art* a = d.LayerAt(1)->Group().FirstChild();
    while (a && i-- > 0) a = a->Next();
    return a;
}

int Count(const host::Art& parent) {
    int n = 0;
    for (const host::Art* a = parent.FirstChild(); a; a = a->Next()) ++n;
    return n;
}

StreamlineParams ParamsOf(const host::Art& art) {
    StreamlineParams p = kDefaultStreamlineParams;
    const auto& data = art.Plugin()->data;
    std::memcpy(&p, data.data(), std::min(data.size(), sizeof p));
    return p;
}

TEST_F(StreamlineCli, CancelsAndCommandsThatChangeNothingLeaveTheSavedDocumentAsBefore) {
    const char* const made = "select Hatch/3 Hatch/4\ndialog \"ok\"\nflyout 126\nselect Hatch/3\n";
    const struct {
        const char* label;
        const char* setUp;
        const char* command;
        const char* ended;  // how the command's dialog ended, or null
    } cases[] = {
        {"New: Preview, then Cancel", "select Hatch/3 Hatch/4\n", "dialog \"type 6 30, preview, cancel\"\nflyout 126\n",
         "ended with 2"},
        {"New: Preview twice, then Cancel", "select Hatch/3 Hatch/4\n",
         "dialog \"preview, type 8 20, preview, cancel\"\nflyout 126\n", "ended with 2"},
        {"Parameters changed, previewed and cancelled", made,
         "dialog \"type 4 2, type 6 -45, preview, cancel\"\nflyout 127\n", "ended with 2"},
        {"Scale by 100", made, "dialog \"ok\"\nflyout 130\n", "ended with 1"},
        {"Scale cancelled", made, "dialog \"type 4 200, cancel\"\nflyout 130\n", "ended with 2"},
        {"Set Path Fixed on a path named --", "select Hatch/5\nflyout 131\n", "flyout 131\n", nullptr},
        {"Unset Path Fixed on another name", "select Hatch/5\n", "flyout 132\n", nullptr},
    };
    for (const auto& c : cases) {
        fs::remove(folder / "before.json");
        fs::remove(folder / "after.json");
        const std::string script = std::string("open crop.json\nstart\n") + c.setUp + "save before.json\n" +
                                   c.command + "save after.json\nshutdown\n";
        ASSERT_TRUE(Run(script)) << c.label << "\n" << log;
        if (c.ended) {
            EXPECT_NE(log.find(c.ended), std::string::npos) << c.label << "\n" << log;
        }
        const std::string before = ReadFile(folder / "before.json");
        ASSERT_FALSE(before.empty()) << c.label;
        EXPECT_TRUE(ReadFile(folder / "after.json") == before) << c.label << ": the saved files differ";
    }
}

TEST_F(StreamlineCli, NewMakesTheArtScaleDoublesItsIntervalAndWidthsPathFixedNamesAGuide) {
    ASSERT_TRUE(Run("open crop.json\nstart\nselect Hatch/5\nflyout 131\n"
                    "select Hatch/3 Hatch/4 Hatch/5\ndialog \"type 6 5, ok\"\nflyout 126\nsave new.json\n"
                    "select Hatch/3\ndialog \"type 4 200, ok\"\nflyout 130\nsave scaled.json\n"
                    "select Hatch/4\nflyout 131\nflyout 132\nsave unset.json\nshutdown\n"))
        << log;
    auto made = Load("new.json");
    auto scaled = Load("scaled.json");
    auto unset = Load("unset.json");
    ASSERT_TRUE(made && scaled && unset);
    const host::Art* art = HatchArt(*made, 3);
    ASSERT_TRUE(art && art->Plugin());
    EXPECT_EQ(art->Plugin()->groupName, "Ostrand VectorField");
    ASSERT_EQ(art->Plugin()->data.size(), sizeof(StreamlineParams));
    const StreamlineParams p = ParamsOf(*art);
    EXPECT_DOUBLE_EQ(p.rotation, 5);
    EXPECT_EQ(p.longLines, 1);
    const host::Art& edit = *art->Plugin()->editGroup;
    ASSERT_EQ(Count(edit), 3) << "the three selected lines are its guides";
    EXPECT_EQ(edit.LastChild()->Name(), u"--") << "a fixed guide stays one";
    EXPECT_GT(Count(*art->Plugin()->resultGroup), 0) << "the lines were made at once";

    const host::Art* big = HatchArt(*scaled, 3);
    ASSERT_TRUE(big && big->Plugin());
    EXPECT_DOUBLE_EQ(ParamsOf(*big).interval, 2 * p.interval);
    EXPECT_DOUBLE_EQ(ParamsOf(*big).rotation, 5);
    for (const host::Art *a = edit.FirstChild(), *b = big->Plugin()->editGroup->FirstChild(); a && b;
         a = a->Next(), b = b->Next())
        EXPECT_DOUBLE_EQ(b->Path()->style.strokeWidth, 2 * a->Path()->style.strokeWidth);

    // Hatch/4 (after New, the line below the art) is named "--", then its
    // default name comes back.
    const host::Art* line = HatchArt(*unset, 4);
    ASSERT_TRUE(line && line->Path());
    EXPECT_FALSE(line->HasCustomName());
}

}  // namespace
}  // namespace host_tests
