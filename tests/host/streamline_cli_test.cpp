// The streamline commands driven through the command-line host on the crop
// example's hatching: New, Parameters, Scale, Set and Unset Path Fixed, what
// the saved document holds after them, and the commands and cancels that
// leave it as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "effects/streamline_params.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

class StreamlineCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeScratchFolder("velmar-streamline");
        ASSERT_FALSE(folder.empty());
        fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "crop.json", folder / "crop.json");
    }
    void TearDown() override { RemoveScratchFolder(folder); }

    // The script run by the host; `environment` is put in front of it.
    bool Run(const std::string& actions, const std::string& environment = "") {
        std::ofstream(folder / "job.script") << actions;
        const std::string command =
            "cd '" + folder.string() + "' && " + environment + HostCommand("job.script > host.log 2>&1");
        const int status = std::system(command.c_str());
        log = ReadAll(folder / "host.log");
        return status == 0;
    }
    std::unique_ptr<host::Document> Load(const char* name) {
        std::string error;
        auto document = host::LoadDocumentFile((folder / name).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }

    // What the Stream Lines dialog's note said the finest interval is (its
    // value as the interval edit shows it); empty when the note was not read.
    std::string FinestSaid() const {
        const std::string said = "control 12 of \"Stream Lines\" reads \"Finest interval at this size: ";
        const size_t at = log.find(said);
        if (at == std::string::npos) return {};
        const size_t begin = at + said.size();
        return log.substr(begin, log.find('"', begin) - begin);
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

// The bundled example, read for a test to change; its streamline art is the
// first art of its first layer.
std::unique_ptr<host::Document> LoadExample() {
    std::string error;
    auto document =
        host::LoadDocumentFile((fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json").string(), &error);
    EXPECT_TRUE(document) << error;
    return document;
}

host::Art* ExampleArt(host::Document& document) {
    host::Art* art = document.LayerAt(0)->Group().FirstChild();
    return art && art->Plugin() ? art : nullptr;
}

// The anchor points of every line in the art's result group, in order.
std::vector<double> LinePoints(const host::Art& art) {
    std::vector<double> points;
    for (const host::Art* line = art.Plugin()->resultGroup->FirstChild(); line; line = line->Next())
        if (line->Path())
            for (const host::Anchor& a : line->Path()->anchors) points.insert(points.end(), {a.point.x, a.point.y});
    return points;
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
        const std::string before = ReadAll(folder / "before.json");
        ASSERT_FALSE(before.empty()) << c.label;
        EXPECT_TRUE(ReadAll(folder / "after.json") == before) << c.label << ": the saved files differ";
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

// Set Path Fixed names a path "--"; Unset gives it back the name it had, kept
// across saving and reopening: a cutting shape "M" is a cutting shape again,
// a path with the host's default name gets that back.
TEST_F(StreamlineCli, UnsetPathFixedGivesAPathTheNameItHad) {
    struct Case {
        const char* art;
        int layer, index;
    };
    for (const Case& c : {Case{"Shape/0", 0, 0}, Case{"Hatch/4", 1, 4}}) {
        ASSERT_TRUE(Run(std::string("open crop.json\nstart\nselect ") + c.art + "\nflyout 131\nsave fixed.json\n" +
                        "open fixed.json\nselect " + c.art + "\nflyout 132\nsave back.json\nshutdown\n"))
            << log;
        auto before = Load("crop.json");
        auto fixed = Load("fixed.json");
        auto back = Load("back.json");
        ASSERT_TRUE(before && fixed && back);
        const auto at = [&](const host::Document& d) {
            const host::Art* a = d.LayerAt(c.layer)->Group().FirstChild();
            for (int i = 0; a && i < c.index; ++i) a = a->Next();
            return a;
        };
        ASSERT_TRUE(at(*before) && at(*fixed) && at(*back)) << c.art;
        EXPECT_EQ(at(*fixed)->Name(), u"--") << c.art;
        EXPECT_EQ(at(*back)->Name(), at(*before)->Name()) << c.art;
        EXPECT_EQ(at(*back)->HasCustomName(), at(*before)->HasCustomName()) << c.art;
        EXPECT_EQ(at(*back)->Dict().Size(), at(*before)->Dict().Size()) << c.art << ": nothing of the name is left behind";
    }
}

TEST_F(StreamlineCli, ReleaseGivesTheGuidesBackExpandKeepsTheLines) {
    const char* const made = "open crop.json\nstart\nselect Hatch/3 Hatch/4\ndialog \"ok\"\nflyout 126\nselect Hatch/3\n";
    ASSERT_TRUE(Run(std::string(made) + "flyout 128\nsave released.json\nshutdown\n")) << log;
    ASSERT_TRUE(Run(std::string(made) + "flyout 129\nsave expanded.json\nshutdown\n")) << log;
    auto released = Load("released.json");
    auto expanded = Load("expanded.json");
    ASSERT_TRUE(released && expanded);
    EXPECT_TRUE(HatchArt(*released, 3)->Path() && HatchArt(*released, 4)->Path()) << "the two guides, in place";
    EXPECT_EQ(Count(released->LayerAt(1)->Group()), 82);
    const host::Art* group = HatchArt(*expanded, 3);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Type(), host::ArtType::group);
    EXPECT_GT(Count(*group), 0);
    for (const host::Art* a = group->FirstChild(); a; a = a->Next()) EXPECT_TRUE(a->Path());
}

TEST_F(StreamlineCli, ScalingArtWithoutDataScalesTheIntervalItDrawsAt) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "streamlines.json");
    ASSERT_TRUE(Run("open streamlines.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\n"
                    "flyout 102\nselect Streamlines/0\ndialog \"type 4 150, ok\"\nflyout 130\nsave scaled.json\n"
                    "shutdown\n"))
        << log;
    auto scaled = Load("scaled.json");
    ASSERT_TRUE(scaled);
    const host::Art* art = scaled->LayerAt(0)->Group().FirstChild();
    ASSERT_TRUE(art && art->Plugin());
    ASSERT_EQ(art->Plugin()->data.size(), sizeof(StreamlineParams)) << "the size is set before the write";
    EXPECT_DOUBLE_EQ(ParamsOf(*art).interval, 3.0) << "the document's 2 points, times 1.5";
    EXPECT_DOUBLE_EQ(ParamsOf(*art).waveLength, 10.0);
    for (const host::Art* a = art->Plugin()->editGroup->FirstChild(); a; a = a->Next())
        if (a->Path()) {
            EXPECT_NEAR(a->Path()->style.strokeWidth, 0.3, 1e-12) << "0.2 times 1.5, shapes included";
        }
}

// Scale where a guide's width would grow beyond what the document holds:
// nothing is scaled, neither the interval nor the other widths, and the user
// is told (the other widths and the interval grew, without a word).
TEST_F(StreamlineCli, ScalingAWidthBeyondTheDocumentChangesNothingAndSaysSo) {
    auto document = LoadExample();
    ASSERT_TRUE(document);
    host::Art* last = ExampleArt(*document)->Plugin()->editGroup->LastChild();
    while (last && !last->Path()) last = last->Prev();
    ASSERT_TRUE(last);
    last->Path()->style.strokeWidth = 4e8;
    std::string error;
    ASSERT_TRUE(host::SaveDocumentFile(*document, (folder / "wide.json").string(), &error)) << error;
    ASSERT_TRUE(Run("open wide.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n"
                    "save before.json\nselect Streamlines/0\ndialog \"type 4 300, ok\"\nflyout 130\nsave after.json\n"
                    "shutdown\n"))
        << log;
    EXPECT_NE(log.find("alert: Nothing was changed: a line would be wider than the document can hold."),
              std::string::npos)
        << log;
    auto before = Load("before.json"), after = Load("after.json");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(ExampleArt(*after)->Plugin()->data, ExampleArt(*before)->Plugin()->data);
    const host::Art* was = ExampleArt(*before)->Plugin()->editGroup->FirstChild();
    for (const host::Art* a = ExampleArt(*after)->Plugin()->editGroup->FirstChild(); a && was;
         a = a->Next(), was = was->Next())
        if (a->Path()) {
            EXPECT_EQ(a->Path()->style.strokeWidth, was->Path()->style.strokeWidth);
        }
}

// The example's art stores no interval and draws at the document's: a new line
// interval draws its lines again at once, as Parameters would; an art with an
// interval of its own keeps its lines.
TEST_F(StreamlineCli, ArtWithoutAnIntervalOfItsOwnFollowsTheLineInterval) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "streamlines.json");
    const std::string assign = "open streamlines.json\nstart\nselect Original/0\nflyout 101\n";
    const std::string parameters = "select Streamlines/0\ndialog \"ok\"\nflyout 127\n";
    const std::string ownInterval = "select Streamlines/0\ndialog \"type 4 3, ok\"\nflyout 127\n";
    const auto interval = [](const char* points) {
        return std::string("dialog \"type 4 ") + points + ", ok\"\nflyout 102\n";
    };
    ASSERT_TRUE(Run(assign + interval("2") + "save at-two.json\n" + interval("4") + "save followed.json\n" +
                    parameters + "save redrawn.json\n" + ownInterval + "save own.json\n" + interval("2") +
                    "save own-kept.json\nshutdown\n"))
        << log;
    auto atTwo = Load("at-two.json"), followed = Load("followed.json"), redrawn = Load("redrawn.json");
    auto own = Load("own.json"), ownKept = Load("own-kept.json");
    ASSERT_TRUE(atTwo && followed && redrawn && own && ownKept);
    const std::vector<double> lines = LinePoints(*ExampleArt(*followed));
    EXPECT_FALSE(lines == LinePoints(*ExampleArt(*atTwo))) << "4 points apart rather than 2";
    EXPECT_TRUE(lines == LinePoints(*ExampleArt(*redrawn)));
    EXPECT_TRUE(LinePoints(*ExampleArt(*own)) == LinePoints(*ExampleArt(*ownKept)));
}

