// A stand-in host with an open document and the suites held as the plug-in
// holds them, for the effects' and line commands' own code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "sdk/result_codes.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace effects_tests {

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        doc = document.get();
        host.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
    }
    ~EffectsTest() override {
        loader.reset();
        suites::basic = nullptr;
    }

    host::Art& LayerGroup(int index = 0) { return doc->LayerAt(index)->Group(); }
    host::Art& Add(host::ArtType type, host::Art& parent) {
        host::Art* made = nullptr;
        EXPECT_EQ(doc->NewArt(type, kHostPlaceInsideLast, parent, &made), kHostOK);
        return *made;
    }
    // An open path through the points, straight segments (handles on the anchors).
    host::Art& AddLine(const std::vector<HostPoint>& points, int layer = 0) {
        host::Art& path = Add(host::ArtType::path, LayerGroup(layer));
        for (const HostPoint& p : points) path.Path()->anchors.push_back(host::Anchor{p, p, p, 1});
        return path;
    }
    void Select(host::Art& art) { doc->SetAttributes(art, kHostArtSelected, kHostArtSelected); }
    std::vector<host::Art*> Children(host::Art& parent) {
        std::vector<host::Art*> children;
        for (host::Art* a = parent.FirstChild(); a; a = a->Next()) children.push_back(a);
        return children;
    }

    host::Host host;
    host::Document* doc = nullptr;
    std::unique_ptr<SuiteLoader> loader;
};

}  // namespace effects_tests
