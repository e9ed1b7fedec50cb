/*
 * Keeps one static table per suite listed in HOST_FOR_EACH_SUITE, fills them once per process, and
 * offers them all to a registry. Each table gets FillNotBuilt first and then its suite's Install,
 * so Install overwrites what it sets.
 */
#include "host/suites/all_suites.h"

#include "host/suites/installers.h"
#include "host/suites/not_built.h"

namespace host {

NotBuiltCall& LastNotBuiltCall() {
    static NotBuiltCall call;
    return call;
}

namespace {

#define HOST_DEFINE_TABLE(Ident, name, version) Host##Ident##Suite g##Ident##Table;
HOST_FOR_EACH_SUITE(HOST_DEFINE_TABLE)
#undef HOST_DEFINE_TABLE

bool BuildTables() {
#define HOST_BUILD_TABLE(Ident, name, version) \
    FillNotBuilt(g##Ident##Table, name);        \
    Install(g##Ident##Table);
    HOST_FOR_EACH_SUITE(HOST_BUILD_TABLE)
#undef HOST_BUILD_TABLE
    return true;
}

}  // namespace

void OfferAllSuites(SuiteRegistry& registry) {
    // The function-local static runs BuildTables on the first call only, however many registries
    // are offered.
    static const bool built = BuildTables();
    (void)built;
#define HOST_OFFER_TABLE(Ident, name, version) registry.Offer(name, version, &g##Ident##Table);
    HOST_FOR_EACH_SUITE(HOST_OFFER_TABLE)
#undef HOST_OFFER_TABLE
}

int AllSuitesCount() {
    int count = 0;
#define HOST_COUNT_TABLE(Ident, name, version) ++count;
    HOST_FOR_EACH_SUITE(HOST_COUNT_TABLE)
#undef HOST_COUNT_TABLE
    return count;
}

}  // namespace host