// The example's guides shrunk to a fortieth around the origin, drawn 0.1
// points apart, then scaled to 30 % twice: the second scale stores 0.009, finer
// than the finest interval the lines are drawn at (0.01), and must give the
// finest lines, not lines at the document's 2 points.
TEST_F(StreamlineCli, ScalingBelowTheFinestIntervalDrawsTheFinestLines) {
    {
        auto document = LoadExample();
        ASSERT_TRUE(document);
        host::Art* art = ExampleArt(*document);
        ASSERT_TRUE(art);
        std::string error;
        for (host::Art* a = art->Plugin()->editGroup->FirstChild(); a; a = a->Next())
            if (a->Path())
                for (host::Anchor& anchor : a->Path()->anchors)
                    for (HostPoint* p : {&anchor.point, &anchor.in, &anchor.out}) *p = HostPoint{p->x / 40, p->y / 40};
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder / "small.json").string(), &error)) << error;
    }
    ASSERT_TRUE(Run("open small.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n"
                    "select Streamlines/0\ndialog \"type 4 0.1, ok\"\nflyout 127\n"
                    "dialog \"type 4 30, ok\"\nflyout 130\nsave once.json\n"
                    "dialog \"type 4 30, ok\"\nflyout 130\nsave twice.json\nshutdown\n"))
        << log;
    auto once = Load("once.json"), twice = Load("twice.json");
    ASSERT_TRUE(once && twice);
    const host::Art& art = *twice->LayerAt(0)->Group().FirstChild();
    EXPECT_NEAR(ParamsOf(art).interval, 0.009, 1e-6) << "the stored interval is kept as scaled";
    const int before = Count(*once->LayerAt(0)->Group().FirstChild()->Plugin()->resultGroup);
    const int after = Count(*art.Plugin()->resultGroup);
    EXPECT_GT(before, 100);
    EXPECT_GT(after, 2 * before) << "0.01 points apart rather than 0.03";
}

