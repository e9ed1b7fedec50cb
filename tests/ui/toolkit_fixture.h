// A host in this process with the plug-in's suites acquired, a module of the
// tests' own dialogs and menus as the plug-in's module, and a clean stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "shell/plugin_globals.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "ui/dialog_records.h"
#include "ui/toolkit_dialog_proc.h"
#include "win32/dialog_writer.h"
#include "win32/standin.h"

namespace ui_test {

using win32_test::DialogWriter;

// Dialog resources of the tests.
inline constexpr int kValueDialog = 16002;  // OK, Cancel, label 3, edits 4 and 5
// Resource ids the toolkit loads from the test module through gModuleHandle.
inline constexpr int kPreviewDialog = 200;  // also preview box 1002, 1001, 1004, combo 6, list 8, picture 9
inline constexpr int kPlainDialog = 300;    // OK and Cancel, no system menu
// A menu with two items, used to fill combo 6 of the preview dialog.
inline constexpr int kCapMenu = 402;
inline constexpr int kNoSubmenuMenu = 403;
// Stored with resource type 2, the bitmap type, built from BitmapHeader.
inline constexpr int kBitmap = 500;

// Extended template: caption, OK and Cancel, label 3, then edits 4 and 5.
inline std::vector<uint8_t> ValueDialog() {
    DialogWriter writer;
    writer.caption = u"Line Interval";
    writer.OkCancel().Label(3, u"Line Interval:").Edit(4).Edit(5);
    return writer.Extended();
}

// The preview check box, the preview button and the alternate OK take their ids from the toolkit's
// constants, so the tests drive the toolkit's own handling of them.
inline std::vector<uint8_t> PreviewDialog() {
    DialogWriter writer;
    writer.caption = u"Preview";
    writer.OkCancel().Edit(4).Edit(5);
    writer.Button(kPreviewCheckBoxId, u"Preview", BS_AUTOCHECKBOX).Button(kPreviewButtonId, u"Preview");
    writer.Button(kAlternateOkId, u"Other");
    writer.Control(6, u"ComboBoxEx32", CBS_DROPDOWNLIST, 30, 60);
    writer.Control(8, u"SysListView32", LVS_REPORT | LVS_SINGLESEL, 60, 58);
    writer.Label(9, u"");
    return writer.Extended();
}

inline std::vector<uint8_t> PlainDialog() {
    DialogWriter writer;
    // Without WS_SYSMENU the caption has fewer buttons, and the placement test expects a different
    // horizontal shift for this dialog.
    writer.style &= ~static_cast<DWORD>(WS_SYSMENU);
    writer.OkCancel();
    return writer.Extended();
}

// The bitmap resource's data: 40 zero bytes with only the first byte set to 40.
inline std::vector<uint8_t> BitmapHeader() {
    std::vector<uint8_t> header(40, 0);
    header[0] = 40;
    return header;
}

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting first keeps windows and counters left by an earlier test out of this one.
        standin::Reset();
        // The basic suite must be in place before the loader is built, and TearDown undoes these
        // steps in reverse order.
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        // A first error of 0 means every suite was acquired.
        ASSERT_EQ(loader->FirstError(), 0);
        win32_test::ResWriter res;
        res.Opening()
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(kValueDialog), 0, ValueDialog())
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(kPreviewDialog), 0, PreviewDialog())
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(kPlainDialog), 0, PlainDialog())
            .Record(win32_test::Ordinal(4), win32_test::Ordinal(kCapMenu), 0, win32_test::MenuWithItems({u"◗", u"►"}))
            .Record(win32_test::Ordinal(4), win32_test::Ordinal(kNoSubmenuMenu), 0, {0, 0, 0, 0, 0x80, 0, 7, 0, 0, 0})
            .Record(win32_test::Ordinal(2), win32_test::Ordinal(kBitmap), 0, BitmapHeader());
        module = std::make_unique<win32_test::ScopedModule>(
            win32_test::ModuleWithResources(res, "toolkit_dialogs.so").c_str());
        ASSERT_NE(module->get(), nullptr);
        // The toolkit loads its dialogs and menus through gModuleHandle, so it points at the test
        // module until TearDown clears it before the module unloads.
        gModuleHandle = module->get();
        // A current document gives the unit lookups a ruler to read.
        app.SetDocument(std::make_unique<host::Document>());
    }
    void TearDown() override {
        standin::Reset();
        // Checked after the reset, so any host string still counted was never released by the code
        // under test.
        EXPECT_EQ(app.strings.Count(), 0u) << "host strings leaked";
        gModuleHandle = nullptr;
        loader.reset();
        suites::basic = nullptr;
        module.reset();
    }

    // A modeless dialog run by the toolkit's procedure, with its record.
    HWND OpenDialog(int id = kPreviewDialog) {
        // The record is owned by the fixture and passed as the creation parameter, so it outlives
        // the dialog.
        record = std::make_unique<DialogRecord>();
        const HWND dialog = CreateDialogParamW(gModuleHandle, MAKEINTRESOURCEW(id), nullptr, &ToolkitDialogProc,
                                               reinterpret_cast<LPARAM>(record.get()));
        EXPECT_NE(dialog, nullptr);
        // initialised is 1 once the toolkit procedure has handled the dialog's initialisation
        // exactly once.
        EXPECT_EQ(record->initialised, 1);
        // CreateDialogParamW does not show a dialog whose template lacks WS_VISIBLE, so it is
        // shown here.
        ShowWindow(dialog, SW_SHOW);
        return dialog;
    }

    host::Host app;
    std::unique_ptr<SuiteLoader> loader;
    std::unique_ptr<win32_test::ScopedModule> module;
    std::unique_ptr<DialogRecord> record;
};

}  // namespace ui_test
