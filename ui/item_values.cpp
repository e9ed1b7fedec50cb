// A control's numeric value: its unit, range and value in the control's unit,
// the conversions from and to points, the text the control shows (written by
// the host's unit formatter), and the commit of typed text into the value.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "shell/ai_error.h"
#include "resources/resource_ids.h"
#include "shell/host_string.h"
#include "shell/localized_string.h"
#include "shell/suites.h"
#include "ui/dialog_records.h"
#include "ui/item_funcs.h"
#include "ui/unit_values.h"

namespace {

constexpr int32_t kPrecision = 4;
// What a control shows of the host's text, in UTF-16 units.
constexpr size_t kShownUnits = 31;
// What a commit reads of the typed text, in characters.
constexpr int kCommitChars = 127;

double Clamp(double value, const ControlRecord& record) {
    if (value < record.minimum) return record.minimum;
    if (value > record.maximum) return record.maximum;
    return value;
}

// Rounds (half away from zero) or truncates into the int32 range; NaN is 0.
int32_t ToInt32(double value, bool round) {
    if (std::isnan(value)) return 0;
    const double whole = round ? std::round(value) : std::trunc(value);
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

std::u16string ReadText(HWND control) {
    char16_t buffer[kCommitChars + 1] = {};
    GetWindowTextW(control, buffer, kCommitChars + 1);
    return std::u16string(buffer);
}

// Shows the text cut to what a control shows, never splitting a surrogate pair.
void ShowText(HWND control, std::u16string text) {
    if (text.size() > kShownUnits) {
        size_t keep = kShownUnits;
        if (text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
        text.resize(keep);
    }
    SetWindowTextW(control, text.c_str());
}

std::u16string UnitsOf(const HostString& text) {
    const char16_t* units = nullptr;
    const int32_t length = text.GetUtf16(&units);
    return units && length > 0 ? std::u16string(units, static_cast<size_t>(length)) : std::u16string();
}

bool HostFormatterHeld() {
    return suites::User && suites::UnicodeString;
}

// The host reads the text in the control's unit: its value, and its text as the
// host writes that value. The value stays the record's when the host fails.
void HostReads(const std::u16string& text, const ControlRecord& record, double* value, std::u16string* canonical) {
    *value = record.value;
    canonical->clear();
    if (!HostFormatterHeld()) return;
    try {
        const HostString typed = HostString::FromWide(text.c_str());
        const HostUnitRecord unit{record.unit, record.minimum, record.maximum, record.value, kPrecision};
        HostString shown;
        int32_t word = 0;
        double read = record.value;
        if (suites::User->ParseValue(typed.Handle(), &unit, shown.Receive(), &word, &read) != 0) return;
        *value = read;
        *canonical = UnitsOf(shown);
    } catch (const ai::Error&) {
        // A host string that could not be made: as if the host had failed.
    }
}

// The value as the host writes it in the control's unit; empty when the host fails.
std::u16string HostText(const ControlRecord& record) {
    if (!HostFormatterHeld()) return {};
    HostString formatted;
    if (suites::User->FormatValue(record.value, kPrecision, formatted.Receive()) != 0) return {};
    double ignored = 0;
    std::u16string canonical;
    HostReads(UnitsOf(formatted), record, &ignored, &canonical);
    return canonical;
}

// "%2f" without trailing zeros, then without a trailing ".".
std::u16string PlainNumberText(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%2f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return std::u16string(text.begin(), text.end());
}

bool IsDigitOrPoint(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// The record with the value and no range: what the host reads or writes of it
// is not held to the control's range.
ControlRecord OpenRecord(const ControlRecord& record, double value) {
    ControlRecord open = record;
    open.minimum = -std::numeric_limits<double>::infinity();
    open.maximum = std::numeric_limits<double>::infinity();
    open.value = value;
    return open;
}

// The value as the control shows it: plainly for a plain number, else as the
// host writes it in the control's unit.
std::u16string ShownValueText(const ControlRecord& record, double value) {
    if (record.unit == kUnitNumber) return PlainNumberText(value);
    return HostText(OpenRecord(record, value));
}

std::string AlertValue(const ControlRecord& record, double value) {
    std::string text;
    try {
        HostString::FromWide(ShownValueText(record, value).c_str()).ToStdString(text);
    } catch (const ai::Error&) {
        text.clear();
    }
    return text;
}

// Typed text the value could not take as it was is said, as the host's own
// dialogs say it: a number outside the range was held to it, text that is no
// number left the value as it was.
void SayWhatTheValueTook(const ControlRecord& record, double typed) {
    if (std::isnan(typed)) {
        ShowLocalizedAlert(kStrTypedNoNumber, {AlertValue(record, record.value)});
    } else if (typed != record.value && ShownValueText(record, typed) != ShownValueText(record, record.value)) {
        // (A range that passed through single precision holds a value typed at
        // its end by less than the control shows: nothing to say.)
        ShowLocalizedAlert(kStrTypedOutOfRange, {AlertValue(record, record.minimum),
                                                 AlertValue(record, record.maximum),
                                                 AlertValue(record, record.value)});
    }
}

// A plain number: the standard conversion, no number reads as 0, NaN keeps the
// value; the result is clamped and shown plainly.
void CommitPlainNumber(HWND control, ControlRecord& record, const std::u16string& typed) {
    std::string narrow;
    for (const char16_t c : typed) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    const double parsed = std::strtod(narrow.c_str(), nullptr);
    if (!std::isnan(parsed)) record.value = Clamp(parsed, record);
    ShowText(control, PlainNumberText(record.value));
    SayWhatTheValueTook(record, parsed);
}

// The host reads the text without a range (NaN when it finds no number); the
// value is then held to the control's range here, so that what was held is
// known and said.
void CommitInUnit(HWND control, ControlRecord& record, std::u16string typed) {
    if (record.unit > kUnitCentimetres) {
        while (!typed.empty() && !IsDigitOrPoint(typed.back())) typed.pop_back();
    }
    double read = std::numeric_limits<double>::quiet_NaN();
    std::u16string canonical;
    HostReads(typed, OpenRecord(record, read), &read, &canonical);
    if (!HostFormatterHeld()) {
        ShowText(control, canonical);
        return;
    }
    if (!std::isnan(read)) record.value = Clamp(read, record);
    ShowText(control, record.value == read ? canonical : HostText(record));
    SayWhatTheValueTook(record, read);
}

// The texts a control shows for its value: as the host writes it (after a value
// is set or a unit's text committed) and, for a plain number, as a commit writes it.
bool ShowsItsValue(const ControlRecord& record, const std::u16string& typed) {
    if (record.unit == kUnitNumber && typed == PlainNumberText(record.value)) return true;
    const std::u16string shown = HostText(record);
    return !shown.empty() && typed == shown;
}

void SetValue(HWND control, double points, bool whole) {
    if (std::isnan(points)) return;  // a value that is no number changes nothing
    ControlRecord* record = AttachControlRecord(control);
    if (!record) return;
    double value = PointsToUnit(points, record->unit);
    if (whole) value = std::round(value);
    record->value = Clamp(value, *record);
    ItemShowValue(control, *record);
}

}  // namespace

void ItemShowValue(HWND control, const ControlRecord& record) {
    if (HostFormatterHeld()) ShowText(control, HostText(record));
}

bool ItemCommitText(HWND control) {
    ControlRecord* record = ControlRecordOf(control);
    if (!record) return false;
    const double old = record->value;
    const std::u16string typed = ReadText(control);
    // Text that still reads as what the control shows for its value was not
    // edited: the value stays as it is, not as its shown (rounded) text reads.
    if (ShowsItsValue(*record, typed)) return false;
    if (record->unit == kUnitNumber) {
        CommitPlainNumber(control, *record, typed);
    } else {
        CommitInUnit(control, *record, typed);
    }
    return record->value != old;
}

void ItemSetUnits(HWND control, int16_t unit) {
    if (ControlRecord* record = AttachControlRecord(control)) record->unit = StoredUnitCode(unit);
}

int16_t ItemGetUnits(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? record->unit : 0;
}

void ItemSetIntValue(HWND control, int32_t points) {
    SetValue(control, points, true);
}

int32_t ItemGetIntValue(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? ToInt32(record->value, true) : 0;
}

void ItemSetRealValue(HWND control, double points) {
    SetValue(control, points, false);
}

double ItemGetRealValue(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? UnitToPoints(record->value, record->unit) : 0.0;
}

void ItemSetIntMin(HWND control, int32_t points) {
    ItemSetRealMin(control, points);
}

int32_t ItemGetIntMin(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? ToInt32(record->minimum, false) : std::numeric_limits<int32_t>::min();
}

void ItemSetIntMax(HWND control, int32_t points) {
    ItemSetRealMax(control, points);
}

int32_t ItemGetIntMax(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? ToInt32(record->maximum, false) : std::numeric_limits<int32_t>::min();
}

void ItemSetRealMin(HWND control, double points) {
    if (ControlRecord* record = AttachControlRecord(control)) record->minimum = PointsToUnit(points, record->unit);
}

double ItemGetRealMin(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? record->minimum : std::numeric_limits<double>::quiet_NaN();
}

void ItemSetRealMax(HWND control, double points) {
    if (ControlRecord* record = AttachControlRecord(control)) record->maximum = PointsToUnit(points, record->unit);
}

double ItemGetRealMax(HWND control) {
    const ControlRecord* record = ControlRecordOf(control);
    return record ? record->maximum : std::numeric_limits<double>::quiet_NaN();
}

void ItemInitReal(HWND control, int16_t unit, float minimum, float maximum) {
    if (!control) return;
    ItemSetUnits(control, unit);
    ItemReserved18(control, 1);
    ItemReserved19(control, 4);
    ItemSetRealMin(control, minimum);
    ItemSetRealMax(control, minimum > maximum ? minimum : maximum);
}

void ItemInitInt(HWND control, int16_t unit, int32_t minimum, int32_t maximum) {
    ItemSetUnits(control, unit);
    ItemReserved18(control, 1);
    ItemSetIntMin(control, minimum);
    ItemSetIntMax(control, maximum);
}