// The bundled example's art draws at the document's interval (it stores no
// data). At 0.1 points its guides would need a grid of some three million
// cells: refreshing it is refused with an alert that names the interval and
// the guides' size and what it would take, and the lines it had stay.
TEST_F(StreamlineCli, AnUpdateTooLargeIsRefusedWithAnAlertAndKeepsTheLines) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "streamlines.json");
    ASSERT_TRUE(Run("open streamlines.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\n"
                    "flyout 102\nselect Streamlines/0\nflyout 140\nsave before.json\n"
                    "dialog \"type 4 0.1, ok\"\nflyout 102\nselect Streamlines/0\nflyout 140\nsave after.json\n"
                    "shutdown\n"))
        << log;
    EXPECT_NE(log.find("alert: The stream lines cannot be made at an interval of 0.1 pt over "), std::string::npos)
        << log;
    // The alert gives what the grid would take, some hundreds of bytes a cell.
    const size_t need = log.find("they need ");
    ASSERT_NE(need, std::string::npos) << log;
    const double megabytes = std::strtod(log.c_str() + need + 10, nullptr);
    EXPECT_GT(megabytes, 500) << log;
    EXPECT_LT(megabytes, 5000) << log;
    auto before = Load("before.json"), after = Load("after.json");
    ASSERT_TRUE(before && after);
    const std::vector<double> lines = LinePoints(*before->LayerAt(0)->Group().FirstChild());
    EXPECT_GT(lines.size(), 1000u);
    EXPECT_EQ(LinePoints(*after->LayerAt(0)->Group().FirstChild()), lines);
}

