#include "ui/panel_theme.h"

#include <cassert>

#include "resources/resource_ids.h"
#include "shell/host_block.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "sdk/suites/panel_suite.h"

namespace {

// The scheme of the panel colours.
constexpr int32_t kPanelThemeScheme = 1;

// The id of the icon last set, -1 for none.
int32_t gPanelIconId = -1;

// A colour channel in 0..1 as a byte, truncated; levels outside 0..1 (and NaN,
// which reads as 0) are first brought into it.
uint32_t Channel(double level) {
    const double clamped = level > 1.0 ? 1.0 : level > 0.0 ? level : 0.0;
    return static_cast<uint32_t>(clamped * 255) & 0xFF;
}

// A host memory block holding one icon id, freed with the object.
class IconBlock {
public:
    explicit IconBlock(int32_t id) : block_(ai::SPAlloc::AllocateBlock(sizeof(int32_t))) {
        *static_cast<int32_t*>(block_) = id;
    }
    ~IconBlock() { FreeHostBlock(block_); }
    IconBlock(const IconBlock&) = delete;
    IconBlock& operator=(const IconBlock&) = delete;
    HostPanelIconList List() const { return HostPanelIconList{1, block_}; }

private:
    HostBlock block_;
};

}  // namespace

COLORREF ReadThemeColor(int32_t element) {
    HostThemeColor color{1.0, 0, 0, 0};
    suites::UserInterfaceTheme->GetThemeColor(kPanelThemeScheme, element, &color);
    return Channel(color.red) | Channel(color.green) << 8 | Channel(color.blue) << 16;
}

HostErr UpdatePanelThemeColors(VelmarPlugin* object) {
    assert(object);
    if (object->panelBrush) DeleteObject(object->panelBrush);
    object->panelBrush = nullptr;
    object->staticBackgroundColor = ReadThemeColor(kHostThemeStaticBackground);
    object->staticTextColor = ReadThemeColor(kHostThemeStaticText);
    object->panelBrush = CreateSolidBrush(object->staticBackgroundColor);
    return SetPanelThemeIcon(object);
}

HostErr SetPanelThemeIcon(VelmarPlugin* object) {
    assert(object);
    const int32_t id = suites::UserInterfaceTheme->IsDarkInterface() != 0 ? kPanelIconDarkId : kPanelIconLightId;
    if (id == gPanelIconId) return 0;
    const IconBlock icons(id);
    const IconBlock rolloverIcons(id);
    const HostPanelIconList first = icons.List();
    const HostPanelIconList second = rolloverIcons.List();
    const HostErr result = suites::Panel->SetIcons(object->panel, &first, &second);
    gPanelIconId = id;
    return result;
}

void ForgetPanelThemeIcon() { gPanelIconId = -1; }
