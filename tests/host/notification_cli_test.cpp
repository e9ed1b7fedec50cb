// The command line edits a line after the preview exists, and the preview it
// writes shows the edit: the host's notifications reach the plug-in module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "host/io/document_file.h"
#include "host_program.h"
#include "host/io/png_codec.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"

namespace {

namespace fs = std::filesystem;

// The document: a line at y = 25 in "Lines", a preview raster "[$]" not yet
// drawn and a flat gray original image "[*]" of 100 x 50 points.
std::unique_ptr<host::Document> EngraveDocument() {
    auto document = std::make_unique<host::Document>();
    host::Document& doc = *document;
    host::Layer& lines = doc.InsertLayer(0, u"Lines");
    host::Layer& preview = doc.InsertLayer(0, u"[$]");
    host::Layer& original = doc.InsertLayer(2, u"[*]");
    host::Art* art = nullptr;
    EXPECT_EQ(doc.NewArt(host::ArtType::path, kHostPlaceInsideLast, lines.Group(), &art), kHostOK);
    host::PathData& path = *art->Path();
    for (HostPoint p : {HostPoint{10, 25}, HostPoint{80, 25}}) path.anchors.push_back(host::Anchor{p, p, p, 1});
    path.style.strokePaint = 1;
    path.style.strokeWidth = 0.1;
    EXPECT_EQ(doc.NewArt(host::ArtType::raster, kHostPlaceInsideLast, preview.Group(), &art), kHostOK);
    art->Raster()->Resize(1, 1);
    doc.Rename(*art, u"[$]");
    EXPECT_EQ(doc.NewArt(host::ArtType::raster, kHostPlaceInsideLast, original.Group(), &art), kHostOK);
    art->Raster()->Resize(100, 50);
    art->Raster()->pixels.assign(100 * 50, 128);
    art->Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, 50};
    doc.Rename(*art, u"[*]");
    return document;
}

struct Gray {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// A gray PNG as the preview verb writes it; its size from the header.
Gray ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Gray gray;
    if (png.size() < 24) return gray;
    auto be32 = [&](size_t at) { return int32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    gray.width = be32(16);
    gray.height = be32(20);
    std::string error;
    EXPECT_TRUE(host::DecodeGrayPng(png, gray.width, gray.height, &gray.pixels, &error)) << error;
    return gray;
}

// The mean row of the pixels the lines inked (anything but the original's 128).
double InkedRow(const Gray& gray) {
    double sum = 0;
    int count = 0;
    for (int32_t y = 0; y < gray.height; ++y)
        for (int32_t x = 0; x < gray.width; ++x)
            if (gray.pixels[static_cast<size_t>(y) * gray.width + x] != 128) sum += y, ++count;
    return count ? sum / count : -1;
}

TEST(NotificationScript, AMovedLineShowsInThePreviewWritten) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("velmar_notify_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(host::SaveDocumentFile(*EngraveDocument(), (dir / "engrave.json").string(), &error)) << error;
    {
        std::ofstream script(dir / "edit.script");
        script << "open " << (dir / "engrave.json").string() << "\n"
               << "start\n"
               << "zoom 2\n"
               << "preview " << (dir / "before.png").string() << "\n"
               << "move Lines/0 0 -10\n"
               << "preview " << (dir / "after.png").string() << "\n"
               << "shutdown\n";
    }
    const std::string command = host_tests::HostCommand("--module '" VELMAR_MODULE_PATH "' '" +
                                                        (dir / "edit.script").string() + "' > '" +
                                                        (dir / "out.txt").string() + "' 2>&1");
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "out.txt").rdbuf();

    const Gray before = ReadPng(dir / "before.png");
    const Gray after = ReadPng(dir / "after.png");
    ASSERT_GT(before.width, 1) << "the zoom refitted and drew the preview";
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    const double pixelsPerPoint = before.width / 100.0;
    ASSERT_GT(InkedRow(before), 0);
    EXPECT_NEAR(InkedRow(after) - InkedRow(before), 10 * pixelsPerPoint, 1.0) << "the line moved 10 points down";
    fs::remove_all(dir);
}

