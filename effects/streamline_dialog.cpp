#include "effects/streamline_dialog.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "effects/streamline_memory.h"
#include "effects/streamline_roles.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/module_objects.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "ui/item_funcs.h"
#include "ui/toolkit_tables.h"

StreamlineParams gNewStreamlineParams = kDefaultStreamlineParams;
HostArt gStreamlineArt = nullptr;
const ArtMatcher* gStreamlineSelection = nullptr;

namespace {

constexpr int32_t kOkButton = 1;
// The interval edit's own range, in points.
constexpr double kDialogFinestInterval = 0.1;
constexpr double kDialogCoarsestInterval = 10;
constexpr int kNoteSize = 128;
constexpr int16_t kPercentUnit = 6;
constexpr int16_t kDegreeUnit = 7;

// A new streamline art above the first selected path, holding the values and
// the selection. The chain stops at the first failure, which is answered; the
// art made so far stays in gStreamlineArt.
HostErr MakeArtFromSelection(const StreamlineParams& values) {
    if (!gStreamlineSelection || gStreamlineSelection->Count() == 0) return kErrNoSelection;
    HostArt art = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPlugin, kHostPlaceAbove, gStreamlineSelection->At(0), &art))
        return err;
    gStreamlineArt = art;
    if (HostErr err = suites::PluginGroup->AttachPluginGroup(art, gStreamLineGroup.Group())) return err;
    if (HostErr err = WriteStreamlineParams(art, values)) return err;
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(art, &edit)) return err;
    for (int32_t i = 0; i < gStreamlineSelection->Count(); ++i)
        if (HostErr err = suites::Art->ReorderArt(gStreamlineSelection->At(i), kHostPlaceInsideLast, edit)) return err;
    return 0;
}

StreamlineParams ReadDialogValues(HWND dialog) {
    auto real = [&](int32_t id) { return gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(dialog, id)); };
    StreamlineParams values{};
    values.interval = real(kStreamlineIntervalEdit);
    values.rotation = real(kStreamlineRotationEdit);
    values.amplitude = real(kStreamlineAmplitudeEdit);
    values.waveLength = real(kStreamlineWaveLengthEdit);
    values.longLines = gItemFuncs->ItemIsChecked(gDialogFuncs->DialogGetItem(dialog, kStreamlineLongLinesCheck)) ? 1 : 0;
    values.reserved = 0;
    return values;
}

void InitReal(HWND dialog, int32_t id, int16_t unit, float minimum, float maximum, double value) {
    const HWND edit = gDialogFuncs->DialogGetItem(dialog, id);
    ItemInitReal(edit, unit, minimum, maximum);
    gItemFuncs->ItemSetRealValue(edit, value);
}

// The guides of the art the dialog works on, or of the art "New" makes.
bool DialogGuideBounds(Rect& bounds) {
    if (gStreamlineArt) {
        HostArt edit = nullptr;
        return suites::PluginGroup->GetPluginArtEditArt(gStreamlineArt, &edit) == 0 && edit &&
               GuideBoundsOf(edit, bounds);
    }
    if (!gStreamlineSelection || gStreamlineSelection->Count() == 0) return false;
    std::vector<HostArt> paths;
    for (int32_t i = 0; i < gStreamlineSelection->Count(); ++i) paths.push_back(gStreamlineSelection->At(i));
    return GuideBoundsAmong(paths.data(), static_cast<int32_t>(paths.size()), bounds);
}

