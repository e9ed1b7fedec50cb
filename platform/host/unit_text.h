// The host's unit formatter (AI User Suite functions 7 and 49): numbers written
// with a precision, and typed text read in a unit.
#pragma once

#include <string>
#include <string_view>

#include "sdk/suites/user_suite.h"

namespace host {

// The value with at most `precision` decimals (0 to 10), without trailing zeros
// and then without a trailing "."; "-0" is written "0".
std::u16string FormatUnitValue(double value, int precision);

// Reads the leading number of the text, with an optional unit suffix ("pt",
// "in", "mm", "cm", "%", "°") that converts it to the record's unit when both
// are lengths, and clamps it to the record's range. Text with no number reads
// as the record's value. `canonical` is the value as FormatUnitValue writes it
// at the record's precision, followed by the record's unit suffix (" pt", " in",
// " mm", " cm", "%", "°"; none for plain numbers).
void ParseUnitText(std::u16string_view text, const HostUnitRecord& unit, double* value, std::u16string* canonical);

}  // namespace host
