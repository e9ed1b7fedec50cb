// A stand-in host with an open document and the suites held as the plug-in
// holds them, for the engine's parts that read the document: layer 0 "Lines"
// for line art, layer 1 "[*]" for the original image.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/line_interval.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "sdk/result_codes.h"
#include "shell/module_objects.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace engine_test {

// Points a process-wide suite pointer at a copy of its table for the life of
// the object, so that a test can put spies or failures into single slots.
template <class Table>
class SuiteOverride {
public:
    explicit SuiteOverride(const Table*& pointer)
        : pointer_(pointer), original_(pointer), copy_(std::make_unique<Table>(*pointer)) {
        pointer_ = copy_.get();
    }
    ~SuiteOverride() { pointer_ = original_; }
    SuiteOverride(const SuiteOverride&) = delete;
    SuiteOverride& operator=(const SuiteOverride&) = delete;

    Table& Slots() { return *copy_; }
    const Table& Original() const { return *original_; }

private:
    const Table*& pointer_;
    const Table* original_;
    std::unique_ptr<Table> copy_;
};

// The code a slot answers once a test makes it fail.
constexpr HostErr kInjected = HostFourCC('T', 'E', 'S', 'T');

// A pixel of a raster made by a test, from its column and row.
using PixelFn = std::function<uint8_t(int32_t column, int32_t row)>;

class EngineDocumentTest : public ::testing::Test {
public:
    static constexpr int kLinesLayer = 0;
    static constexpr int kOriginalLayer = 1;

    EngineDocumentTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        document->InsertLayer(1, u"[*]");
        host.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
        // The shared copy of the original image starts empty, whatever a test
        // before loaded into it.
        gOriginalImage.LoadFromRaster(nullptr);
    }
    ~EngineDocumentTest() override {
        gOriginalImage.LoadFromRaster(nullptr);
        loader.reset();
        suites::basic = nullptr;
    }

    host::Document& Doc() { return *host.CurrentDocument(); }
    HostArt LayerGroup(int index) { return Doc().LayerAt(index)->Group().Handle(); }
    host::Art& Model(HostArt art) { return *Doc().FindArt(art); }

    HostArt Make(host::ArtType type, HostArt parent) {
        host::Art* made = nullptr;
        EXPECT_EQ(Doc().NewArt(type, kHostPlaceInsideLast, Model(parent), &made), kHostOK);
        return made->Handle();
    }

    // A gray raster of width x height pixels placed by the matrix.
    HostArt MakeRaster(HostArt parent, int32_t width, int32_t height, const HostMatrix& matrix, const PixelFn& pixel) {
        const HostArt raster = Make(host::ArtType::raster, parent);
        host::RasterData& data = *Model(raster).Raster();
        data.Resize(width, height);
        data.matrix = matrix;
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column)
                data.pixels[static_cast<size_t>(row) * width + column] = pixel(column, row);
        return raster;
    }
    // The original image: a gray raster named "[*]" in the layer titled "[*]".
    HostArt MakeOriginal(int32_t width, int32_t height, const HostMatrix& matrix, const PixelFn& pixel) {
        const HostArt raster = MakeRaster(LayerGroup(kOriginalLayer), width, height, matrix, pixel);
        Doc().Rename(Model(raster), u"[*]");
        return raster;
    }

    // A path through the points with corner anchors, stroked with the width
    // (0: not stroked) and filled when asked.
    HostArt MakePath(HostArt parent, const std::vector<HostPoint>& points, double strokeWidth, bool closed = false,
                     bool filled = false) {
        const HostArt path = Make(host::ArtType::path, parent);
        host::PathData& data = *Model(path).Path();
        for (const HostPoint& p : points) data.anchors.push_back(host::Anchor{p, p, p, 1});
        data.closed = closed;
        data.style.strokePaint = strokeWidth > 0 ? 1 : 0;
        data.style.strokeWidth = strokeWidth;
        data.style.fillPaint = filled ? 1 : 0;
        return path;
    }
    // Moves every anchor of the path by (dx, dy), as an edit would.
    void MovePath(HostArt path, double dx, double dy) {
        for (host::Anchor& a : Model(path).Path()->anchors)
            for (HostPoint* p : {&a.point, &a.in, &a.out}) {
                p->x += dx;
                p->y += dy;
            }
        Doc().NoteChange(Model(path));
    }

    void SetView(const HostRect& bounds, double zoom) { Doc().view = host::DocumentView::Showing(bounds, zoom); }
    void SetInterval(double interval) { Doc().Dict().Set(kStrokeIntervalKey, interval); }

    host::Host host;
    std::unique_ptr<SuiteLoader> loader;
};

}  // namespace engine_test
