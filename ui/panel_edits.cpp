// Texts that do not read as a finite number are not taken: the edit shows the
// stored value again and nothing is written. An integer edit reads the number
// its text starts with, and an empty text as 0, but a text holding no number
// at all (a slip of the keys) is not taken either: as 0 it would release the
// layer's dash art, which the panel cannot undo. Where a typed value is brought
// into range and then equals the stored one, the edit shows the stored value
// as a refresh does, so that it never shows what the layer does not hold.
#include "ui/panel_edits.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "document/art_name.h"
#include "document/line_interval.h"
#include "document/wave_range.h"
#include "shell/module_objects.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/panel_text.h"

namespace {

constexpr int kReadUnits = 31;
constexpr int kCapLengthReadUnits = 3;
constexpr long kCapLengthMax = 32;
constexpr long kDashLevelMax = 75;
constexpr size_t kDividerNameCharacters = 16;

void Show(HWND dialog, int id, const std::string& text) {
    ShowControlText(GetDlgItem(dialog, id), text);
}

std::string Read(HWND dialog, int id, int units = kReadUnits) {
    return ReadControlText(GetDlgItem(dialog, id), units);
}

uint32_t StrokeShapeWord(const LayerLineSettings& s) {
    return PackStrokeShape(s.headCapShape, s.headCapLength, s.tailCapShape, s.tailCapLength);
}

void ComboChanged(VelmarPlugin* object, HWND dialog, int id) {
    const LRESULT index = SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0);
    if (index < 0) return;
    // The entry shown picked again writes nothing, as the edits and the
    // fusing box do: a write of the same value still changes the document.
    LayerLineSettings& s = object->panelSettings;
    if (id == 6) {
        if (index == s.drawingMode) return;
        WriteDrawingMode(static_cast<int32_t>(index));  // the copy takes it at the next refresh
        return;
    }
    uint8_t& shape = id == 7 ? s.headCapShape : s.tailCapShape;
    if (shape == static_cast<uint8_t>(index & 0xFF)) return;
    shape = static_cast<uint8_t>(index & 0xFF);
    WriteStrokeShape(StrokeShapeWord(s));
}