// The example's guides moved to within a tenth of a point of the largest
// position a document holds: the lines' outermost cells lie beyond it, the
// host refuses to move them into place, and the update says so and keeps the
// lines the art had (they were left part at the origin, part in place).
TEST_F(StreamlineCli, LinesBeyondTheDocumentsPositionsAreRefusedWithAnAlertAndTheOldOnesStay) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "streamlines.json");
    ASSERT_TRUE(Run("open streamlines.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\n"
                    "flyout 102\nsave before.json\nmove Streamlines/0 999999920.9 0\nsave after.json\nshutdown\n"))
        << log;
    EXPECT_NE(log.find("alert: The stream lines cannot be placed where the guides lie: some would reach beyond the "
                       "positions the document holds."),
              std::string::npos)
        << log;
    auto before = Load("before.json"), after = Load("after.json");
    ASSERT_TRUE(before && after);
    const std::vector<double> lines = LinePoints(*ExampleArt(*before));
    EXPECT_GT(lines.size(), 1000u);
    EXPECT_EQ(LinePoints(*ExampleArt(*after)), lines);
}

// Parameters on the example, with 100 MB set aside: the dialog's own minimum
// of 0.1 points cannot work for guides this large, so the dialog says the
// finest interval that does and holds the interval to it; typing 0.1 then
// draws at that finest interval rather than leaving no lines.
TEST_F(StreamlineCli, TheDialogSaysTheFinestIntervalTheGuidesAllow) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "streamlines.json");
    ASSERT_TRUE(Run("open streamlines.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\n"
                    "flyout 102\nselect Streamlines/0\ndialog \"read 12, type 4 0.1, focus 6, read 4, ok\"\n"
                    "flyout 127\nsave fine.json\nshutdown\n",
                    "VELMAR_PREVIEW_MEMORY_MB=100 "))
        << log;
    const std::string shown = FinestSaid();
    ASSERT_FALSE(shown.empty()) << log;
    const double finest = std::strtod(shown.c_str(), nullptr);
    EXPECT_GT(finest, 0.1) << log;
    EXPECT_LT(finest, 1) << log;
    EXPECT_NE(log.find("control 4 of \"Stream Lines\" reads \"" + shown.substr(0, 4)), std::string::npos)
        << "0.1 typed shows as the finest interval\n" << log;
    auto fine = Load("fine.json");
    ASSERT_TRUE(fine);
    const host::Art& art = *fine->LayerAt(0)->Group().FirstChild();
    EXPECT_NEAR(ParamsOf(art).interval, finest, 1e-9) << "0.1 typed is held to the finest interval";
    EXPECT_GT(Count(*art.Plugin()->resultGroup), 100) << "the lines are drawn";
    EXPECT_EQ(log.find("alert: The stream lines cannot"), std::string::npos) << "no refusal\n" << log;
    EXPECT_NE(log.find("alert: The value must lie between " + shown + " and 10 pt: the nearest, " + shown +
                       ", was put in."),
              std::string::npos)
        << "the typed value held to the finest is said\n" << log;
}

// The note gives the finest interval in the document's ruler unit, as the edit
// shows lengths.
TEST_F(StreamlineCli, TheFinestIntervalIsSaidInTheRulerUnit) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "streamlines.json");
    ASSERT_TRUE(Run("open streamlines.json\nstart\nruler-unit in\nselect Original/0\nflyout 101\n"
                    "dialog \"type 4 0.03, ok\"\nflyout 102\nselect Streamlines/0\n"
                    "dialog \"read 12, type 4 0.001, focus 6, read 4, cancel\"\nflyout 127\nshutdown\n",
                    "VELMAR_PREVIEW_MEMORY_MB=100 "))
        << log;
    const std::string shown = FinestSaid();
    ASSERT_FALSE(shown.empty()) << log;
    EXPECT_NE(shown.find(" in"), std::string::npos) << shown;
    EXPECT_LT(std::strtod(shown.c_str(), nullptr), 0.1) << shown;
    EXPECT_NE(log.find("control 4 of \"Stream Lines\" reads \"" + shown + "\""), std::string::npos)
        << "0.001 in typed shows as the finest interval\n" << log;
}

