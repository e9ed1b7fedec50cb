// "Crop With Image" > "New" and "Parameters" with their threshold dialog:
// what OK, Preview and Cancel leave in the document.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "flyout_commands_fixture.h"
#include "host/io/document_writer.h"
#include "host/notification_delivery.h"
#include "win32/windows.h"

namespace {

using flyout_test::FlyoutCommandTest;
using flyout_test::SuiteSpy;
using host::Art;
using host::ArtType;
using standin::UserAction;

// Flyout item ids of "Crop With Image" > "New" and "Parameters".
constexpr int32_t kNew = 117;
constexpr int32_t kParameters = 118;

// Counts calls to SetPluginArtDataRange; the lambda stored in the suite slot has no captures, so
// this count and the forwarding target live outside the fixture.
int gDataWrites = 0;

class ImageCropCommand : public FlyoutCommandTest {
protected:
    // Runs before module startup, so the module acquires the spy's table instead of the host's
    // own.
    void BeforeStartup() override {
        gDataWrites = 0;
        spy = std::make_unique<SuiteSpy<HostPluginGroupSuite>>(Host(), kHostPluginGroupSuite,
                                                               kHostPluginGroupSuiteVersion);
        // Keeps the host's own function so the wrapper only counts each write and still performs
        // it.
        original = spy->Original().SetPluginArtDataRange;
        spy->Slots().SetPluginArtDataRange = [](HostArt art, const void* buffer, int32_t offset,
                                                 int32_t count) -> HostErr {
            ++gDataWrites;
            return original(art, buffer, offset, count);
        };
    }
    // A selected line from x = 0 to 12 enables "New"; delivering notifications here lets the
    // module see the selection before the flyout opens.
    void SetUp() override {
        FlyoutCommandTest::SetUp();
        line = &AddLine({{0, 5}, {12, 5}});
        Select(*line);
        host::DeliverNotifications(Host());
    }

    Art* CropArt() {
        for (Art* a = LayerGroup().FirstChild(); a; a = a->Next())
            if (a->Type() == ArtType::plugin) return a;
        return nullptr;
    }
    // The threshold is the 8 raw bytes of a double; data of any other size reads as 0 and fails
    // the size expectation instead of reading past the end.
    double StoredThreshold(Art& art) {
        double value = 0;
        EXPECT_EQ(art.Plugin()->data.size(), 8u);
        if (art.Plugin()->data.size() == 8) std::memcpy(&value, art.Plugin()->data.data(), 8);
        return value;
    }
    std::string Saved() {
        std::string text, error;
        EXPECT_TRUE(host::WriteDocumentText(*doc, &text, &error)) << error;
        return text;
    }
    void Answer(std::vector<UserAction> actions) { standin::QueueDialogActions(std::move(actions)); }

    // A static member so the captureless lambda can reach it.
    static inline HostErr (*original)(HostArt, const void*, int32_t, int32_t) = nullptr;
    std::unique_ptr<SuiteSpy<HostPluginGroupSuite>> spy;
    Art* line = nullptr;
};

TEST_F(ImageCropCommand, NewWithNothingSelectedShowsNoDialog) {
    doc->DeselectAll();
    // Dialog runs counted before and after, so even a dialog shown and closed at once would be
    // caught.
    const size_t runs = standin::DialogRuns().size();
    EXPECT_FALSE(Choose(kNew)) << "the item is disabled without a selection";
    EXPECT_EQ(standin::DialogRuns().size(), runs);
    EXPECT_EQ(CropArt(), nullptr);
}

// Only OK is clicked, so the stored threshold is the default, 30.
TEST_F(ImageCropCommand, NewThenOkStoresEightBytesOfThirty) {
    Answer({UserAction::Click(1)});
    ASSERT_TRUE(Choose(kNew));
    Art* art = CropArt();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(StoredThreshold(*art), 30.0);
    EXPECT_EQ(line->Parent(), art->Plugin()->editGroup);
    // The host updated it: without an original image the line is copied whole.
    ASSERT_NE(art->Plugin()->resultGroup->FirstChild(), nullptr);
    EXPECT_EQ(art->Plugin()->resultGroup->FirstChild()->Path()->anchors.size(), 2u);
}

TEST_F(ImageCropCommand, PreviewTwiceWithOneValueWritesOnce) {
    // 55 typed, Preview clicked twice, then OK: New, both previews and OK together write the data
    // once, so an unchanged value is not written again.
    Answer({UserAction::Type(4, u"55"), UserAction::Click(1001), UserAction::Click(1001), UserAction::Click(1)});
    ASSERT_TRUE(Choose(kNew));
    ASSERT_NE(CropArt(), nullptr);
    EXPECT_EQ(StoredThreshold(*CropArt()), 55.0);
    EXPECT_EQ(gDataWrites, 1);
}

// The whole saved text is compared, so Cancel must also undo the crop art that Preview made.
TEST_F(ImageCropCommand, CancelAfterPreviewLeavesTheDocumentAsBeforeNew) {
    const std::string before = Saved();
    Answer({UserAction::Type(4, u"70"), UserAction::Click(1001), UserAction::Click(2)});
    ASSERT_TRUE(Choose(kNew));
    EXPECT_EQ(CropArt(), nullptr);
    EXPECT_EQ(Saved(), before);
}

TEST_F(ImageCropCommand, ParametersShowsTheStoredThresholdAndCancelUndoesAPreview) {
    Answer({UserAction::Type(4, u"42"), UserAction::Click(1)});
    ASSERT_TRUE(Choose(kNew));
    ASSERT_NE(CropArt(), nullptr);
    // Only the crop art stays selected; "Parameters" works on it.
    doc->DeselectAll();
    Select(*CropArt());
    host::DeliverNotifications(Host());
    const std::string before = Saved();

    std::u16string shown;
    Answer({UserAction::Observe([&](HWND dialog) { shown = standin::WindowText(GetDlgItem(dialog, 4)); }),
            UserAction::Type(4, u"80"), UserAction::Click(1001), UserAction::Click(2)});
    ASSERT_TRUE(Choose(kParameters));
    // Only the first two characters are compared, leaving room for any digits the edit shows after
    // "42".
    EXPECT_EQ(shown.substr(0, 2), u"42");
    // Cancel after Preview with 80 must restore the document to the state saved with 42.
    EXPECT_EQ(Saved(), before);

    // Now OK with 80 stores it in place of 42.
    Answer({UserAction::Type(4, u"80"), UserAction::Click(1)});
    ASSERT_TRUE(Choose(kParameters));
    EXPECT_EQ(StoredThreshold(*CropArt()), 80.0);
}

// Data shorter than 8 bytes reads as the default threshold.
TEST_F(ImageCropCommand, ShortDataShowsTheDefaultThreshold) {
    Answer({UserAction::Click(1)});
    ASSERT_TRUE(Choose(kNew));
    Art* art = CropArt();
    ASSERT_NE(art, nullptr);
    // Three bytes, shorter than the 8 that a stored threshold takes.
    art->Plugin()->data.assign({1, 2, 3});
    doc->DeselectAll();
    Select(*art);
    std::u16string shown;
    Answer({UserAction::Observe([&](HWND dialog) { shown = standin::WindowText(GetDlgItem(dialog, 4)); }),
            UserAction::Click(2)});
    ASSERT_TRUE(Choose(kParameters));
    EXPECT_EQ(shown.substr(0, 2), u"30");
}

}  // namespace
