// "Crop" > "New" and the crop art's updates, as the user runs them from the
// flyout: shapes named "M" keep the inside, "X" the outside; hidden shapes do
// not cut; an art without shapes copies its lines whole.
#include <gtest/gtest.h>

#include <string>

#include "flyout_commands_fixture.h"
#include "host/io/document_writer.h"
#include "host/notification_delivery.h"

namespace {

using flyout_test::FlyoutCommandTest;
using flyout_test::SuiteSpy;
using host::Art;
using host::ArtType;

constexpr int32_t kCropNew = 113;

class CropCommand : public FlyoutCommandTest {
protected:
    // A closed square from (10, -10) to (30, 10), and two horizontal lines
    // across it from x = 0 to 40 at y = 0 and y = 5; everything selected.
    void SetUp() override {
        FlyoutCommandTest::SetUp();
        shape = &AddLine({{10, -10}, {30, -10}, {30, 10}, {10, 10}});
        shape->Path()->closed = true;
        lines[0] = &AddLine({{0, 0}, {40, 0}});
        lines[1] = &AddLine({{0, 5}, {40, 5}});
        for (Art* a : {shape, lines[0], lines[1]}) Select(*a);
    }

    Art* CropArt() {
        for (Art* a = LayerGroup().FirstChild(); a; a = a->Next())
            if (a->Type() == ArtType::plugin) return a;
        return nullptr;
    }
    // The x extents of the result's paths, sorted.
    std::vector<std::pair<double, double>> ResultSpans() {
        std::vector<std::pair<double, double>> spans;
        for (Art* a = CropArt()->Plugin()->resultGroup->FirstChild(); a; a = a->Next()) {
            const auto& anchors = a->Path()->anchors;
            spans.emplace_back(anchors.front().point.x, anchors.back().point.x);
        }
        std::sort(spans.begin(), spans.end());
        return spans;
    }
    std::string Saved() {
        std::string text, error;
        EXPECT_TRUE(host::WriteDocumentText(*doc, &text, &error)) << error;
        return text;
    }

    Art* shape = nullptr;
    Art* lines[2] = {};
};

TEST_F(CropCommand, AShapeNamedMKeepsTheLinesInside) {
    doc->Rename(*shape, u"outline");
    ASSERT_TRUE(Choose(kCropNew));
    ASSERT_NE(CropArt(), nullptr);
    EXPECT_EQ(shape->Name(), u"M") << "any other name becomes M";
    EXPECT_EQ(shape->Parent(), CropArt()->Plugin()->editGroup);
    EXPECT_EQ(lines[1]->Parent(), CropArt()->Plugin()->editGroup);
    EXPECT_TRUE(CropArt()->Plugin()->data.empty());
    const auto spans = ResultSpans();
    ASSERT_EQ(spans.size(), 2u);
    for (const auto& [from, to] : spans) {
        EXPECT_NEAR(std::min(from, to), 10, 1e-6);
        EXPECT_NEAR(std::max(from, to), 30, 1e-6);
    }
}

TEST_F(CropCommand, AShapeNamedXKeepsItsNameAndTheOutside) {
    doc->Rename(*shape, u"X");
    ASSERT_TRUE(Choose(kCropNew));
    EXPECT_EQ(shape->Name(), u"X");
    // Each line keeps its two stretches outside the square.
    EXPECT_EQ(ResultSpans().size(), 4u);
}

TEST_F(CropCommand, WithoutAVisibleShapeTheLinesAreCopiedWhole) {
    ASSERT_TRUE(Choose(kCropNew));
    // The shape hidden: nothing cuts, the hidden shape is not copied.
    doc->SetAttributes(*shape, kHostArtHidden, kHostArtHidden);
    host::DeliverNotifications(Host());
    EXPECT_EQ(ResultSpans(), (std::vector<std::pair<double, double>>{{0, 40}, {0, 40}}));
    // Shown again but no longer named as a shape: it is a line like the others.
    doc->SetAttributes(*shape, kHostArtHidden, 0);
    doc->Rename(*shape, u"plain");
    host::DeliverNotifications(Host());
    EXPECT_EQ(ResultSpans().size(), 3u);
}

// When no art can be moved into the new crop art, the command's changes are
// undone: the document is the same to the byte.
class CropCommandNothingMoved : public CropCommand {
protected:
    void BeforeStartup() override {
        spy = std::make_unique<SuiteSpy<HostArtSuite>>(Host(), kHostArtSuite, kHostArtSuiteVersion);
        spy->Slots().ReorderArt = [](HostArt, int16_t, HostArt) -> HostErr { return kHostErrBadParam; };
    }
    std::unique_ptr<SuiteSpy<HostArtSuite>> spy;
};

TEST_F(CropCommandNothingMoved, TheCommandIsUndone) {
    doc->Rename(*shape, u"outline");
    host::DeliverNotifications(Host());
    const std::string before = Saved();
    ASSERT_TRUE(Choose(kCropNew));
    EXPECT_EQ(CropArt(), nullptr);
    EXPECT_EQ(Saved(), before);
}

}  // namespace
