// A stand-in host with a document of two layers ("Lines" on top, "Back"
// below) and the suites held as the plug-in holds them, for the name tags, the
// cap token, the line interval and the layer settings. Documents can be saved
// and opened again as real files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/host.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "host/text.h"
#include "sdk/result_codes.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace document_tests {

class ConventionsTest : public ::testing::Test {
protected:
    ConventionsTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        document->InsertLayer(1, u"Back");
        host.SetDocument(std::move(document));
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        EXPECT_EQ(loader->FirstError(), 0);
    }
    ~ConventionsTest() override {
        loader.reset();
        suites::basic = nullptr;
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove(scratch, ignored);
    }

    host::Document& Doc() { return *host.CurrentDocument(); }
    host::Layer& LayerModel(int index) { return *Doc().LayerAt(index); }
    HostLayer Layer(int index) { return LayerModel(index).Handle(); }
    HostArt LayerGroup(int index) { return LayerModel(index).Group().Handle(); }
    host::Art& Model(HostArt art) { return *Doc().FindArt(art); }
    host::Dictionary& GroupDict(int index) { return LayerModel(index).Group().Dict(); }

    HostArt Make(host::ArtType type, HostArt parent) {
        host::Art* made = nullptr;
        EXPECT_EQ(Doc().NewArt(type, kHostPlaceInsideLast, Model(parent), &made), kHostOK);
        return made->Handle();
    }
    // A path of `anchors` anchors, named when a name is given.
    HostArt MakePath(HostArt parent, int anchors, const char* name = nullptr) {
        const HostArt path = Make(host::ArtType::path, parent);
        Model(path).Path()->anchors.resize(static_cast<size_t>(anchors));
        if (name) Rename(path, name);
        return path;
    }
    // A 2 x 2 raster in a colour space (0 gray), named when a name is given.
    HostArt MakeRaster(HostArt parent, const char* name, int16_t colorSpace = 0) {
        const HostArt raster = Make(host::ArtType::raster, parent);
        Model(raster).Raster()->Resize(2, 2);
        Model(raster).Raster()->colorSpace = colorSpace;
        if (name) Rename(raster, name);
        return raster;
    }
    void Rename(HostArt art, const std::string& utf8) { Doc().Rename(Model(art), host::Utf8ToUtf16(utf8)); }
    std::string NameOf(HostArt art) { return host::Utf16ToUtf8(Model(art).Name()); }
    bool HasCustomName(HostArt art) { return Model(art).HasCustomName(); }

    // Saves the document to a scratch file and opens it again as the host's
    // document; handles of the old document are gone afterwards.
    void SaveAndReopen() {
        if (scratch.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            scratch = std::filesystem::path(::testing::TempDir()) /
                      ("velmar_conventions_" + std::to_string(getpid()) + "_" + info->name() + ".json");
        }
        std::string error;
        ASSERT_TRUE(host::SaveDocument(host, scratch.string(), &error)) << error;
        ASSERT_TRUE(host::OpenDocument(host, scratch.string(), &error)) << error;
    }

    host::Host host;
    std::unique_ptr<SuiteLoader> loader;
    std::filesystem::path scratch;
};

// Points a process-wide suite pointer at a copy of its table for the life of
// the object, so that a test can put spies or failures into single slots.
template <class Table>
class SuiteOverride {
public:
    explicit SuiteOverride(const Table*& pointer) : pointer_(pointer), original_(pointer), copy_(*pointer) {
        pointer_ = &copy_;
    }
    ~SuiteOverride() { pointer_ = original_; }
    SuiteOverride(const SuiteOverride&) = delete;
    SuiteOverride& operator=(const SuiteOverride&) = delete;

    Table& Slots() { return copy_; }
    const Table& Original() const { return *original_; }

private:
    const Table*& pointer_;
    const Table* original_;
    Table copy_;
};

}  // namespace document_tests
