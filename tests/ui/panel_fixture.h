// The Engrave Panel's code run in this process against a stand-in host that
// has the built module loaded (for its plug-in reference and its resources)
// but not started: the suites are acquired here, the plug-in object is made
// here, and the panel's functions are called directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/host.h"
#include "shell/plugin_globals.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "support/module_host.h"
#include "ui/engrave_panel.h"
#include "ui/panel_dialog_proc.h"
#include "win32/standin.h"

namespace panel_test {

// The code a slot answers once a test makes it fail.
constexpr HostErr kInjected = HostFourCC('T', 'E', 'S', 'T');

// Points a process-wide suite pointer at a copy of its table for the life of
// the object, so that a test can put spies or failures into single slots.
template <class Table>
class SuiteOverride {
public:
    explicit SuiteOverride(const Table*& pointer)
        : pointer_(pointer), original_(pointer), copy_(std::make_unique<Table>(*pointer)) {
        pointer_ = copy_.get();
    }
    ~SuiteOverride() { pointer_ = original_; }
    SuiteOverride(const SuiteOverride&) = delete;
    SuiteOverride& operator=(const SuiteOverride&) = delete;

    Table& Slots() { return *copy_; }

private:
    const Table*& pointer_;
    const Table* original_;
    std::unique_ptr<Table> copy_;
};

// A stand-in without windows, GDI objects or menus of earlier tests.
struct CleanStandIn {
    CleanStandIn() { standin::Reset(); }
    ~CleanStandIn() { standin::Reset(); }
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        ASSERT_EQ(loader->FirstError(), 0);
        gPluginRef = app.Module().Ref();
        gModuleHandle = static_cast<HMODULE>(app.Module().Instance());
        gLanguageOffset = kEnglishLanguageOffset;
        object.reset(CreateVelmarPlugin(gPluginRef));
        ASSERT_NE(object, nullptr);
        StandInHostMainWindow();  // the host's own windows, made once
        windowsBefore = StandInWindowCount();
        gdiBefore = StandInGdiObjectCount();
    }
    void TearDown() override {
        DestroyEngravePanel(object.get());
        object.reset();
        EXPECT_EQ(Host().strings.Count(), 0u) << "host strings leaked";
        EXPECT_TRUE(Host().blocks.empty()) << "host blocks leaked";
        EXPECT_EQ(Host().contextDepth, 0);
        gLevelMapListOwnProc = nullptr;
        gPluginRef = nullptr;
        gModuleHandle = nullptr;
        gLanguageOffset = 0;
        loader.reset();
        suites::basic = nullptr;
    }

    host::Host& Host() { return app.Host(); }
    HostErr Create() { return CreateEngravePanel(object.get()); }
    // The host's record of the plug-in's panel, null when there is none.
    host::PanelRecord* Panel() { return Host().panels.Find(object->panel); }
    HWND Control(int id) { return GetDlgItem(object->panelDialog, id); }

    CleanStandIn clean;
    testing_support::ModuleHost app;
    std::unique_ptr<SuiteLoader> loader;
    std::unique_ptr<VelmarPlugin> object;
    size_t windowsBefore = 0;
    size_t gdiBefore = 0;
};

}  // namespace panel_test