void FuseClicked(VelmarPlugin* object, HWND dialog) {
    const int32_t state = SendMessageW(GetDlgItem(dialog, 23), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    if (state == object->panelSettings.fuseBlackWhite) return;
    object->panelSettings.fuseBlackWhite = state;
    WriteFuseBlackWhite(state);
}

void CapLengthLeft(VelmarPlugin* object, HWND dialog, int id) {
    LayerLineSettings& s = object->panelSettings;
    uint8_t& length = id == 8 ? s.headCapLength : s.tailCapLength;
    const std::string text = Read(dialog, id, kCapLengthReadUnits);
    if (text == FormatInteger(length)) return;
    if (!text.empty() && !HoldsInteger(text)) {
        Show(dialog, id, FormatInteger(length));
        return;
    }
    const long value = std::clamp(ParseInteger(text), 0L, kCapLengthMax);
    Show(dialog, id, FormatInteger(static_cast<int32_t>(value)));
    if (value == length) return;
    length = static_cast<uint8_t>(value);
    WriteStrokeShape(StrokeShapeWord(s));
}

void DashLevelLeft(VelmarPlugin* object, HWND dialog) {
    LayerLineSettings& s = object->panelSettings;
    const std::string text = Read(dialog, 14);
    if (text == FormatInteger(s.dashLevel)) return;
    if (!text.empty() && !HoldsInteger(text)) {
        Show(dialog, 14, s.dashLevel > 0 ? FormatInteger(s.dashLevel) : std::string());
        return;
    }
    const long value = std::clamp(ParseInteger(text), 0L, kDashLevelMax);
    if (value == s.dashLevel) {
        Show(dialog, 14, FormatInteger(s.dashLevel));
        return;
    }
    Show(dialog, 14, FormatInteger(static_cast<int32_t>(value)));
    if (value <= 0) {
        Show(dialog, 14, "");
        Show(dialog, 16, "");
        EnableWindow(GetDlgItem(dialog, 16), FALSE);
    } else if (s.dashLevel == 0) {
        s.dashSize = static_cast<float>(LineIntervalMillimetres());
        Show(dialog, 16, FormatFixed2(s.dashSize));
        EnableWindow(GetDlgItem(dialog, 16), TRUE);
    }
    s.dashLevel = static_cast<int32_t>(value);
    WriteDashSetting(s.dashLevel, s.dashSize);
}

void DashSizeLeft(VelmarPlugin* object, HWND dialog) {
    LayerLineSettings& s = object->panelSettings;
    const std::string text = Read(dialog, 16);
    if (!text.empty() && text == FormatFixed2(s.dashSize)) return;
    float size = text.empty() ? 0.0f : ParseReal(text);
    if (size == 0.0f || !std::isfinite(size)) {
        Show(dialog, 16, s.dashLevel > 0 ? FormatFixed2(s.dashSize) : std::string());
        return;
    }
    const double interval = LineIntervalMillimetres();
    const auto smallest = static_cast<float>(interval * 0.333333);
    const auto largest = static_cast<float>(interval * 3.0);
    if (smallest > size) {
        size = smallest;
    } else if (size > largest) {
        size = largest;
    }
    Show(dialog, 16, FormatFixed2(size));
    if (size == s.dashSize) return;
    s.dashSize = size;
    WriteDashSetting(s.dashLevel, s.dashSize);
}

void WaveAmplitudeLeft(VelmarPlugin* object, HWND dialog) {
    LayerLineSettings& s = object->panelSettings;
    const std::string text = Read(dialog, 22);
    float amplitude = 0.0f;
    if (!text.empty()) {
        if (text == FormatFixed2(s.waveAmplitude)) return;
        amplitude = ParseReal(text);
        if (!std::isfinite(amplitude)) amplitude = s.waveAmplitude;  // not taken
        amplitude = HeldWaveAmplitude(amplitude, WaveRangeAt(LineIntervalMillimetres()));
    }
    if (amplitude == s.waveAmplitude) {
        Show(dialog, 22, FormatFixed2Trimmed(s.waveAmplitude));
        return;
    }
    if (amplitude > 0.0f) {
        Show(dialog, 22, FormatFixed2(amplitude));
        if (s.waveAmplitude == 0.0f) {
            s.waveLength = static_cast<float>(LineIntervalMillimetres());
            Show(dialog, 20, FormatFixed2(s.waveLength));
            EnableWindow(GetDlgItem(dialog, 20), TRUE);
        }
    } else {
        Show(dialog, 22, "");
        Show(dialog, 20, "");
        EnableWindow(GetDlgItem(dialog, 20), FALSE);
    }
    s.waveAmplitude = amplitude;
    WriteVibration(s.waveLength, s.waveAmplitude);
}

// The edit keeps the text as typed.
void WaveLengthLeft(VelmarPlugin* object, HWND dialog) {
    LayerLineSettings& s = object->panelSettings;
    const std::string text = Read(dialog, 20);
    if (text == FormatFixed2(s.waveLength)) return;
    float length = ParseReal(text);
    if (!std::isfinite(length)) {
        Show(dialog, 20, FormatFixed2(s.waveLength));
        return;
    }
    length = HeldWaveLength(length, WaveRangeAt(LineIntervalMillimetres()));
    if (length == s.waveLength) return;
    s.waveLength = length;
    WriteVibration(s.waveLength, s.waveAmplitude);
}

HostLayer LayerTitledOrNone(const std::string& title) {
    return title.empty() ? nullptr : FindLayerTitled(title.c_str());
}

// The current layer's dash art follows a new divider layer.
void RefreshDashInCurrentLayer() { gDashGroup.RefreshDashInCurrentLayer(); }

void DividerLeft(VelmarPlugin* object, HWND dialog) {
    LayerLineSettings& s = object->panelSettings;
    const std::string text = Read(dialog, 24);
    if (text == s.dividerName) return;
    const HostLayer oldDivider = LayerTitledOrNone(s.dividerName);
    const HostLayer newDivider = LayerTitledOrNone(text);
    const std::string name = CutUtf8(text, kDividerNameCharacters, kDividerNameSize - 1);
    Show(dialog, 24, name);
    std::memset(s.dividerName, 0, sizeof s.dividerName);
    std::memcpy(s.dividerName, name.data(), name.size());
    WriteDividerName(s.dividerName);
    if (oldDivider != newDivider) RefreshDashInCurrentLayer();
}

void EditLeft(VelmarPlugin* object, HWND dialog, int id) {
    switch (id) {
        case 8:
        case 9:
            CapLengthLeft(object, dialog, id);
            break;
        case 14:
            DashLevelLeft(object, dialog);
            break;
        case 16:
            DashSizeLeft(object, dialog);
            break;
        case 20:
            WaveLengthLeft(object, dialog);
            break;
        case 22:
            WaveAmplitudeLeft(object, dialog);
            break;
        case 24:
            DividerLeft(object, dialog);
            break;
        default:
            break;
    }
}

}  // namespace

void OnPanelCommand(VelmarPlugin* object, HWND dialog, int id, int code) {
    assert(object && dialog);
    if ((id == 6 || id == 7 || id == 10) && code == CBN_SELCHANGE) {
        ComboChanged(object, dialog, id);
    } else if (id == 23 && code == BN_CLICKED) {
        FuseClicked(object, dialog);
    } else if (code == EN_KILLFOCUS) {
        EditLeft(object, dialog, id);
    }
}
