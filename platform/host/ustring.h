// A host Unicode string (AI Unicode String Suite).
#pragma once

#include <string>

#include "sdk/host_types.h"

namespace host {

struct UString {
    std::u16string text;
};

// A new host string handle holding the text.
HostUString NewUString(std::u16string text);
// The text of a handle; null handles and unknown handles read as empty.
const std::u16string& UStringText(HostUString string);
// Whether the handle is null or a live string.
bool IsUStringHandle(HostUString string);

}  // namespace host
