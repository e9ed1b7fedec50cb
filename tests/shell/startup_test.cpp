// Start-up, shutdown, unload and reload of the module as the host drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "sdk/suites.h"
#include "sdk/result_codes.h"
#include "support/module_host.h"

namespace {

using testing_support::ModuleHost;

// Collects a pointer to every record and sorts them by their order field, so registration order
// can be compared whatever order the table iterates in; the pointers stay valid only while the
// table is unchanged.
template <class Record>
std::vector<const Record*> Ordered(const host::HandleTable<Record>& table) {
    std::vector<const Record*> records;
    table.ForEach([&](const Record& r) { records.push_back(&r); });
    std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->order < b->order; });
    return records;
}

// The host language and the six group descriptions expected in that language, in registration
// order.
struct LanguageCase {
    const char* language;
    std::vector<std::string> descriptions;
};

class StartupLanguage : public testing::TestWithParam<LanguageCase> {};

// One start-up checks the plug-in name, every notifier, each plug-in group and the annotator, then
// shutdown checks that the object is gone and no suite is held.
TEST_P(StartupLanguage, RegistersNotifiersGroupsAndAnnotator) {
    host::HostOptions options;
    options.language = GetParam().language;
    ModuleHost app(options);
    ASSERT_EQ(app.Startup(), 0);
    host::Host& h = app.Host();
    EXPECT_EQ(h.pluginName, "Velmar");

    // Pairs of notifier name and notifier type; the name "AI Current Layer Notifier" is registered
    // twice, once for each of two types.
    const std::vector<std::pair<std::string, std::string>> expectedNotifiers = {
        {"Velmar App Started Notifier", "AI Application Started Notifier"},
        {"Velmar Application Shutdown Notifier", "AI Application Shutdown Notifier"},
        {"AI Document Changed Notifier", "AI Document Changed Notifier"},
        {"AI Document View Changed Notifier", "AI Document View Changed Notifier"},
        {"AI Document Closed Notifier", "AI Document Closed Notifier"},
        {"AI UI Brightness Changed Notifier", "AI UI Brightness Changed Notifier"},
        {"AI Art Selection Changed Notifier", "AI Art Selection Changed Notifier"},
        {"AI Art Objects Changed Notifier", "AI Art Objects Changed Notifier"},
        {"AI Layer Options Notifier", "AI Layer Options Notifier"},
        {"AI Current Layer Notifier", "AI Current Layer Notifier"},
        {"AI Current Layer Notifier", "AI Layer Set Notifier"},
    };
    std::vector<std::pair<std::string, std::string>> notifiers;
    // Comparing whole vectors checks the count, the order and each pair at once.
    for (auto* n : Ordered(h.notifiers)) notifiers.emplace_back(n->name, n->type);
    EXPECT_EQ(notifiers, expectedNotifiers);

    const std::vector<std::string> names = {"Ostrand Rich Curve", "Ostrand Crop", "Ostrand Image Clip",
                                            "Ostrand VectorField", "Ostrand Spiro Blend", "Ostrand Stipple"};
    const std::vector<int32_t> optionBits = {0x2040, 0x2004, 0x2000, 0x2004, 0x2004, 0x2000};
    auto groups = Ordered(h.pluginGroups);
    // Asserted first so the loop below cannot index past the six expected names, bits or
    // descriptions.
    ASSERT_EQ(groups.size(), 6u);
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i]->name, names[i]);
        EXPECT_EQ(groups[i]->options, optionBits[i]);
        // Index i of the parameter's descriptions belongs to the i-th group in registration order.
        EXPECT_EQ(groups[i]->description, GetParam().descriptions[i]);
        EXPECT_EQ(groups[i]->version, 1);
    }

    auto annotators = Ordered(h.annotators);
    ASSERT_EQ(annotators.size(), 1u);
    EXPECT_EQ(annotators[0]->name, "Lorvik Annotator");
    // The annotator is registered but starts inactive.
    EXPECT_FALSE(annotators[0]->active);

    // After start-up the module holds exactly one lock.
    EXPECT_EQ(app.Module().LockCount(), 1);
    EXPECT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(app.Module().Globals(), nullptr);
    EXPECT_EQ(h.Suites().HeldSuites(), 0);
}

