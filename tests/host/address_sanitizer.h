// VELMAR_ADDRESS_SANITIZER is set in builds under AddressSanitizer, whose
// shadow memory does not fit in a limited address space (`ulimit -v`).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELMAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMAR_ADDRESS_SANITIZER 1
#endif
#endif
