// AI Raster Suite: the record, matrix and pixels of raster art.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "document_fixture.h"

namespace host_tests {
namespace {

// Each test makes raster art on layer 0 through the document and checks what the AI Raster Suite
// table reads, writes or refuses against that art's stored pixels and stamp.
class RasterSuiteTest : public DocumentTest {
protected:
    RasterSuiteTest() { rasters = AcquireTable<HostRasterSuite>(host, kHostRasterSuite, kHostRasterSuiteVersion); }

    // A raster of w x h pixels numbered 0, 1, 2, ... row by row.
    HostArt MakeRaster(int32_t w, int32_t h) {
        const HostArt raster = Make(kHostArtRaster, kHostPlaceInsideLast, LayerGroup(0));
        host::RasterData& data = *doc->FindArt(raster)->Raster();
        data.Resize(w, h);
        // Fills the pixels with 0, 1, 2, … in row order, so pixel (x, y) holds y·w + x; a 4 × 3
        // raster holds 0 to 11.
        std::iota(data.pixels.begin(), data.pixels.end(), uint8_t{0});
        return raster;
    }
    const std::vector<uint8_t>& Pixels(HostArt raster) { return doc->FindArt(raster)->Raster()->pixels; }
    uint64_t Stamp(HostArt raster) { return doc->FindArt(raster)->Stamp(); }

    static HostRasterTile Tile(HostPixelRect area, void* pixels, int32_t rowBytes) {
        // The tile is set to channel 0 with one byte per pixel; the refused cases below change
        // just one of those fields and show the call is then refused.
        return HostRasterTile{area, 0, 1, pixels, rowBytes, 1};
    }

