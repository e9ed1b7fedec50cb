// AI Random Suite: the host's one random sequence (host/random_sequence.h),
// shared by every plug-in and restarted only by a seed.
#include "host/host.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// Without a running host there is no sequence to advance: 0 is in range.
double NextRandom() { return Host::Exists() ? Host::Current().random.Next() : 0.0; }

HostErr SeedRandom(int32_t seed) {
    if (Host::Exists()) Host::Current().random.Seed(seed);
    return kHostOK;
}

}  // namespace

void Install(HostRandomSuite& table) {
    table.NextRandom = &NextRandom;
    table.SeedRandom = &SeedRandom;
}

}  // namespace host