// A stored interval of 0, below 0, infinite or not a number draws the lines at
// the document's interval. Parameters shows that interval, and OK without a
// change changes nothing: neither the stored data nor the lines.
TEST_F(StreamlineCli, ParametersShowTheIntervalAnUnusableStoredOneDrawsAt) {
    for (const double stored : {0.0, -1.0, HUGE_VAL, std::nan("")}) {
        auto document = LoadExample();
        ASSERT_TRUE(document);
        host::Art* art = ExampleArt(*document);
        ASSERT_TRUE(art);
        StreamlineParams params = kDefaultStreamlineParams;
        params.interval = stored;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&params);
        art->Plugin()->data.assign(bytes, bytes + sizeof params);
        std::string error;
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder / "stored.json").string(), &error)) << error;
        ASSERT_TRUE(Run("open stored.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\n"
                        "flyout 102\nselect Streamlines/0\nflyout 140\nsave before.json\n"
                        "dialog \"read 4, ok\"\nflyout 127\nsave after.json\nshutdown\n"))
            << stored << "\n" << log;
        EXPECT_NE(log.find("control 4 of \"Stream Lines\" reads \"2"), std::string::npos) << stored << "\n" << log;
        auto before = Load("before.json"), after = Load("after.json");
        ASSERT_TRUE(before && after);
        const host::Art& was = *before->LayerAt(0)->Group().FirstChild();
        const host::Art& is = *after->LayerAt(0)->Group().FirstChild();
        EXPECT_GT(LinePoints(was).size(), 1000u) << stored;
        EXPECT_EQ(LinePoints(is), LinePoints(was)) << stored;
        EXPECT_EQ(is.Plugin()->data, was.Plugin()->data) << stored;
    }
}

TEST_F(StreamlineCli, DashArtInTheEditGroupGivesUpItsLinesOtherPluginArtIsRemoved) {
    const char* const line = R"({"type":"path","closed":false,"style":{"strokeWidth":0.2},"anchors":[)"
                             R"({"point":[0,%d],"in":[0,%d],"out":[0,%d],"corner":1},)"
                             R"({"point":[100,%d],"in":[100,%d],"out":[100,%d],"corner":1}]})";
    auto path = [&](int y) {
        char text[512];
        std::snprintf(text, sizeof text, line, y, y, y, y, y, y);
        return std::string(text);
    };
    const std::string document =
        R"({"format":"velmar-document","version":1,"layers":[{"title":"L","art":[)"
        R"({"type":"pluginArt","group":"Ostrand VectorField","edit":{"children":[)" +
        path(0) + R"(,{"type":"pluginArt","group":"Ostrand Rich Curve","edit":{"children":[)" + path(20) +
        R"(]},"result":{"children":[]}},{"type":"pluginArt","group":"Ostrand Crop","edit":{"children":[)" +
        path(30) + R"(]},"result":{"children":[]}},)" + path(40) + R"(]},"result":{"children":[]}}]}]})";
    std::ofstream(folder / "dash.json") << document;
    ASSERT_TRUE(Run("open dash.json\nstart\nselect L/0\ndialog \"ok\"\nflyout 127\nsave after.json\nshutdown\n"))
        << log;
    auto after = Load("after.json");
    ASSERT_TRUE(after);
    const host::Art* art = after->LayerAt(0)->Group().FirstChild();
    ASSERT_TRUE(art && art->Plugin());
    std::vector<double> guides;
    for (const host::Art* a = art->Plugin()->editGroup->FirstChild(); a; a = a->Next()) {
        ASSERT_TRUE(a->Path()) << "no plug-in art is left in the edit group";
        guides.push_back(a->Path()->anchors[0].point.y);
    }
    EXPECT_EQ(guides, (std::vector<double>{0, 20, 40})) << "the dash art's line in its place, the crop art gone";
    EXPECT_GT(Count(*art->Plugin()->resultGroup), 10);
}

// The bundled example's lines, saved by the host with 1, 2 and 8 threads: the
// same file byte for byte, with lines in it.
TEST_F(StreamlineCli, TheSavedLinesDoNotDependOnTheThreads) {
    fs::copy_file(fs::path(VELMAR_SOURCE_DIR) / "examples" / "streamlines.json", folder / "example.json");
    std::vector<std::string> saved;
    for (const char* threads : {"1", "2", "8"}) {
        const std::string name = std::string("threads-") + threads + ".json";
        ASSERT_TRUE(Run("open example.json\nstart\nsave " + name + "\nshutdown\n",
                        std::string("OMP_NUM_THREADS=") + threads + " "))
            << log;
        saved.push_back(ReadAll(folder / name));
    }
    auto document = Load("threads-1.json");
    ASSERT_TRUE(document);
    const host::Art* art = ExampleArt(*document);
    ASSERT_TRUE(art);
    EXPECT_GT(Count(*art->Plugin()->resultGroup), 50);
    EXPECT_TRUE(saved[1] == saved[0]) << "2 threads";
    EXPECT_TRUE(saved[2] == saved[0]) << "8 threads";
}

}  // namespace
}  // namespace host_tests
