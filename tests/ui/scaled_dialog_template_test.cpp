// Copies of dialog templates with the font scaled, and the monitor scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ui/monitor_scale.h"
#include "ui/scaled_dialog_template.h"
#include "win32/dialog_template.h"
#include "win32/dialog_writer.h"
#include "win32/standin.h"

namespace {

using win32_test::DialogWriter;

// Copies are released with std::free, so LoadScaledDialogTemplate must allocate them with the
// malloc family.
struct FreeCopy {
    void operator()(void* copy) const { std::free(copy); }
};
using Copy = std::unique_ptr<void, FreeCopy>;

class ScaledDialogTemplateTest : public ::testing::Test {
protected:
    // Four dialog resources: 1 is the extended template with a font, 2 the same dialog in standard
    // form, 3 extended without DS_SETFONT, 4 the first 30 bytes of 1.
    void SetUp() override {
        DialogWriter extended;
        extended.caption = u"Engrave";
        extended.Edit(4).Label(3, u"x");
        // Copied after the controls are added, so it differs from the extended dialog only by the
        // missing DS_SETFONT.
        DialogWriter noFont = extended;
        noFont.style &= ~static_cast<DWORD>(DS_SETFONT);
        bytes = extended.Extended();
        win32_test::ResWriter res;
        res.Opening()
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(1), 0, bytes)
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(2), 0, extended.Standard())
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(3), 0, noFont.Extended())
            .Record(win32_test::Ordinal(5), win32_test::Ordinal(4), 0, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30));
        module = std::make_unique<win32_test::ScopedModule>(
            win32_test::ModuleWithResources(res, "scaled_templates.so").c_str());
        ASSERT_NE(module->get(), nullptr);
    }
    // The point size of the template at the copy's address.
    static int PointSize(const Copy& copy, size_t size) {
        win32::DialogTemplate parsed;
        if (!win32::ParseDialogTemplate(static_cast<const uint8_t*>(copy.get()), size, &parsed, nullptr)) return -1;
        return parsed.hasFont ? parsed.pointSize : 0;
    }
    std::vector<uint8_t> bytes;
    std::unique_ptr<win32_test::ScopedModule> module;
};

TEST_F(ScaledDialogTemplateTest, ACopyOfTheResource) {
    const Copy copy(LoadScaledDialogTemplate(module->get(), 1, 1.0));
    ASSERT_NE(copy, nullptr);
    // At a factor of 1.0 the copy is byte for byte the resource.
    EXPECT_EQ(std::memcmp(copy.get(), bytes.data(), bytes.size()), 0);
    // A missing template id or a null module gives no copy.
    EXPECT_EQ(LoadScaledDialogTemplate(module->get(), 99, 1.0), nullptr);
    EXPECT_EQ(LoadScaledDialogTemplate(nullptr, 1, 1.0), nullptr);
}

TEST_F(ScaledDialogTemplateTest, TheFontSizeScalesAndRounds) {
    struct Case {
        double factor;
        int points;
    };
    // From the template's 8 points: 1.5 gives 12, 1.3 gives 10.4 rounded to 10, 0.01 gives 0.08
    // yet stays at least 1, and a negative or NaN factor leaves 8.
    const Case cases[] = {{1.5, 12}, {1.3, 10}, {1.0, 8}, {0.01, 1}, {-2.0, 8},
                          {std::numeric_limits<double>::quiet_NaN(), 8}};
    for (const Case& c : cases) {
        const Copy copy(LoadScaledDialogTemplate(module->get(), 1, c.factor));
        EXPECT_EQ(PointSize(copy, bytes.size()), c.points) << c.factor;
    }
}

TEST_F(ScaledDialogTemplateTest, OnlyAnExtendedTemplateWithAFontChanges) {
    // A standard template and an extended one without a font are copied unchanged even at factor
    // 2.0.
    for (const int id : {2, 3}) {
        const HRSRC resource = FindResourceW(module->get(), MAKEINTRESOURCEW(id), RT_DIALOG);
        const size_t size = SizeofResource(module->get(), resource);
        const Copy copy(LoadScaledDialogTemplate(module->get(), id, 2.0));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::memcmp(copy.get(), LockResource(LoadResource(module->get(), resource)), size), 0) << id;
    }
    // Template 4 is too short to parse, so its 30 bytes are copied without any scaling.
    const Copy cut(LoadScaledDialogTemplate(module->get(), 4, 2.0));
    ASSERT_NE(cut, nullptr) << "a template cut short is copied as it is";
    EXPECT_EQ(std::memcmp(cut.get(), bytes.data(), 30), 0);
}

TEST(MonitorScale, TheNearestMonitorsScaleOrOne) {
    standin::Reset();
    EXPECT_EQ(GetMonitorScale(nullptr), 1.0);
    StandInSetMonitorScale(nullptr, 125);
    EXPECT_EQ(GetMonitorScale(nullptr), 1.25) << "no window: the primary monitor";
    const HWND window = StandInHostMainWindow();
    StandInSetMonitorScale(window, 150);
    EXPECT_EQ(GetMonitorScale(window), 1.5);
    // A scale of 0 stands for a failed query, which falls back to 1.0.
    StandInSetMonitorScale(window, 0);
    EXPECT_EQ(GetMonitorScale(window), 1.0) << "a failed query";
    standin::Reset();
}

}  // namespace
