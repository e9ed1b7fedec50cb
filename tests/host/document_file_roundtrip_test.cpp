// Document files: load -> save -> load gives the same document, plug-in art
// binds to the host's groups by name, and saving or opening never loses the
// open document.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "document_file_fixture.h"
#include "document_fixture.h"
#include "host/io/document_file.h"
#include "host/io/document_reader.h"
#include "host/io/document_writer.h"
#include "host/model/document_compare.h"
#include "host/model/handle_values.h"

namespace host_tests {
namespace {

using DocumentFile = DocumentTest;

// Writes the document, keeps the text in *text for the caller, reads it back, then binds plug-in
// art to the host's registered groups by name. It uses EXPECT, not ASSERT, so a failure returns
// null and each caller asserts on it.
std::unique_ptr<host::Document> Reload(host::Host& host, const host::Document& document, std::string* text) {
    std::string error;
    EXPECT_TRUE(host::WriteDocumentText(document, text, &error)) << error;
    auto loaded = host::ReadDocumentText(*text, &error);
    EXPECT_NE(loaded, nullptr) << error;
    if (loaded) host::BindToRegisteredGroups(host, *loaded);
    return loaded;
}

// lastHandle grows as the run hands out handles, so two saves of equal documents differ there. It
// is dropped before comparing.
nlohmann::json WithoutHandleMark(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text);
    json.erase("lastHandle");
    return json;
}

// The first reload shows that writing then reading keeps every part. The second shows that a
// loaded document writes the same JSON again, apart from the handle mark.
TEST_F(DocumentFile, SaveAndLoadKeepEverything) {
    host::Document original;
    FillRichDocument(original, RegisterGroup("Ostrand VectorField"));
    std::string first, second;
    auto loaded = Reload(host, original, &first);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(host::FirstDifference(original, *loaded), "");
    auto again = Reload(host, *loaded, &second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(host::FirstDifference(*loaded, *again), "");
    EXPECT_EQ(WithoutHandleMark(first), WithoutHandleMark(second));
}

// Two documents filled alike must compare equal before the change, so the difference found
// afterwards comes from that change alone.
TEST_F(DocumentFile, TheComparisonSeesAChange) {
    // Guards the round-trip test: a document that differs must not compare equal.
    host::Document a, b;
    const HostPluginGroup group = RegisterGroup("Ostrand VectorField");
    FillRichDocument(a, group);
    FillRichDocument(b, group);
    EXPECT_EQ(host::FirstDifference(a, b), "");
    // The plug-in art was placed first in the layer's group, so FirstChild()->Next() is the styled
    // path, reported as art[1].
    b.LayerAt(0)->Group().FirstChild()->Next()->Path()->style.miterLimit = 1.5;
    EXPECT_EQ(host::FirstDifference(a, b), "layers[0].art[1].style");
}

TEST_F(DocumentFile, AFixtureOpensWithItsContentAndGroupsBoundByName) {
    // The group is registered before opening, so the art in the file naming it binds to it.
    const HostPluginGroup crop = RegisterGroup("Ostrand Crop");
    std::string error;
    ASSERT_TRUE(host::OpenDocument(host, (TestDataDir() / "document_two_layers.json").string(), &error)) << error;
    host::Document& opened = *host.CurrentDocument();
    ASSERT_EQ(opened.LayerCount(), 2);
    EXPECT_EQ(opened.LayerAt(1)->title, u"[*]");
    EXPECT_FALSE(opened.LayerAt(1)->editable);
    EXPECT_EQ(*opened.Dict().Get<double>("StrokeInterval"), 1.5);
    // The layer dictionary's UTF-8 string must come back unchanged.
    EXPECT_EQ(*opened.LayerAt(0)->Group().Dict().Get<std::string>("dvdr"), "分隔");

    const std::vector<HostArt> art0 = Children(opened.LayerAt(0)->Group().Handle());
    ASSERT_EQ(art0.size(), 4u);
    EXPECT_EQ(Name(art0[0]), u"line (12,3>");
    EXPECT_EQ(Model(art0[0]).Path()->anchors.size(), 3u);
    EXPECT_EQ(Model(art0[0]).Path()->style.lineCap, 1);

    // Binding is checked through the host's plug-in group interface, not the model, since that is
    // what plug-ins see.
    HostPluginGroup bound = nullptr;
    ASSERT_EQ(groups->GetPluginArtGroup(art0[2], &bound), kHostOK);
    EXPECT_EQ(bound, crop);
    EXPECT_EQ(Name(Children(EditGroup(art0[2]))[0]), u"M");
    // Set to a non-null value first, so the test shows the call overwrites it with null for an
    // unknown group.
    bound = crop;
    ASSERT_EQ(groups->GetPluginArtGroup(art0[3], &bound), kHostOK);
    EXPECT_EQ(bound, nullptr);  // a group this host does not know
    EXPECT_EQ(Model(art0[3]).Plugin()->groupName, "Another Plug-in's Group");
    // Art whose group is unknown keeps the group's name and is marked dirty. Bound art is not
    // marked.
    EXPECT_TRUE(Model(art0[3]).Plugin()->dirty);
    EXPECT_FALSE(Model(art0[2]).Plugin()->dirty);

    const host::RasterData& raster = *Model(Children(opened.LayerAt(1)->Group().Handle())[0]).Raster();
    EXPECT_EQ(raster.pixels, (std::vector<uint8_t>{0, 128, 255, 255, 64, 32}));
    EXPECT_EQ(raster.matrix.a, 0.5);

    // Stamps carry on from the file: a change after opening is newer than any stored one.
    EXPECT_GE(Stamp(opened.LayerAt(0)->Group().Handle()), 40u);
    SetName(art0[0], u"moved");
    EXPECT_GT(Stamp(art0[0]), 40u);
}

TEST_F(DocumentFile, OpenedArtNeverTakesAHandleTheSavingRunHandedOut) {
    // The file claims a last handle 100000 beyond any this run has handed out. Art read from it
    // must get a handle above that mark, or it could reuse a handle from the saving run.
    const uint64_t mark = host::LastHandleValue() + 100000;
    const std::string text = R"({"format": "velmar-document", "version": 1, "lastHandle": )" + std::to_string(mark) +
                             R"(, "layers": [{"title": "L", "art": [{"type": "group", "children": []}]}]})";
    std::string error;
    auto loaded = host::ReadDocumentText(text, &error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_GT(loaded->LayerAt(0)->Group().FirstChild()->HandleValue(), mark);
}

TEST_F(DocumentFile, AFailedOpenKeepsTheOpenDocument) {
    // Art made in the open document before the failed opens, used afterwards to show that the
    // document still works.
    const HostArt kept = MakePath(LayerGroup(0));
    const auto bad = ScratchFile("bad.json");
    // The "art" value is a number, not an array, so the reader must name that exact place.
    WriteText(bad, R"({"format": "velmar-document", "version": 1, "layers": [{"title": "L", "art": 3}]})");
    std::string error;
    EXPECT_FALSE(host::OpenDocument(host, bad.string(), &error));
    EXPECT_NE(error.find("layers[0].art: expected an array"), std::string::npos) << error;
    // ScratchFile("none") only names a folder and does not create it, so the file's folder does
    // not exist.
    EXPECT_FALSE(host::OpenDocument(host, (ScratchFile("none") / "missing.json").string(), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(host.CurrentDocument(), doc);
    int16_t type = 0;
    EXPECT_EQ(art->GetArtType(kept, &type), kHostOK);
}

// A first clean save gives the file contents each refused save must leave untouched.
TEST_F(DocumentFile, SavingWhatTheFormatCannotKeepFailsAndLeavesTheFileAlone) {
    const auto file = ScratchFile("kept.json");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(host, file.string(), &error)) << error;
    const std::string before = ReadText(file);

    // The path is the first art of the second layer, and the raster the first of the first layer.
    // The expected messages use these places.
    const HostArt path = MakePath(LayerGroup(1));
    const HostArt raster = Make(kHostArtRaster, kHostPlaceInsideLast, LayerGroup(0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::function<void()> damage;
        const char* expected;
    } cases[] = {
        {[&] {
             Model(path).Path()->anchors = {host::Anchor{{0, nan}}};
         },
         "layers[1].art[0].anchors[0].point[1]: not a number"},
        {[&] {
             // 2e9 is refused as out of range even though it is finite.
             Model(path).Path()->anchors = {host::Anchor{{2e9, 0}}};
         },
         "layers[1].art[0].anchors[0].point[0]: number out of range"},
        {[&] { Model(path).Path()->anchors.resize(40000); },
         "layers[1].art[0].anchors: more anchors than a path can hold"},
        {[&] { Model(path).Path()->style.strokeWidth = -nan; }, "layers[1].art[0].style.strokeWidth: not a number"},
        {[&] { Model(raster).Raster()->matrix.tx = std::numeric_limits<double>::infinity(); },
         "layers[0].art[0].matrix[4]: number out of range"},
        {[&] {
             // Resizing fills a 2 by 2 buffer. Dropping the last byte leaves it one byte short of
             // the bounds.
             Model(raster).Raster()->Resize(2, 2);
             Model(raster).Raster()->pixels.pop_back();
         },
         "layers[0].art[0].pixels: the pixels do not fill the raster's bounds"},
        {[&] { Model(raster).Raster()->width = host::RasterData::kMaxSide + 1; },
         "layers[0].art[0].pixels: more pixels than a raster may hold"},
    };
    // Each case damages one value, checks the save fails with the file path prefixed to the
    // message and the file unchanged, and then resets the path and raster.
    for (const auto& c : cases) {
        host::Document& current = *host.CurrentDocument();
        c.damage();
        // Streams the expected text so a failing case is named.
        EXPECT_FALSE(host::SaveDocument(host, file.string(), &error)) << c.expected;
        EXPECT_EQ(error, file.string() + ": " + c.expected);
        EXPECT_EQ(ReadText(file), before);
        // Undo the damage for the next case.
        Model(path).Path()->anchors.clear();
        Model(path).Path()->style = host::DefaultPathStyle();
        *Model(raster).Raster() = host::RasterData{};
        // A refused save must not replace the open document.
        EXPECT_EQ(host.CurrentDocument(), &current);
    }
}

// Saving through the host records the file path on the document. TakeDocument takes the saved
// document out of the host, so opening installs a new one to compare against it.
TEST_F(DocumentFile, SaveThenOpenThroughTheHost) {
    FillRichDocument(*doc, RegisterGroup("Ostrand VectorField"));
    const auto file = ScratchFile("saved.json");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(host, file.string(), &error)) << error;
    EXPECT_EQ(doc->path, file.string());
    const auto saved = host.TakeDocument();
    ASSERT_TRUE(host::OpenDocument(host, file.string(), &error)) << error;
    EXPECT_EQ(host::FirstDifference(*saved, *host.CurrentDocument()), "");
}

TEST_F(DocumentFile, TheExampleOfTheFormatDescriptionReads) {
    // Goes from the data folder up to the project root and reads the format description page.
    const std::string page = ReadText(TestDataDir().parent_path().parent_path() / "docs" / "document-format.md");
    // The offset 8 is the length of the opening fence "```json\n". The example runs from there to
    // the next fence.
    const size_t start = page.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = page.find("```", start + 8);
    std::string error;
    auto example = host::ReadDocumentText(page.substr(start + 8, end - start - 8), &error);
    ASSERT_NE(example, nullptr) << error;
    // The last art of the example's first layer is plug-in art whose data holds one double.
    const host::Art& clip = *example->LayerAt(0)->Group().LastChild();
    double threshold = 0;
    ASSERT_EQ(clip.Plugin()->data.size(), sizeof threshold);
    // memcpy reads the double from the byte buffer without depending on its alignment.
    std::memcpy(&threshold, clip.Plugin()->data.data(), sizeof threshold);
    EXPECT_EQ(threshold, 30.0);
    EXPECT_EQ(example->LayerAt(1)->Group().FirstChild()->Raster()->pixels, (std::vector<uint8_t>{0, 255}));
}

}  // namespace
}  // namespace host_tests
