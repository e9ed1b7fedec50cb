// The dispatcher: which messages reach which handler, and what the host gets back.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/result_codes.h"
#include "shell/ai_error.h"
#include "shell/result_codes.h"
#include "shell/velmar_plugin.h"
#include "support/module_host.h"

namespace {

using testing_support::ModuleHost;

// Each instance names one message by its caller and selector strings; some cases use an unknown
// caller or an unknown selector.
struct Message {
    const char* caller;
    const char* selector;
};

class DispatchAnswersZero : public testing::TestWithParam<Message> {};

// Messages the plug-in does not handle, or handles with 0, answer 0 to the host.
TEST_P(DispatchAnswersZero, ThroughPluginMain) {
    // Each case starts its own host and module; the startup is asserted so that a failed start
    // ends the case before Send.
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    EXPECT_EQ(app.Send(GetParam().caller, GetParam().selector), 0);
    // Shutdown is checked for every message, so a message that spoils shutdown fails its own case.
    EXPECT_EQ(app.Shutdown(), 0);
}

// The list mixes unknown callers and selectors with messages the plug-in handles, and every one of
// them must come back 0.
INSTANTIATE_TEST_SUITE_P(
    Messages, DispatchAnswersZero,
    testing::Values(Message{"Unknown Caller", "AI Go"}, Message{"AI Menu", "Unknown Selector"},
                    Message{"AI Menu", "AI Go"}, Message{"AI Menu", "AI Update"}, Message{"SP Interface", "About"},
                    Message{"SP Cache", "Plug-in Purge"}, Message{"SP Properties", "Acquire"},
                    Message{"AI Annotation", "AI Invalidate"}, Message{"AI Annotation", "AI Draw"},
                    Message{"AI Annotation", "Other"}, Message{"AI Plugin Group", "AI Notify Edits"},
                    Message{"AI Plugin Group", "AI Update"}, Message{"AI Tool", "AI Mouse Down"},
                    Message{"AI Tool", "AI Reselect"}, Message{"AI Live Effect", "AI Live Effect Go Live"},
                    Message{"AI Filter", "AI Go"}, Message{"AI Notifier", "AI Notify"},
                    Message{"Workspace Manager", "Write Workspace"}));

TEST(Dispatch, PluginGroupUpdateGoesToTheOwningHandler) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    // The group is found by its registered name in the host's table, and the address of its record
    // is sent as the message's subject.
    void* dashGroup = nullptr;
    app.Host().pluginGroups.ForEach([&](const host::PluginGroupRecord& g) {
        if (g.name == "Ostrand Rich Curve") dashGroup = const_cast<host::PluginGroupRecord*>(&g);
    });
    ASSERT_NE(dashGroup, nullptr);
    // The dash handler answers: asked without an art, the host's bad-handle code.
    EXPECT_EQ(app.Send("AI Plugin Group", "AI Update", dashGroup), kHostErrBadHandle);
    // The address of a local int matches no registered group, so no handler claims it and the
    // message comes back 0.
    int unknown = 0;
    EXPECT_EQ(app.Send("AI Plugin Group", "AI Update", &unknown), 0);
    EXPECT_EQ(app.Shutdown(), 0);
}

TEST(Dispatch, AppStartedNotificationRunsItsHandlerInsideAContext) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    void* started = nullptr;
    app.Host().notifiers.ForEach([&](const host::NotifierRecord& n) {
        if (n.type == "AI Application Started Notifier") started = const_cast<host::NotifierRecord*>(&n);
    });
    // Counting context entries before the send shows that the handler entered at least one
    // context; a depth of 0 afterwards shows that each entry was left.
    const int entries = app.Host().contextEntries;
    EXPECT_EQ(app.Send("AI Notifier", "AI Notify", started), 0);
    // The started notification leaves exactly one cursor manager, which shutdown must dispose.
    EXPECT_EQ(app.Host().cursorManagers.Count(), 1u);
    EXPECT_GT(app.Host().contextEntries, entries);
    EXPECT_EQ(app.Host().contextDepth, 0);
    EXPECT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(app.Host().cursorManagers.Count(), 0u) << "shutdown disposes the cursor manager";
}

// A plug-in object whose Window-menu handler throws what the test asks for.
class ThrowingPlugin : public VelmarPlugin {
public:
    // This object has no module around it; the test calls Dispatch on it directly.
    ThrowingPlugin() : VelmarPlugin(nullptr) {}
    HostErr OnMenuGo(HostMessage*) override {
        // A host error carries its own code, which Dispatch returns unchanged; any other exception
        // becomes kErrCant.
        if (throwHostError) throw ai::Error(HostFourCC('T', 'E', 'S', 'T'));
        throw std::runtime_error("not a host error");
    }
    bool throwHostError = false;
};

