// "Assign as Original": the first selected raster becomes the original image in
// the layer "[*]"; a raster that is not gray gets an alert and changes nothing.
#include <gtest/gtest.h>

#include "flyout_commands_fixture.h"

namespace flyout_test {
namespace {

// Passed to AddRaster as a colour space other than host::kColorSpaceGray; such a raster is one the
// command must refuse.
constexpr int16_t kRgb = 2;

// Each test starts with a second layer "Other" made current, so the tests can check which layer is
// current after the command has worked in "[*]".
class AssignAsOriginal : public FlyoutCommandTest {
protected:
    // The document: layers "Lines" and "Other", "Other" current.
    void SetUp() override {
        FlyoutCommandTest::SetUp();
        doc->InsertLayer(1, u"Other");
        doc->SetCurrentLayer(*doc->LayerAt(1));
    }
    // Reads the locked bit from the art's attributes; a raster the command assigns is expected to
    // end up locked.
    bool IsLocked(const Art& art) { return (art.Attributes() & kHostArtLocked) != 0; }
};

TEST_F(AssignAsOriginal, AnRgbRasterShowsTheAlertAndChangesNothing) {
    // The gray raster second enables the item; the first selected one counts.
    Art& rgb = AddRaster(LayerGroup(0), kRgb);
    Art& gray = AddRaster(LayerGroup(0), host::kColorSpaceGray);
    Select(rgb);
    Select(gray);
    // Taken before the command, so a "[*]" layer made before the gray check would show up as one
    // layer more.
    const int layers = doc->LayerCount();
    ASSERT_TRUE(Choose(101));
    ASSERT_EQ(Host().alerts.size(), 1u);
    EXPECT_EQ(Host().alerts[0], "No gray image selected.");
    EXPECT_EQ(doc->LayerCount(), layers);
    EXPECT_FALSE(rgb.HasCustomName());
    EXPECT_FALSE(gray.HasCustomName());
    // The refused raster must stay in "Lines", unmoved and unlocked.
    EXPECT_EQ(rgb.Parent(), &LayerGroup(0));
    EXPECT_FALSE(IsLocked(rgb));
}

// With no "[*]" layer the command adds one, taking the document from two layers ("Lines", "Other")
// to three.
TEST_F(AssignAsOriginal, WithoutOriginalLayerMakesOneAndLocksTheRasterInIt) {
    Art& gray = AddRaster(LayerGroup(0), host::kColorSpaceGray);
    Select(gray);
    ASSERT_TRUE(Choose(101));
    host::Layer* original = LayerTitled(u"[*]");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(doc->LayerCount(), 3);
    EXPECT_EQ(gray.Parent(), &original->Group());
    EXPECT_EQ(gray.Name(), u"[*]");
    EXPECT_TRUE(IsLocked(gray));
    EXPECT_FALSE(original->editable);
    EXPECT_EQ(doc->CurrentLayer()->title, u"Other") << "the layer current before is current again";
    EXPECT_TRUE(Host().alerts.empty());
}

TEST_F(AssignAsOriginal, ReplacesTheOriginalImageOfTheOriginalLayer) {
    Art& old = AddOriginal();
    // The old raster is later looked up by its handle rather than through the reference, since the
    // command is expected to dispose of it.
    const HostArt oldHandle = old.Handle();
    Art& gray = AddRaster(LayerGroup(0), host::kColorSpaceGray);
    Select(gray);
    ASSERT_TRUE(Choose(101));
    EXPECT_EQ(doc->FindArt(oldHandle), nullptr) << "the old original image is disposed";
    host::Layer* original = LayerTitled(u"[*]");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(gray.Parent(), &original->Group());
    EXPECT_EQ(gray.Name(), u"[*]");
    EXPECT_TRUE(IsLocked(gray));
    // AddOriginal already made the "[*]" layer, so three layers mean the command reused it.
    EXPECT_EQ(doc->LayerCount(), 3) << "no second original layer";
}

// When the selected raster is the original image itself, it is kept in place, not disposed of as a
// replaced one would be.
TEST_F(AssignAsOriginal, TheOriginalImageItselfIsKept) {
    Art& original = AddOriginal();
    const HostArt handle = original.Handle();
    Select(original);
    ASSERT_TRUE(Choose(101));
    ASSERT_EQ(doc->FindArt(handle), &original) << "the selected original image is not disposed";
    EXPECT_EQ(original.Parent(), &LayerTitled(u"[*]")->Group());
    EXPECT_EQ(original.Name(), u"[*]");
    EXPECT_TRUE(IsLocked(original));
    EXPECT_FALSE(LayerTitled(u"[*]")->editable);
    EXPECT_EQ(doc->CurrentLayer()->title, u"Other");
}

}  // namespace
}  // namespace flyout_test
