// A stand-in host with an open document and the suites held as the plug-in
// holds them, for the walks over art trees.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "sdk/result_codes.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace document_tests {

// Gives each test a document with one layer named "Layer" at index 0, and keeps the suites held by
// a SuiteLoader for the test's lifetime.
class ArtTreeTest : public ::testing::Test {
protected:
    ArtTreeTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Layer");
        doc = document.get();
        host.SetDocument(std::move(document));
        // Must come before the loader: a first loader without the basic suite acquires nothing and
        // reports kErrNoBasicSuite.
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
    }
    ~ArtTreeTest() override {
        // The loader releases while basic is still set, because ReleaseSuite is called through it.
        loader.reset();
        suites::basic = nullptr;
    }

    HostArt LayerGroup() { return doc->LayerAt(0)->Group().Handle(); }
    host::Art& Model(HostArt art) { return *doc->FindArt(art); }
    HostArt Make(host::ArtType type, HostArt parent) {
        host::Art* made = nullptr;
        // New art goes last inside its parent, so siblings keep the order of the Make calls.
        EXPECT_EQ(doc->NewArt(type, kHostPlaceInsideLast, Model(parent), &made), kHostOK);
        return made->Handle();
    }
    HostArt EditGroup(HostArt plugin) { return Model(plugin).Plugin()->editGroup->Handle(); }
    HostArt ResultGroup(HostArt plugin) { return Model(plugin).Plugin()->resultGroup->Handle(); }

    host::Host host;
    host::Document* doc = nullptr;
    std::unique_ptr<SuiteLoader> loader;
};

}  // namespace document_tests