TEST(Dispatch, ExceptionsBecomeResultCodes) {
    ThrowingPlugin plugin;
    HostMessage message{};
    // A foreign exception both answers kErrCant and is recorded as the last reported failure.
    EXPECT_EQ(plugin.Dispatch("AI Menu", "AI Go", &message), kErrCant);
    EXPECT_EQ(plugin.LastReportedCode(), kErrCant);
    plugin.throwHostError = true;
    EXPECT_EQ(plugin.Dispatch("AI Menu", "AI Go", &message), HostFourCC('T', 'E', 'S', 'T'));
}

// The fake clock starts at 1000 seconds, and a test moves it by assigning gFakeNow.
int64_t gFakeNow = 1000;
int64_t FakeClock() { return gFakeNow; }

class ReportFailure : public testing::Test {
protected:
    // The comma expressions save the real clock, install the fake one and reset its time, in that
    // order. TearDown restores the saved clock so that later tests see real time.
    void SetUp() override { previous_ = gWallClockSeconds, gWallClockSeconds = &FakeClock, gFakeNow = 1000; }
    void TearDown() override { gWallClockSeconds = previous_; }
    int64_t (*previous_)() = nullptr;
    ThrowingPlugin plugin;
};

TEST_F(ReportFailure, RepeatsWithinFiveSecondsAreRecordedOnce) {
    const HostErr code = HostFourCC('a', 'b', 'c', 'd');
    // Trace: the first report at 1000 is recorded; the same code at 1004, 4 seconds later, is
    // dropped; at 1005, exactly 5 seconds later, it is recorded; a different code at 1006 is
    // recorded after only 1 second.
    plugin.ReportFailure(code, "c", "s", nullptr);
    EXPECT_EQ(plugin.TimeOfLastReport(), 1000);
    gFakeNow = 1004;
    plugin.ReportFailure(code, "c", "s", nullptr);
    EXPECT_EQ(plugin.TimeOfLastReport(), 1000) << "a repeat within 5 seconds is dropped";
    gFakeNow = 1005;
    plugin.ReportFailure(code, "c", "s", nullptr);
    EXPECT_EQ(plugin.TimeOfLastReport(), 1005) << "at exactly 5 seconds it is recorded";
    gFakeNow = 1006;
    plugin.ReportFailure(HostFourCC('e', 'f', 'g', 'h'), "c", "s", nullptr);
    EXPECT_EQ(plugin.TimeOfLastReport(), 1006) << "another code is recorded at once";
    EXPECT_EQ(plugin.LastReportedCode(), HostFourCC('e', 'f', 'g', 'h'));
}

TEST_F(ReportFailure, NoReportCodesAreNeverRecorded) {
    // Every code listed must count as no-report, including the plain number 361 at the end, while
    // 360 must not.
    const HostErr codes[] = {HostFourCC('F', 'M', 'T', '?'), HostFourCC('R', 'F', 'S', 'E'),
                             HostFourCC('A', 'F', 'T', 'R'), HostFourCC('V', 'A', 'L', 'D'),
                             HostFourCC('M', 'O', 'O', 'T'), HostFourCC('T', 'R', 'S', 'H'),
                             HostFourCC('C', 'H', 'E', 'K'), HostFourCC('C', 'H', 'I', 'T'),
                             HostFourCC('T', 'L', 'T', 'K'), HostFourCC('p', 'F', 'l', 's'),
                             HostFourCC('S', '!', 'F', 'd'), HostFourCC('!', 'A', 'c', 'q'),
                             HostFourCC('d', 's', 'R', 'P'), HostFourCC('s', 'k', 'p', 'E'),
                             HostFourCC('D', 'O', 'N', 'E'), HostFourCC('S', 'T', 'O', 'P'), 361};
    for (HostErr code : codes) {
        EXPECT_TRUE(IsNoReportCode(code)) << code;
        // The fixture's plugin is fresh, so a LastReportedCode of 0 shows that this report was not
        // recorded.
        plugin.ReportFailure(code, "c", "s", nullptr);
        EXPECT_EQ(plugin.LastReportedCode(), 0) << code;
    }
    EXPECT_FALSE(IsNoReportCode(360));
}

TEST(Dispatch, FailedCodesAreAnsweredToTheHost) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    // A plug-in group update answers its handler's code: the crop group's,
    // sent without an art, is the host's answer to asking for its edit group.
    void* cropGroup = nullptr;
    app.Host().pluginGroups.ForEach([&](const host::PluginGroupRecord& g) {
        if (g.name == "Ostrand Crop") cropGroup = const_cast<host::PluginGroupRecord*>(&g);
    });
    EXPECT_EQ(app.Send("AI Plugin Group", "AI Update", cropGroup), kHostErrBadHandle);
    EXPECT_EQ(app.Shutdown(), 0);
}

}  // namespace
