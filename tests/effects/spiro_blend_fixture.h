// A stand-in host with the module loaded (not started) so that the spiro blend
// group can be registered, an open document of a layer "Lines", and helpers
// that build blends of rails and read back their cross-curves.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/blend_steps.h"
#include "effects/spiro_blend_plugin_group.h"
#include "host/host.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "support/module_host.h"

namespace spiro_blend_test {

class SpiroBlendTest : public ::testing::Test {
public:
    SpiroBlendTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        app.Host().SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
        EXPECT_EQ(gSpiroBlendGroup.Register(app.Module().Ref(), 604, "Ostrand Spiro Blend", 0x2004), 0);
    }
    ~SpiroBlendTest() override {
        gSpiroBlendGroup.ClearGroup();
        ClearPluginGroupRegistry();
        loader.reset();
        suites::basic = nullptr;
    }

    host::Document& Doc() { return *app.Host().CurrentDocument(); }
    host::Art& Lines() { return Doc().LayerAt(0)->Group(); }
    host::Art& Add(host::ArtType type, host::Art& parent) {
        host::Art* made = nullptr;
        EXPECT_EQ(Doc().NewArt(type, kHostPlaceInsideLast, parent, &made), kHostOK);
        return *made;
    }

    // A blend art of the group; rails are added with AddRail.
    host::Art& NewBlend() {
        host::Art& art = Add(host::ArtType::plugin, Lines());
        art.Plugin()->group = gSpiroBlendGroup.Group();
        art.Plugin()->groupName = "Ostrand Spiro Blend";
        return art;
    }
    // A rail through the points with straight segments (handles at a third and
    // two thirds, so a segment's point at t is the linear one), added as the
    // edit group's first child: the rail added last is the last rail.
    host::Art& AddRail(host::Art& blend, const std::vector<HostPoint>& points, const char16_t* name = nullptr) {
        host::Art* rail = nullptr;
        EXPECT_EQ(Doc().NewArt(host::ArtType::path, kHostPlaceInsideFirst, *blend.Plugin()->editGroup, &rail),
                  kHostOK);
        auto& anchors = rail->Path()->anchors;
        for (size_t i = 0; i < points.size(); ++i) {
            host::Anchor a{points[i], points[i], points[i], 0};
            if (i > 0) a.in = Mix(points[i - 1], points[i], 2.0 / 3);
            if (i + 1 < points.size()) a.out = Mix(points[i], points[i + 1], 1.0 / 3);
            anchors.push_back(a);
        }
        if (name) Doc().Rename(*rail, name);
        return *rail;
    }
    static HostPoint Mix(HostPoint a, HostPoint b, double f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

    // Stored counts as float32 data with "version" 1, or as older int16 data.
    void StoreFloatSteps(host::Art& blend, const std::vector<float>& steps) {
        FloatArray array;
        for (float s : steps) array.Append(s);
        ASSERT_EQ(WriteBlendSteps(blend.Handle(), array), 0);
    }
    void StoreInt16Steps(host::Art& blend, const std::vector<int16_t>& steps) {
        blend.Plugin()->data.resize(steps.size() * 2);
        std::memcpy(blend.Plugin()->data.data(), steps.data(), steps.size() * 2);
    }

    // The cross-curves in the order they were made (the result group holds
    // the last made first).
    std::vector<host::Art*> Curves(host::Art& blend) {
        std::vector<host::Art*> curves;
        for (host::Art* a = blend.Plugin()->resultGroup->LastChild(); a; a = a->Prev()) curves.push_back(a);
        return curves;
    }
    // The knot map stored on a cross-curve.
    std::vector<int16_t> KnotMap(host::Art& curve) {
        std::vector<int16_t> map;
        HostDictionary dictionary = nullptr;
        if (suites::Art->GetDictionary(curve.Handle(), &dictionary) != 0) return map;
        int32_t bytes = 0;
        const HostDictKey key = suites::Dictionary->MakeKey("spiro");
        if (suites::Dictionary->GetBinary(dictionary, key, nullptr, &bytes) == 0 && bytes > 0) {
            map.resize(static_cast<size_t>(bytes) / 2);
            suites::Dictionary->GetBinary(dictionary, key, map.data(), &bytes);
        }
        suites::Dictionary->ReleaseDictionary(dictionary);
        return map;
    }
    // The anchor of the curve that holds knot k.
    host::Anchor Knot(host::Art& curve, int k) {
        const std::vector<int16_t> map = KnotMap(curve);
        EXPECT_LT(static_cast<size_t>(k), map.size());
        return curve.Path()->anchors.at(static_cast<size_t>(map.at(static_cast<size_t>(k))));
    }

    testing_support::ModuleHost app;
    std::unique_ptr<SuiteLoader> loader;
};

}  // namespace spiro_blend_test
