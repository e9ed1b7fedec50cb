/*
 * Converts between the numbers the panel stores and the texts its controls show. Formatting writes
 * through snprintf into fixed buffers, and parsing goes through strtol and strtod on UTF-8 text.
 * ReadControlText and ShowControlText convert between the controls' UTF-16 and UTF-8, so the rest
 * of the panel deals only in byte strings.
 */
#include "ui/panel_text.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "document/line_interval.h"

std::string FormatInteger(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// For example, 1.5 gives "1.50" and 0.0035 gives "0.0035". NaN fails the fabs test and takes the
// "%2.2f" branch.
std::string FormatFixed2(float value) {
    char text[64];
    const double v = value;
    // A value two decimals would show as 0 (a dash size at a fine line
    // interval, say) shows its first two digits.
    if (v != 0 && std::fabs(v) < 0.005)
        std::snprintf(text, sizeof text, "%.2g", v);
    else
        std::snprintf(text, sizeof text, "%2.2f", v);
    return text;
}

std::string FormatFixed2Trimmed(float value) {
    std::string text = FormatFixed2(value);
    // Also keeps a "%.2g" result such as "1e-10" whole, which the loop below would cut to "1e-1".
    if (text.find('.') == std::string::npos) return text;  // "inf", "nan"
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.size() > 1 && text.back() == '.') text.pop_back();
    return text;
}

std::string FormatLevelCell(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g %s", static_cast<double>(value), "%");
    return text;
}

long ParseInteger(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

bool HoldsInteger(const std::string& text) {
    const char* const begin = text.c_str();
    char* end = nullptr;
    std::strtol(begin, &end, 10);
    // strtol leaves end at begin when it converts nothing, including a text of blanks only.
    return end != begin;
}

float ParseReal(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string ReadControlText(HWND control, int units) {
    assert(units > 0);
    std::vector<char16_t> wide(static_cast<size_t>(units) + 1, u'\0');
    // The buffer has one more unit for the terminator; the returned length excludes it.
    const int length = GetWindowTextW(control, wide.data(), units + 1);
    if (length <= 0) return {};
    // The first call only measures. The explicit length keeps the terminator out of both the count
    // and the result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void ShowControlText(HWND control, const std::string& text) {
    // A length of -1 counts the terminator, so the wide buffer ends with it.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 0) {
        SetWindowTextW(control, u"");
        return;
    }
    std::vector<char16_t> wide(static_cast<size_t>(size), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    SetWindowTextW(control, wide.data());
}

std::string CutUtf8(const std::string& text, size_t characters, size_t bytes) {
    size_t end = 0, count = 0;
    while (end < text.size() && count < characters) {
        size_t next = end + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        if (next > bytes) break;
        end = next;
        ++count;
    }
    return text.substr(0, end);
}
