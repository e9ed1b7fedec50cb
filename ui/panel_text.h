// The texts the panel dialog shows and reads: numbers in its formats and edit
// texts as bytes.
#pragma once

#include <cstdint>
#include <string>

#include "win32/windows.h"

// "%d" of the value.
std::string FormatInteger(int32_t value);
// "%2.2f" of the value; a value that would read as 0 but is not shows its
// first two digits ("%.2g": 0.0035).
std::string FormatFixed2(float value);
// "%2.2f" of the value without trailing zeros, then without a trailing ".",
// while more than one character remains: 1.50 → "1.5", 2.00 → "2".
std::string FormatFixed2Trimmed(float value);
// A level-map cell: "%.3g %" of the value, at most 31 characters.
std::string FormatLevelCell(float value);

// The text read as a decimal integer (as atol, but saturating at the long
// range instead of overflowing); 0 when it holds no number.
long ParseInteger(const std::string& text);
// Whether ParseInteger finds digits at the text's start (after blanks and a
// sign): false for a text such as "abc", which it reads as 0.
bool HoldsInteger(const std::string& text);
// The text read as a real (as atof) in single precision; 0 when it holds no number.
float ParseReal(const std::string& text);

// The control's text as UTF-8, at most `units` UTF-16 units of it.
std::string ReadControlText(HWND control, int units);
// Shows the UTF-8 text in the control.
void ShowControlText(HWND control, const std::string& text);

// The text cut to its first `characters` characters and then to whole UTF-8
// characters that fit `bytes` bytes.
std::string CutUtf8(const std::string& text, size_t characters, size_t bytes);