    const HostRasterSuite* rasters = nullptr;
};

TEST_F(RasterSuiteTest, RecordGivesBoundsFromTheOriginAndOneByteRows) {
    const HostArt raster = MakeRaster(5, 3);
    doc->FindArt(raster)->Raster()->colorSpace = 5;
    HostRasterRecord record{};
    ASSERT_EQ(rasters->GetRasterRecord(raster, &record), kHostOK);
    EXPECT_EQ(record.bounds.left, 0);
    EXPECT_EQ(record.bounds.top, 0);
    EXPECT_EQ(record.bounds.right, 5);
    EXPECT_EQ(record.bounds.bottom, 3);
    // With 8 bits per pixel and no padding, a 5-pixel row takes 5 bytes.
    EXPECT_EQ(record.rowBytes, 5);
    EXPECT_EQ(record.colorSpace, 5);
    EXPECT_EQ(record.bitsPerPixel, 8);
}

TEST_F(RasterSuiteTest, FailedReadsLeaveTheCallersPresets) {
    const HostArt path = Make(kHostArtPath, kHostPlaceInsideLast, LayerGroup(0));
    for (HostArt art : {ForeignArt(), path}) {
        HostRasterRecord record{};
        record.colorSpace = 255;
        record.bitsPerPixel = 255;
        EXPECT_NE(rasters->GetRasterRecord(art, &record), kHostOK);
        EXPECT_EQ(record.colorSpace, 255) << "a failed read counts as not gray";
        EXPECT_EQ(record.bitsPerPixel, 255);
        HostMatrix m{7, 7, 7, 7, 7, 7};
        EXPECT_NE(rasters->GetRasterMatrix(art, &m), kHostOK);
        EXPECT_EQ(m.a, 7);
    }
    // A null record pointer is refused as a bad parameter, not as a missing raster.
    EXPECT_EQ(rasters->GetRasterRecord(path, nullptr), kHostErrBadParam);
}

TEST_F(RasterSuiteTest, NewBoundsResizeAndWhitenWhileTheSameBoundsKeepThePixels) {
    const HostArt raster = MakeRaster(4, 2);
    HostRasterRecord record{};
    ASSERT_EQ(rasters->GetRasterRecord(raster, &record), kHostOK);
    record.colorSpace = 1;
    const uint64_t before = Stamp(raster);
    ASSERT_EQ(rasters->SetRasterRecord(raster, &record), kHostOK);
    // Index 5 still holds 5, the value MakeRaster gave it, so rewriting the same bounds keeps the
    // pixels but still moves the stamp forward.
    EXPECT_EQ(Pixels(raster)[5], 5) << "same bounds: pixels kept";
    EXPECT_EQ(doc->FindArt(raster)->Raster()->colorSpace, 1);
    EXPECT_GT(Stamp(raster), before);

    record.bounds = HostPixelRect{0, 0, 3, 6};
    ASSERT_EQ(rasters->SetRasterRecord(raster, &record), kHostOK);
    // The bounds 3 × 6 give 18 pixels, and each one is reset to 255, so none of the old numbering
    // survives.
    EXPECT_EQ(Pixels(raster), std::vector<uint8_t>(18, 255));
}

TEST_F(RasterSuiteTest, RecordsTheRasterCannotTakeAreRefused) {
    const HostArt raster = MakeRaster(2, 2);
    // The four cases are a left edge off the origin, a negative right edge, a row 65536 pixels
    // wide, and a 32768 × 32768 area; each one is refused, and the 2 × 2 raster keeps its 4
    // pixels.
    const HostPixelRect refused[] = {{1, 0, 3, 2}, {0, 0, -1, 2}, {0, 0, 1 << 16, 1}, {0, 0, 1 << 15, 1 << 15}};
    for (const HostPixelRect& bounds : refused) {
        HostRasterRecord record{bounds, 0, 0, 8};
        EXPECT_EQ(rasters->SetRasterRecord(raster, &record), kHostErrBadParam)
            << bounds.left << " " << bounds.right << " " << bounds.bottom;
    }
    EXPECT_EQ(Pixels(raster).size(), 4u);
}

TEST_F(RasterSuiteTest, MatrixRoundTripsAndRefusesValuesThatAreNotNumbers) {
    const HostArt raster = MakeRaster(1, 1);
    const HostMatrix m{0.5, 0, 0, 0.5, 10, 20};
    const uint64_t before = Stamp(raster);
    ASSERT_EQ(rasters->SetRasterMatrix(raster, &m), kHostOK);
    EXPECT_GT(Stamp(raster), before);
    HostMatrix read{};
    ASSERT_EQ(rasters->GetRasterMatrix(raster, &read), kHostOK);
    EXPECT_EQ(std::memcmp(&read, &m, sizeof m), 0);
    const HostMatrix bad{std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0};
    EXPECT_EQ(rasters->SetRasterMatrix(raster, &bad), kHostErrBadParam);
    ASSERT_EQ(rasters->GetRasterMatrix(raster, &read), kHostOK);
    EXPECT_EQ(read.a, 0.5);
}

TEST_F(RasterSuiteTest, ReadsAreClippedToTheBoundsAndLeaveTheRestOfTheBuffer) {
    const HostArt raster = MakeRaster(4, 3);  // pixel (x, y) = 4 y + x
    // Columns -1..2 and rows 1..4 into a buffer of rows 6 bytes apart.
    std::vector<uint8_t> buffer(6 * 4, 0xEE);
    // The 4 × 3 raster clips this area to columns 0..2 and rows 1..2, so buffer byte 1 gets pixel
    // (0, 1) = 4, buffer column 0 stands for x = -1 and keeps 0xEE, bytes 4 and 5 of each row lie
    // past the area's width of 4, and buffer rows 2 and 3 stand for raster rows 3 and 4, which lie
    // outside it.
    const HostRasterTile tile = Tile(HostPixelRect{-1, 1, 3, 5}, buffer.data(), 6);
    ASSERT_EQ(rasters->ReadTile(raster, &tile), kHostOK);
    const std::vector<uint8_t> expected = {0xEE, 4,    5,    6,    0xEE, 0xEE,  //
                                           0xEE, 8,    9,    10,   0xEE, 0xEE,  //
                                           0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,  //
                                           0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(buffer, expected);
}

TEST_F(RasterSuiteTest, WritesChangeTheClippedPixelsAndTheStamp) {
    const HostArt raster = MakeRaster(3, 2);
    const uint8_t source[] = {100, 101, 102, 103, 104, 105};  // two rows of three
    const uint64_t before = Stamp(raster);
    // The area x 1..3, y 1..2 clips to pixels (1, 1) and (2, 1) of the 3 × 2 raster, so only 100
    // and 101 from the first source row land, at indices 4 and 5; the tile's pointer is not const,
    // so the source array is cast to fit it.
    const HostRasterTile tile = Tile(HostPixelRect{1, 1, 4, 3}, const_cast<uint8_t*>(source), 3);
    ASSERT_EQ(rasters->WriteTile(raster, &tile), kHostOK);
    EXPECT_EQ(Pixels(raster), (std::vector<uint8_t>{0, 1, 2, 3, 100, 101}));
    EXPECT_GT(Stamp(raster), before);
}

TEST_F(RasterSuiteTest, TransfersThatMoveNothingAreRefused) {
    const HostArt raster = MakeRaster(4, 4);
    uint8_t buffer[64] = {};
    struct Case {
        const char* what;
        HostRasterTile tile;
    };
    // Each case either moves no pixel or does not match the raster's one-byte single-channel
    // layout; read and write must both refuse it.
    const Case cases[] = {
        {"wholly outside", Tile({4, 0, 6, 2}, buffer, 2)},
        {"empty area", Tile({1, 1, 1, 3}, buffer, 2)},
        {"rows closer than the area is wide", Tile({0, 0, 4, 2}, buffer, 3)},
        {"no buffer", Tile({0, 0, 2, 2}, nullptr, 2)},
        {"two bytes a pixel", HostRasterTile{{0, 0, 2, 2}, 0, 1, buffer, 4, 2}},
        {"another channel", HostRasterTile{{0, 0, 2, 2}, 1, 1, buffer, 2, 1}},
    };
    const std::vector<uint8_t> before = Pixels(raster);
    for (const Case& c : cases) {
        EXPECT_EQ(rasters->ReadTile(raster, &c.tile), kHostErrBadParam) << c.what;
        EXPECT_EQ(rasters->WriteTile(raster, &c.tile), kHostErrBadParam) << c.what;
    }
    // The refused calls must not have written any pixel.
    EXPECT_EQ(Pixels(raster), before);
    EXPECT_EQ(rasters->ReadTile(raster, nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