// Opening a document tells the plug-in that the document changed, nothing more:
// whether the plug-in was started before or after the opening, the first verb
// after it reports no art as new. Here a layer whose dash level is set but
// whose dashed lines are not wrapped yet stays so (a change of its art would
// wrap them, as a report of every art as new did).
TEST(NotificationScript, AnOpenedDocumentHoldsNoChangesToReport) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("velmar_opened_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    auto document = host::LoadDocumentFile(VELMAR_SOURCE_DIR "/examples/dash.json", &error);
    ASSERT_TRUE(document) << error;
    const int32_t level = 50;
    const float size = 1.0f;
    host::Bytes dash(8);
    std::memcpy(dash.data(), &level, 4);
    std::memcpy(dash.data() + 4, &size, 4);
    document->FindLayerTitled(u"Lines")->Group().Dict().Set("dash", dash);
    host::Layer* original = document->FindLayerTitled(u"Original");
    ASSERT_TRUE(original && original->Group().FirstChild());
    original->title = u"[*]";  // the example's image assigned as the original
    document->Rename(*original->Group().FirstChild(), u"[*]");
    ASSERT_TRUE(host::SaveDocumentFile(*document, (dir / "leveled.json").string(), &error)) << error;

    auto pluginArtIn = [&](const char* order) {
        const fs::path saved = dir / (std::string(order) + ".json");
        const std::string actions =
            std::string(order) == "open-first" ? "open leveled.json; start" : "start; open leveled.json";
        const std::string command = "cd '" + dir.string() + "' && " +
                                    host_tests::HostCommand("-c '" + actions + "; layer Lines; save " + saved.string() +
                                                            "; shutdown' > out.txt 2>&1");
        EXPECT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "out.txt").rdbuf();
        auto after = host::LoadDocumentFile(saved.string(), &error);
        size_t count = 0;
        if (!after) return count;
        for (const host::Art* a = after->FindLayerTitled(u"Lines")->Group().FirstChild(); a; a = a->Next())
            count += a->Type() == host::ArtType::plugin ? 1 : 0;
        return count;
    };
    EXPECT_EQ(pluginArtIn("open-first"), 0u);
    EXPECT_EQ(pluginArtIn("start-first"), 0u);
    fs::remove_all(dir);
}

// Edits the verbs refuse, each with its reason; the document is left as it was.
struct BadEdit {
    const char* action;
    const char* reason;
};

class NotificationScriptRefuses : public testing::TestWithParam<BadEdit> {};

TEST_P(NotificationScriptRefuses, ABadEdit) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("velmar_refuse_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(host::SaveDocumentFile(*EngraveDocument(), (dir / "engrave.json").string(), &error)) << error;
    const std::string command = host_tests::HostCommand(
        "--module '" VELMAR_MODULE_PATH "' -c 'open " + (dir / "engrave.json").string() + "; " + GetParam().action +
        "' > '" + (dir / "out.txt").string() + "' 2>&1");
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(dir / "out.txt");
    const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(output.find(GetParam().reason), std::string::npos) << output;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, NotificationScriptRefuses,
    testing::Values(BadEdit{"zoom 0", "cannot be multiplied"}, BadEdit{"zoom nan", "not a finite number"},
                    BadEdit{"scroll 1e999 0", "not a finite number"}, BadEdit{"move Lines/0 x 1", "not a finite"},
                    BadEdit{"move Lines/7 1 1", "names no art"}, BadEdit{"stroke-width Lines/0 -1", "cannot be negative"},
                    BadEdit{"stroke-width [*]/0 1", "holds no path"}, BadEdit{"hide-layer Nowhere", "no layer"},
                    BadEdit{"zoom", "takes 1 argument"},
                    BadEdit{"stroke-width Lines/0 1e300", "beyond what a document can hold"},
                    BadEdit{"move Lines/0 1e300 0", "would leave what a document can hold"}));

}  // namespace
