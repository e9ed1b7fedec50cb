// Helpers of the document file tests: where fixtures are, scratch files, and a
// document that holds something of everything the format keeps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "host/model/document.h"

namespace host_tests {

// Reads the environment variable first, so a run can point the tests at another data folder.
// Otherwise it goes two folders up from this header's own path (tests/host, then tests) and into
// "data".
inline std::filesystem::path TestDataDir() {
    if (const char* dir = std::getenv("VELMAR_TEST_DATA")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

// Reads in binary mode, so the text comes back byte for byte. A file that cannot be opened gives
// an empty string rather than an error.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Truncates, so a shorter text leaves no tail of an earlier one. A failed write is not reported,
// so callers check the result by reading the file back.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A fresh scratch path per test.
inline std::filesystem::path ScratchFile(const std::string& name) {
    // Must be called while a test runs, since it takes the suite and test names from the running
    // test. Those names give each test its own folder, so tests never share scratch files. A file
    // left at the returned path by an earlier run is not removed here.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "velmar-document-tests" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Fills a document with every kind of thing a file keeps.
inline void FillRichDocument(host::Document& doc, HostPluginGroup group) {
    using namespace host;
    // The round-trip test expects NaN and negative infinity to come back equal, so dictionary
    // numbers must carry non-finite values that path coordinates refuse.
    doc.Dict().Set("StrokeInterval", 0.25);
    doc.Dict().Set("odd", std::numeric_limits<double>::quiet_NaN());
    doc.Dict().Set("far", -std::numeric_limits<double>::infinity());
    // A title mixing CJK characters and ASCII checks that UTF-16 titles survive the text form.
    Layer& lines = doc.InsertLayer(0, u"线 art");
    // A second layer that is both locked and hidden, so each flag is checked apart from the
    // defaults.
    Layer& original = doc.InsertLayer(1, u"[*]");
    original.editable = false;
    original.visible = false;

    // The layer's own group carries one dictionary value of each kind: bool, 32-bit, negative
    // 64-bit, UTF-8 string, bytes and empty bytes.
    Art& layerGroup = lines.Group();
    layerGroup.Dict().Set("B||W", true);
    layerGroup.Dict().Set("strkShap", int32_t{0x01020304});
    layerGroup.Dict().Set("timeStamp", int64_t{-5});
    layerGroup.Dict().Set("dvdr", std::string("分隔 divider"));
    layerGroup.Dict().Set("LevelProfile", Bytes{0, 0, 0x80, 0x3F, 0, 0, 0, 0});
    layerGroup.Dict().Set("empty", Bytes{});
    doc.Rename(layerGroup, u"[~2.5,1~]");

    Art* path = nullptr;
    // NewArt hands the new art back through the out pointer. kHostPlaceInsideLast appends it, so
    // this path is the group's first child until the plug-in art is placed first below.
    doc.NewArt(ArtType::path, kHostPlaceInsideLast, layerGroup, &path);
    PathData& data = *path->Path();
    data.closed = true;
    // The 1e-300 coordinate checks that a number near the bottom of the double range survives as
    // text.
    data.anchors = {Anchor{{0.1, -2}, {0, 0}, {1e-300, 3}, 1}, Anchor{{5, 5}, {4, 4}, {6, 6}, 0}};
    data.style.fillPaint = 1;
    data.style.fillColor = {kColorFour, {0.1, 0.2, 0.3, 0.4}};
    data.style.strokeColor = {kColorThree, {1, 1, 1, 0}};
    data.style.strokeWidth = 0.3;
    data.style.dashCount = 2;
    data.style.lineCap = 1;
    data.style.miterLimit = 1.25;
    data.style.evenOdd = 1;
    path->Dict().Set("leftBlend0", Bytes(48, 7));
    // The path data was edited directly, so the change is reported to the document afterwards.
    doc.NoteChange(*path);
    doc.Rename(*path, u"rail(4,) [^]");
    doc.SetAttributes(*path, 0x80807, 0x80805);

    Art* compound = nullptr;
    doc.NewArt(ArtType::compoundPath, kHostPlaceInsideLast, layerGroup, &compound);
    Art* member = nullptr;
    doc.NewArt(ArtType::path, kHostPlaceInsideLast, *compound, &member);
    // A compound path with one member path, plus the raw excluded flag, which the file must keep
    // too.
    compound->SetExcludedRaw(true);

    // A hidden sublayer with settings of its own, its art and a sublayer of its own.
    Layer& sub = *doc.InsertSublayer(lines, nullptr, u"sub");
    sub.visible = false;
    sub.Group().Dict().Set("strkMode", int32_t{2});
    Art* subPath = nullptr;
    doc.NewArt(ArtType::path, kHostPlaceInsideLast, sub.Group(), &subPath);
    doc.InsertSublayer(sub, nullptr, u"deeper")->editable = false;

    Art* plugin = nullptr;
    // kHostPlaceInsideFirst puts the plug-in art ahead of the path, making the path art[1] of
    // layer 0. The group name attached here is what a reader uses to bind the art again.
    doc.NewArt(ArtType::plugin, kHostPlaceInsideFirst, layerGroup, &plugin);
    doc.AttachPluginGroup(*plugin, group, "Ostrand VectorField");
    // The parameters include 0 and 255 bytes, so the data must be kept as raw bytes.
    const uint8_t params[5] = {1, 0, 255, 9, 0};
    doc.WritePluginData(*plugin, 0, params, 5);
    Art* guide = nullptr;
    doc.NewArt(ArtType::path, kHostPlaceInsideLast, *plugin->Plugin()->editGroup, &guide);
    doc.Rename(*guide, u"--");
    Art* shown = nullptr;
    doc.NewArt(ArtType::group, kHostPlaceInsideLast, *plugin->Plugin()->resultGroup, &shown);
    Art* inner = nullptr;
    // This plug-in art is never attached to a group, so the file must also keep plug-in art that
    // has no group.
    doc.NewArt(ArtType::plugin, kHostPlaceInsideLast, *shown, &inner);  // unattached plug-in art

    Art* raster = nullptr;
    doc.NewArt(ArtType::raster, kHostPlaceInsideLast, original.Group(), &raster);
    // The pixel count follows the raster's own format, so the loop runs over pixels.size(). The
    // cast wraps: i = 15 gives 255, and i = 16 gives 272, stored as 16.
    raster->Raster()->Resize(5, 3);
    for (size_t i = 0; i < raster->Raster()->pixels.size(); ++i)
        raster->Raster()->pixels[i] = static_cast<uint8_t>(i * 17);
    // A negative y scale flips the raster, so signed matrix values are covered.
    raster->Raster()->matrix = {0.5, 0, 0, -0.5, 10, 20};
    doc.NoteChange(*raster);
    doc.Rename(*raster, u"[*]");
    doc.SetAttributes(*raster, kHostArtLocked, kHostArtLocked);
    Art* empty = nullptr;
    // This raster is never resized, so an empty pixel buffer is saved with its color space and bit
    // depth.
    doc.NewArt(ArtType::raster, kHostPlaceInsideLast, original.Group(), &empty);
    empty->Raster()->colorSpace = 2;
    empty->Raster()->bitsPerPixel = 24;
}

}  // namespace host_tests
