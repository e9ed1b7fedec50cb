// A stand-in host with the module loaded (not started) so that the dash group
// can be registered, an open document of a layer "Lines" and a layer "[*]"
// holding the original image, the suites held as the plug-in holds them, and
// the shared gray copy of the original loaded, for the dash effect's parts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/dash_plugin_group.h"
#include "host/host.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "support/module_host.h"

namespace dash_test {

// The image covers x 0..W and y 0..H points, one pixel a point, rows down from
// y = H.
using PixelFn = std::function<uint8_t(int32_t column, int32_t row)>;

class DashTest : public ::testing::Test {
public:
    static constexpr int kLines = 0;
    static constexpr int kOriginal = 1;

    DashTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        document->InsertLayer(1, u"[*]");
        app.Host().SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
        EXPECT_EQ(gDashGroup.Register(app.Module().Ref(), 601, "Ostrand Rich Curve", 0x2040), 0);
        gDashGroup.m_dividerArt = nullptr;
    }
    ~DashTest() override {
        gOriginalImage.LoadFromRaster(nullptr);
        gDashGroup.ClearGroup();
        ClearPluginGroupRegistry();
        loader.reset();
        suites::basic = nullptr;
    }

    host::Document& Doc() { return *app.Host().CurrentDocument(); }
    HostArt LayerGroup(int index) { return Doc().LayerAt(index)->Group().Handle(); }
    host::Art& Model(HostArt art) { return *Doc().FindArt(art); }
    HostArt Lines() { return LayerGroup(kLines); }

    HostArt Make(host::ArtType type, HostArt parent) {
        host::Art* made = nullptr;
        EXPECT_EQ(Doc().NewArt(type, kHostPlaceInsideLast, Model(parent), &made), kHostOK);
        return made->Handle();
    }

    // The original image of width x height points and its gray copy.
    void MakeOriginal(int32_t width, int32_t height, const PixelFn& pixel) {
        const HostArt raster = Make(host::ArtType::raster, LayerGroup(kOriginal));
        host::RasterData& data = *Model(raster).Raster();
        data.Resize(width, height);
        data.matrix = HostMatrix{1, 0, 0, 1, 0, static_cast<double>(height)};
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column)
                data.pixels[static_cast<size_t>(row) * width + column] = pixel(column, row);
        Doc().Rename(Model(raster), u"[*]");
        ASSERT_EQ(gOriginalImage.LoadFromRaster(raster), 0);
    }
    void MakeFlatOriginal(uint8_t gray) {
        MakeOriginal(200, 100, [gray](int32_t, int32_t) { return gray; });
    }

    // A straight, dash-patterned black path through the points, stroked 0.2 pt.
    HostArt MakeLine(HostArt parent, const std::vector<HostPoint>& points, int16_t dashes = 2) {
        const HostArt path = Make(host::ArtType::path, parent);
        host::PathData& data = *Model(path).Path();
        for (const HostPoint& p : points) data.anchors.push_back(host::Anchor{p, p, p, 1});
        data.style.strokePaint = 1;
        data.style.strokeWidth = 0.2;
        data.style.dashCount = dashes;
        return path;
    }

    // The layer's "dash" entry: level in percent, size in millimetres.
    void SetDash(int32_t level, float size, int layer = kLines) {
        host::Bytes bytes(8);
        std::memcpy(bytes.data(), &level, 4);
        std::memcpy(bytes.data() + 4, &size, 4);
        Doc().LayerAt(layer)->Group().Dict().Set("dash", bytes);
    }

    // A dash art in the layer holding the given art, made as the plug-in makes it.
    HostArt Wrap(HostArt art) {
        const HostArt parent = Parent(art);
        const std::vector<HostArt> before = Children(parent);
        EXPECT_EQ(gDashGroup.WrapInDashArt(art), 0);
        for (HostArt child : Children(parent))
            if (Model(child).Plugin() && std::find(before.begin(), before.end(), child) == before.end()) return child;
        ADD_FAILURE() << "no dash art made";
        return nullptr;
    }
    HostArt Parent(HostArt art, int levels = 1) {
        host::Art* a = &Model(art);
        for (int i = 0; i < levels && a; ++i) a = a->Parent();
        return a ? a->Handle() : nullptr;
    }
    HostArt Result(HostArt dashArt) { return Model(dashArt).Plugin()->resultGroup->Handle(); }
    HostArt Edit(HostArt dashArt) { return Model(dashArt).Plugin()->editGroup->Handle(); }

    std::vector<HostArt> Children(HostArt parent) {
        std::vector<HostArt> children;
        for (host::Art* a = Model(parent).FirstChild(); a; a = a->Next()) children.push_back(a->Handle());
        return children;
    }
    // Every path below the art, depth first, first to last.
    std::vector<HostArt> PathsBelow(HostArt art) {
        std::vector<HostArt> paths;
        for (HostArt child : Children(art)) {
            if (Model(child).Path())
                paths.push_back(child);
            else
                for (HostArt p : PathsBelow(child)) paths.push_back(p);
        }
        return paths;
    }
    std::string Name(HostArt art) {
        const std::u16string name = Model(art).Name();
        return std::string(name.begin(), name.end());
    }

    testing_support::ModuleHost app;
    std::unique_ptr<SuiteLoader> loader;
};

}  // namespace dash_test
