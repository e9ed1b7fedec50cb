// "Set Line Interval": the dialog shows the interval in the ruler unit; OK
// stores it in points and renders the whole preview again, Cancel changes
// nothing.
#include <gtest/gtest.h>

#include "flyout_commands_fixture.h"

namespace flyout_test {
namespace {

// Dialog item id of the interval edit field; it is used both to read the text shown and to type
// into it.
constexpr int kIntervalEdit = 4;

class SetLineInterval : public FlyoutCommandTest {
protected:
    // Each test starts with the original image added and the ruler in millimetres, so the dialog
    // works in that unit. The preview is shown by command 138, and its stamp is kept so a test can
    // tell whether the preview was rendered again.
    void SetUp() override {
        FlyoutCommandTest::SetUp();
        AddOriginal();
        Host().CurrentDocument()->rulerUnits = host::Document::kRulerMillimetres;
        ASSERT_TRUE(Choose(138));  // the preview is shown and rendered
        ASSERT_NE(Preview(), nullptr);
        stampBefore = Preview()->Stamp();
    }
    // This is null until a value has been committed, which is how the Cancel test shows that
    // nothing was stored.
    const double* StoredInterval() { return doc->Dict().Get<double>("StrokeInterval"); }

    uint64_t stampBefore = 0;
};

// Typing 3 in millimetres and clicking item 1 (OK) stores 3 × 72 / 25.4 ≈ 8.503937 points. The
// single dialog run also confirms the caption.
TEST_F(SetLineInterval, OkStoresTheTypedMillimetresInPointsAndRendersThePreview) {
    std::u16string shown;
    standin::QueueDialogActions({UserAction::Observe([&](HWND dialog) {
                                     shown = standin::WindowText(GetDlgItem(dialog, kIntervalEdit));
                                 }),
                                 UserAction::Type(kIntervalEdit, u"3"), UserAction::Click(1)});
    ASSERT_TRUE(Choose(102));
    EXPECT_NE(shown, u"") << "the dialog shows the interval";
    ASSERT_NE(StoredInterval(), nullptr);
    EXPECT_NEAR(*StoredInterval(), 8.503937, 1e-6);
    EXPECT_GT(Preview()->Stamp(), stampBefore) << "the preview is rendered again";
    ASSERT_EQ(standin::DialogRuns().size(), 1u);
    EXPECT_EQ(standin::DialogRuns()[0].caption, u"Line Interval");
}

// Enter in the focused edit must commit the typed value just as clicking OK does.
TEST_F(SetLineInterval, EnterCommitsTheTypedValue) {
    standin::QueueDialogActions({UserAction::Focus(kIntervalEdit), UserAction::Type(kIntervalEdit, u"3"),
                                 UserAction::Enter()});
    ASSERT_TRUE(Choose(102));
    ASSERT_NE(StoredInterval(), nullptr);
    EXPECT_NEAR(*StoredInterval(), 8.503937, 1e-6);
}

// Item 2 dismisses the dialog: the typed 3 is dropped, no interval is stored and the preview keeps
// its stamp.
TEST_F(SetLineInterval, CancelChangesNothing) {
    standin::QueueDialogActions({UserAction::Type(kIntervalEdit, u"3"), UserAction::Click(2)});
    ASSERT_TRUE(Choose(102));
    EXPECT_EQ(StoredInterval(), nullptr);
    EXPECT_EQ(Preview()->Stamp(), stampBefore);
}

// 1000 mm would be about 2834.6 points, but the stored interval is held at the 400-point end of
// the range.
TEST_F(SetLineInterval, AValueOutsideTheRangeIsHeldAtItsEnd) {
    standin::QueueDialogActions({UserAction::Type(kIntervalEdit, u"1000"), UserAction::Click(1)});
    ASSERT_TRUE(Choose(102));
    ASSERT_NE(StoredInterval(), nullptr);
    EXPECT_NEAR(*StoredInterval(), 400.0, 1e-3) << "400 points at most";
}

}  // namespace
}  // namespace flyout_test
