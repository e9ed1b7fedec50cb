/*
 * Parses text through the host's number format. The host's not-a-number code becomes a plain
 * false, and any other nonzero code throws.
 */
#include "shell/number_format.h"

#include "shell/ai_error.h"
#include "shell/host_string.h"
#include "shell/suites.h"

namespace {
constexpr HostErr kHostNotANumber = HostFourCC('N', 'F', '!', 'P');
}

NumberFormat::~NumberFormat() {
    // The format is disposed only while both it and the suite are present.
    if (format_ && suites::StringFormatUtils) suites::StringFormatUtils->DisposeFormat(format_);
}

bool NumberFormat::Parse(const HostString& text, double& value) const {
    const HostErr err = suites::StringFormatUtils->ParseNumber(format_, text.Handle(), &value);
    if (err == kHostNotANumber) return false;
    CheckError(err);
    return true;
}
