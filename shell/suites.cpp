/*
 * Defines the basic suite pointer and one null-initialised pointer for each suite listed by
 * HOST_FOR_EACH_SUITE.
 */
#include "shell/suites.h"

namespace suites {

const HostBasicSuite* basic = nullptr;

#define VELMAR_DEFINE_SUITE_POINTER(Ident, name, version) const Host##Ident##Suite* Ident = nullptr;
HOST_FOR_EACH_SUITE(VELMAR_DEFINE_SUITE_POINTER)
#undef VELMAR_DEFINE_SUITE_POINTER

}  // namespace suites
