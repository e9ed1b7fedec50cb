// The tables of every suite this host offers.
#pragma once

#include "host/suite_registry.h"

namespace host {

// Offers every suite at its version (tables are built once per process).
void OfferAllSuites(SuiteRegistry& registry);
// The number of suites offered by OfferAllSuites.
int AllSuitesCount();

}  // namespace host
