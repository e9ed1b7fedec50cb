/*
 * Turns typed text into a number in a record's unit and writes numbers back as text. ParseUnitText
 * reads the leading number with ReadNumber, finds an optional unit suffix with SuffixUnit,
 * converts between length units through points, and clamps the result to the record's range. It
 * then builds the canonical text with FormatUnitValue and the record's own suffix from kSuffixes.
 */
#include "host/unit_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

constexpr int kMaxPrecision = 10;

struct UnitSuffix {
    int32_t unit;
    std::u16string_view typed;  // as the user types it
    std::u16string_view shown;  // as the canonical text writes it
};

// Suffixes match by prefix and the first match wins, so "inches" reads as inches and "pts" as
// points.
constexpr UnitSuffix kSuffixes[] = {
    {kHostUnitPoints, u"pt", u" pt"},       {kHostUnitInches, u"in", u" in"},
    {kHostUnitMillimeters, u"mm", u" mm"},  {kHostUnitCentimeters, u"cm", u" cm"},
    {kHostUnitPercent, u"%", u"%"},         {kHostUnitDegrees, u"°", u"°"},
};

// Every unit code from kHostUnitPoints through kHostUnitCentimeters counts as a length.
bool IsLength(int32_t unit) {
    return unit >= kHostUnitPoints && unit <= kHostUnitCentimeters;
}

// Points to the unit, with the factors the plug-in's toolkit uses, so that a
// length typed with a suffix reads as the same value the toolkit would set.
double UnitsPerPoint(int32_t unit) {
    switch (unit) {
        case kHostUnitInches:
            return 0.013888888888888888;
        case kHostUnitMillimeters:
            return 0.35277777777777775;
        case kHostUnitCentimeters:
            return 0.035277777777777776;
        default:
            return 1.0;
    }
}

// Example: "1 in" typed into a millimetre record gives 1 × 72 × 0.35277… = 25.4.
double PointsPer(int32_t unit) {
    switch (unit) {
        case kHostUnitInches:
            return 72.0;
        case kHostUnitMillimeters:
            return 2.834645669291339;
        case kHostUnitCentimeters:
            return 28.34645669291339;
        default:
            return 1.0;
    }
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The leading number: optional sign, digits with an optional point (at least
// one digit), an optional exponent. Answers the characters read, 0 for none.
size_t ReadNumber(std::u16string_view text, double* value) {
    size_t at = 0;
    // Only ASCII signs, digits, "." and "e" reach this buffer, so each narrowing cast keeps its
    // character for strtod.
    std::string digits;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) digits.push_back(static_cast<char>(text[at++]));
    size_t mantissa = 0;
    while (at < text.size() && IsDigit(text[at])) digits.push_back(static_cast<char>(text[at++])), ++mantissa;
    if (at < text.size() && text[at] == u'.') {
        digits.push_back('.');
        ++at;
        while (at < text.size() && IsDigit(text[at])) digits.push_back(static_cast<char>(text[at++])), ++mantissa;
    }
    // A lone sign or "." has no digits, so it reads as no number at all.
    if (mantissa == 0) return 0;
    if (at < text.size() && Lower(text[at]) == u'e') {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-')) ++exponent;
        // An exponent is taken only when a digit follows it. "3e" reads as 3 and leaves "e" as
        // suffix text, which matches no unit.
        if (exponent < text.size() && IsDigit(text[exponent])) {
            for (; at < exponent; ++at) digits.push_back(static_cast<char>(text[at]));
            while (at < text.size() && IsDigit(text[at])) digits.push_back(static_cast<char>(text[at++]));
        }
    }
    *value = std::strtod(digits.c_str(), nullptr);
    return at;
}

// The unit a suffix names, or -1.
int32_t SuffixUnit(std::u16string_view rest) {
    while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
    // Comparison is case-insensitive for ASCII letters only; "°" must match exactly.
    for (const UnitSuffix& suffix : kSuffixes) {
        if (rest.size() < suffix.typed.size()) continue;
        bool same = true;
        for (size_t i = 0; i < suffix.typed.size(); ++i) same = same && Lower(rest[i]) == suffix.typed[i];
        if (same) return suffix.unit;
    }
    return -1;
}

std::u16string_view ShownSuffix(int32_t unit) {
    for (const UnitSuffix& suffix : kSuffixes) {
        if (suffix.unit == unit) return suffix.shown;
    }
    return {};
}

}  // namespace

std::u16string FormatUnitValue(double value, int precision) {
    precision = std::clamp(precision, 0, kMaxPrecision);
    char buffer[400];
    // Example: 1.5 at precision 2 prints "1.50", which becomes "1.5". At precision 0 no "." is
    // printed, so the zeros of "10" are kept.
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // For example, -0.001 at precision 2 prints "-0.00" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return std::u16string(text.begin(), text.end());
}

void ParseUnitText(std::u16string_view text, const HostUnitRecord& unit, double* value, std::u16string* canonical) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    double read = unit.value;
    const size_t length = ReadNumber(text, &read);
    // Text with no number, or one that reads as NaN, keeps the record's value, and that value is
    // not clamped.
    if (length == 0 || std::isnan(read)) {
        read = unit.value;
    } else {
        const int32_t typedUnit = SuffixUnit(text.substr(length));
        // Conversion happens only between two different lengths. "50%" typed into a points record
        // stays 50.
        if (IsLength(typedUnit) && IsLength(unit.unit) && typedUnit != unit.unit) {
            read = read * PointsPer(typedUnit) * UnitsPerPoint(unit.unit);
        }
        // A range with minimum above maximum leaves the value unclamped.
        if (unit.minimum <= unit.maximum) read = std::clamp(read, unit.minimum, unit.maximum);
    }
    *value = read;
    *canonical = FormatUnitValue(read, unit.precision);
    // The suffix is always the record's, whatever suffix was typed.
    canonical->append(ShownSuffix(unit.unit));
}

}  // namespace host