// The interval edit: 0.1 to 10 points, widened to hold the interval shown
// (what the art is drawn at may lie outside after "Scale"), the lower end
// raised to the finest interval the guides allow; the note says that one.
void InitIntervalEdit(HWND dialog, int16_t units, double interval) {
    double lowest = kDialogFinestInterval, highest = kDialogCoarsestInterval;
    if (std::isfinite(interval) && interval > 0) {
        lowest = std::min(lowest, interval);
        highest = std::max(highest, interval);
    }
    Rect bounds{};
    const double finest = DialogGuideBounds(bounds) ? FinestStreamlineInterval(bounds, lowest, highest) : lowest;
    const HWND edit = gDialogFuncs->DialogGetItem(dialog, kStreamlineIntervalEdit);
    ItemInitReal(edit, units, static_cast<float>(finest), static_cast<float>(highest));
    // The exact ends, not their single-precision neighbours.
    gItemFuncs->ItemSetRealMin(edit, finest);
    gItemFuncs->ItemSetRealMax(edit, highest);
    // The note gives the finest interval as the edit shows a value: in the
    // document's ruler unit, with its suffix.
    char16_t finestText[kNoteSize] = {};
    gItemFuncs->ItemSetRealValue(edit, finest);
    gItemFuncs->ItemGetTextW(edit, finestText, kNoteSize);
    gItemFuncs->ItemSetRealValue(edit, interval);
    std::u16string note;
    char16_t format[kNoteSize] = {};
    if (finest > lowest && LoadLocalizedStringW(gModuleHandle, kStrFinestStreamlineInterval, format, kNoteSize) > 0) {
        note = format;
        if (const size_t at = note.find(u"%s"); at != std::u16string::npos) note.replace(at, 2, finestText);
    }
    gItemFuncs->ItemSetTextW(gDialogFuncs->DialogGetItem(dialog, kStreamlineIntervalNote),
                             note.c_str());
}

}  // namespace

void StreamlineDialogInit(HWND dialog) {
    const auto* values = static_cast<const StreamlineParams*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(values);
    const int16_t units = gDialogFuncs->DialogGetDocumentUnits(dialog);
    InitIntervalEdit(dialog, units, values->interval);
    InitReal(dialog, kStreamlineRotationEdit, kDegreeUnit, -90.0f, 90.0f, values->rotation);
    InitReal(dialog, kStreamlineAmplitudeEdit, kDegreeUnit, -40.0f, 40.0f, values->amplitude);
    InitReal(dialog, kStreamlineWaveLengthEdit, units, 1.0f, 30.0f, values->waveLength);
    gItemFuncs->ItemSetChecked(gDialogFuncs->DialogGetItem(dialog, kStreamlineLongLinesCheck), values->longLines != 0);
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kOkButton), &StreamlineDialogApply);
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kStreamlinePreviewButton),
                                  &StreamlineDialogApply);
}

HostErr ApplyStreamlineValues(const StreamlineParams& values) {
    HostErr first = 0;
    if (gStreamlineArt) {
        // Values equal to those the art is drawn with change nothing: an art
        // without data, or with an interval it cannot use, keeps drawing at the
        // document's interval.
        StreamlineParams drawn{};
        const HostErr read = ReadDrawnStreamlineParams(gStreamlineArt, drawn);
        if (read != 0 || !SameStreamlineValues(drawn, values)) {
            if (HostErr err = WriteStreamlineParams(gStreamlineArt, values)) return err;
        }
    } else {
        first = MakeArtFromSelection(values);
    }
    // Without an art there is nothing to update or show.
    if (!gStreamlineArt) return first;
    const HostErr marked = suites::PluginGroup->MarkPluginArtDirty(gStreamlineArt);
    const HostErr redrawn = suites::Document->RedrawDocument();
    if (first == 0) first = marked;
    if (first == 0) first = redrawn;
    return first;
}

void StreamlineDialogApply(HWND control, int32_t) {
    ApplyStreamlineValues(ReadDialogValues(gItemFuncs->ItemGetDialog(control)));
}

void ScaleStreamlineDialogInit(HWND dialog) {
    const double* percent = static_cast<const double*>(gDialogFuncs->DialogGetUserData(dialog));
    assert(percent);
    const HWND edit = gDialogFuncs->DialogGetItem(dialog, kScaleStreamlineEdit);
    ItemInitReal(edit, kPercentUnit, 30.0f, 300.0f);
    gItemFuncs->ItemSetRealValue(edit, *percent);
    gItemFuncs->ItemSetNotifyProc(gDialogFuncs->DialogGetItem(dialog, kOkButton), [](HWND control, int32_t) {
        const HWND d = gItemFuncs->ItemGetDialog(control);
        double* out = static_cast<double*>(gDialogFuncs->DialogGetUserData(d));
        *out = gItemFuncs->ItemGetRealValue(gDialogFuncs->DialogGetItem(d, kScaleStreamlineEdit));
    });
}
