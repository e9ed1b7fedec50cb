// The process-wide suite pointers: acquired together at start-up (and again at
// reload) by the suite loader, null while the suites are not held.
#pragma once

#include "sdk/suites.h"

namespace suites {

extern const HostBasicSuite* basic;

#define VELMAR_DECLARE_SUITE_POINTER(Ident, name, version) extern const Host##Ident##Suite* Ident;
HOST_FOR_EACH_SUITE(VELMAR_DECLARE_SUITE_POINTER)
#undef VELMAR_DECLARE_SUITE_POINTER

}  // namespace suites
