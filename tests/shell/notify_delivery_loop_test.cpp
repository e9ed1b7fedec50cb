// The host's notifications handled by the plug-in object: a view change refits
// and re-renders the preview, a moved line re-renders only its rectangle, and a
// change of layer options is answered once.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/view_actions.h"
#include "notify_fixture.h"

namespace {

using notify_test::gSeen;
using notify_test::NotifyTest;

// Returns a reference into the model rather than a copy, so a reference taken before a change
// shows the pixels as they are afterwards; before is copied explicitly for that reason.
const host::RasterData& RasterOf(NotifyTest& test, HostArt art) { return *test.Model(art).Raster(); }

TEST_F(NotifyTest, AViewChangeRefitsTheGridAndRendersItAll) {
    Line();
    CreatePreview();
    // The first matrix entry is taken before the zoom so the test can show that the refit changes
    // it.
    const double scaleBefore = RasterOf(*this, preview).matrix.a;
    ASSERT_TRUE(host::ZoomView(host, 5));
    // The view-changed notification must come first and appear only once in this delivery.
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered[0], "AI Document View Changed Notifier");
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), delivered[0]), 1);
    const host::RasterData& raster = RasterOf(*this, preview);
    EXPECT_NE(raster.matrix.a, scaleBefore) << "the grid follows the zoom";
    EXPECT_EQ(raster.matrix.a, gHalftoneEngine.m_pixelToDocument.a);
    // A refit renders the whole raster, so the one write spans from 0,0 to the raster's width and
    // height.
    ASSERT_EQ(gSeen.writes.size(), 1u);
    const HostPixelRect whole{0, 0, raster.width, raster.height};
    EXPECT_EQ(gSeen.writes[0].left, whole.left);
    EXPECT_EQ(gSeen.writes[0].top, whole.top);
    EXPECT_EQ(gSeen.writes[0].right, whole.right);
    EXPECT_EQ(gSeen.writes[0].bottom, whole.bottom);
}

TEST_F(NotifyTest, MovingOneLineWritesOnlyTheChangedRectangle) {
    const HostArt moved = Line(25);
    Line(5);
    CreatePreview();
    const host::RasterData& raster = RasterOf(*this, preview);
    const std::vector<uint8_t> before = raster.pixels;
    MovePath(moved, 0, -10);  // rows 100 to 140 at 4 pixels per point
    Deliver();
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered[0], "AI Art Objects Changed Notifier");
    ASSERT_EQ(gSeen.writes.size(), 1u);
    const HostPixelRect area = gSeen.writes[0];
    // The write spans the engine's output rectangle across but only the changed rows down. It must
    // cover rows 100 to 140 of the moved line and end before the raster's last row, where the line
    // at y 5 lies.
    EXPECT_EQ(area.left, gHalftoneEngine.m_outputRect.left);
    EXPECT_GE(area.top, gHalftoneEngine.m_outputRect.top);  // its rows that changed
    EXPECT_EQ(area.right, gHalftoneEngine.m_outputRect.right);
    EXPECT_LE(area.bottom, gHalftoneEngine.m_outputRect.bottom);
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, raster.width);
    EXPECT_LE(area.top, 100);
    EXPECT_GE(area.bottom, 141);
    EXPECT_LT(area.bottom, raster.height) << "the other line's rows stay out";
    // Every pixel outside the written rectangle must equal the copy made before the move, while
    // the raster as a whole must differ somewhere.
    for (int32_t y = 0; y < raster.height; ++y)
        for (int32_t x = 0; x < raster.width; ++x) {
            if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) continue;
            const size_t i = static_cast<size_t>(y) * raster.width + x;
            ASSERT_EQ(raster.pixels[i], before[i]) << x << "," << y;
        }
    EXPECT_NE(raster.pixels, before);
    EXPECT_TRUE(host.notificationReports.empty());
}

TEST_F(NotifyTest, HidingALayerIsAnsweredOnceAndItsFollowUpTakesTheFlag) {
    const HostArt a = Line(10), b = Line(30);
    CreatePreview();
    // Hiding the Lines layer is a layer-options change; the delivery answers it and then the art
    // and document notifications that follow.
    Lines().visible = false;
    Deliver();
    ASSERT_GE(delivered.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(delivered.begin(), delivered.begin() + 3),
              (std::vector<std::string>{"AI Layer Options Notifier", "AI Art Objects Changed Notifier",
                                        "AI Document Changed Notifier"}));
    // Both lines are marked modified in creation order, and by the end of the follow-up the
    // layer-options flag is back at 0.
    EXPECT_EQ(gSeen.marked, (std::vector<HostArt>{a, b}));
    EXPECT_EQ(gLayerOptionsFlag, 0);
    EXPECT_TRUE(host.notificationReports.empty());
    // The preview no longer shows the lines: every pixel is the original's.
    for (uint8_t p : RasterOf(*this, preview).pixels) ASSERT_EQ(p, 128);
}

TEST_F(NotifyTest, ADeliveryRunsInsideTheUndoBracketsItOpens) {
    const HostArt line = Line();
    CreatePreview();
    MovePath(line, 5, 0);
    Deliver();
    int open = 0;
    // Each recorded 1 opens a bracket and each 0 closes one, so a net of 0 with a final 0 means
    // every bracket opened during the delivery was closed.
    for (int32_t b : gSeen.brackets) open += b ? 1 : -1;
    EXPECT_EQ(open, 0);
    ASSERT_FALSE(gSeen.brackets.empty());
    EXPECT_EQ(gSeen.brackets.back(), 0);
}

}  // namespace

namespace {

// Counters for the overridden context slots; gEnteredWith keeps the plugin reference passed on the
// most recent entry.
int gEntered = 0, gLeft = 0;
HostPluginRef gEnteredWith = nullptr;
HostErr CountEnter(HostPluginRef plugin, HostContext* context) {
    ++gEntered;
    gEnteredWith = plugin;
    *context = reinterpret_cast<HostContext>(plugin);
    return 0;
}
HostErr CountLeave(HostContext) {
    ++gLeft;
    return 0;
}

// Each of the nine notifications runs inside a context of its own, entered
// with the message's plug-in reference and left on the way out.
TEST_F(NotifyTest, EveryNotificationEntersAndLeavesItsOwnContext) {
    engine_test::SuiteOverride<HostContextSuite> context{suites::Context};
    context.Slots().EnterContext = &CountEnter;
    context.Slots().LeaveContext = &CountLeave;
    gEntered = gLeft = 0;
    // A distinctive non-null reference, checked at the end to show that the handler enters with
    // the message's plugin reference.
    const auto ref = reinterpret_cast<HostPluginRef>(uintptr_t{0x5151});
    for (HostNotifier notifier :
         {plugin.documentChangedNotifier, plugin.documentViewChangedNotifier, plugin.documentClosedNotifier,
          plugin.brightnessChangedNotifier, plugin.artSelectionChangedNotifier, plugin.artObjectsChangedNotifier,
          plugin.layerOptionsNotifier, plugin.currentLayerNotifier, plugin.layerSetNotifier}) {
        // A handler may enter more than once, so only at least one entry per notification is
        // required, but entries and leaves must balance after each one.
        const int before = gEntered;
        HostMessage message{};
        message.plugin = ref;
        message.subject = notifier;
        plugin.OnNotify(&message);
        EXPECT_GE(gEntered, before + 1);
        EXPECT_EQ(gEntered, gLeft);
    }
    // Only the last entry's reference is kept, so this check covers the last notification's entry.
    EXPECT_EQ(gEnteredWith, ref);
}

}  // namespace