// Registration order puts 605 before 604.
INSTANTIATE_TEST_SUITE_P(
    Languages, StartupLanguage,
    testing::Values(LanguageCase{"en_US", {"Dash", "Crop", "Crop with Image", "Streamline", "Spline Blend", "Stipple"}},
                    LanguageCase{"zh_CN", {"虚线", "裁剪", "用图像裁剪", "排线", "样条混合", "点"}}),
    [](const testing::TestParamInfo<LanguageCase>& param) { return std::string(param.param.language); });

// 57 distinct suites are held after start-up, each only once, as the Art suite's count of 1 shows;
// shutdown must release all of them, free all host strings and leave the context depth back at 0.
TEST(Startup, HoldsEverySuiteOnceAndReleasesThemAtShutdown) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 57);
    EXPECT_EQ(app.Host().Suites().HeldCount("AI Art Suite", 21), 1);
    ASSERT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);
    EXPECT_EQ(app.Host().strings.Count(), 0u) << "host strings leaked";
    EXPECT_EQ(app.Host().contextDepth, 0);
}

struct MissingSuite {
    const char* name;
    int32_t version;
};

class StartupMissingSuite : public testing::TestWithParam<MissingSuite> {};

// With one suite withdrawn, start-up fails with kHostErrNoSuite, the object is deleted, and every
// suite acquired before the missing one is released again.
TEST_P(StartupMissingSuite, FailsWithTheHostCodeAndReleasesWhatItHeld) {
    ModuleHost app;
    app.Host().WithdrawSuite(GetParam().name, GetParam().version);
    EXPECT_EQ(app.Startup(), kHostErrNoSuite);
    EXPECT_EQ(app.Module().Globals(), nullptr);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);
    // Later messages find no object and answer 0.
    EXPECT_EQ(app.Send("AI Menu", "AI Go"), 0);
    // A Shutdown after a failed start-up finds no object and still answers 0.
    EXPECT_EQ(app.Send("SP Interface", "Shutdown"), 0);
}

INSTANTIATE_TEST_SUITE_P(Suites, StartupMissingSuite,
                         testing::Values(MissingSuite{"SP Access Suite", 3}, MissingSuite{"AI Folders Suite", 5},
                                         MissingSuite{"AI Art Suite", 21}, MissingSuite{"AI Preference Suite", 7}),
                         [](const testing::TestParamInfo<MissingSuite>& param) {
                             // Test names may not contain spaces, so they are removed: "SP Access
                             // Suite" becomes "SPAccessSuite".
                             std::string name = param.param.name;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// Only version 22 of the Art suite is offered while 21 is asked for, so start-up fails as if the
// suite were missing, and nothing stays held.
TEST(Startup, WrongSuiteVersionFailsStartup) {
    ModuleHost app;
    app.Host().WithdrawSuite("AI Art Suite", 21);
    app.Host().Suites().Offer("AI Art Suite", 22, &app);
    EXPECT_EQ(app.Startup(), kHostErrNoSuite);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);
}

// Unload releases every suite, and reload acquires the same 57 again, so shutdown after a reload
// still releases them all.
TEST(Startup, UnloadReleasesAndReloadReacquires) {
    ModuleHost app;
    ASSERT_EQ(app.Startup(), 0);
    EXPECT_EQ(app.Send("SP Access", "Unload"), 0);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);
    // Between unload and reload every message answers 0 without dispatching.
    EXPECT_EQ(app.Send("AI Plugin Group", "AI Update"), 0);
    EXPECT_EQ(app.Send("SP Access", "Reload"), 0);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 57);
    EXPECT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);
}

// Messages before any start-up, including a Shutdown, answer 0; a start-up after them still works,
// and once shut down the module answers 0 again and holds nothing.
TEST(Startup, MessagesBeforeStartupAndAfterShutdownAnswerZero) {
    ModuleHost app;
    EXPECT_EQ(app.Send("AI Notifier", "AI Notify"), 0);
    EXPECT_EQ(app.Send("SP Access", "Reload"), 0);
    EXPECT_EQ(app.Shutdown(), 0);
    ASSERT_EQ(app.Startup(), 0);
    ASSERT_EQ(app.Shutdown(), 0);
    EXPECT_EQ(app.Send("AI Menu", "AI Go"), 0);
    EXPECT_EQ(app.Host().Suites().HeldSuites(), 0);
}

}  // namespace
