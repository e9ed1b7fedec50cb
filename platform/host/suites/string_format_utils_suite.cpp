#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/host.h"
#include "host/suites/installers.h"
#include "host/text.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// This host has only its default number format; no plug-in creates another.
HostErr DisposeFormat(HostNumberFormat format) { return format ? kHostErrBadHandle : kHostOK; }

// A number in the default format: optional blanks, a decimal number, optional
// blanks. Anything else is no number.
HostErr ParseNumber(HostNumberFormat format, HostUString text, double* value) {
    if (format) return kHostErrBadHandle;
    if (!value || !IsUStringHandle(text)) return kHostErrBadParam;
    const std::string bytes = Utf16ToUtf8(UStringText(text));
    const char* begin = bytes.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (*begin == '\0') return kHostErrNotANumber;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(parsed)) return kHostErrNotANumber;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return kHostErrNotANumber;
    *value = parsed;
    return kHostOK;
}

}  // namespace

void Install(HostStringFormatUtilsSuite& table) {
    table.DisposeFormat = &DisposeFormat;
    table.ParseNumber = &ParseNumber;
}

}  // namespace host
