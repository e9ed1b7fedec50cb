// AI Array Suite: element counts and real elements of the arrays other suites
// answer, and their release.
#include <memory>
#include <new>
#include <vector>

#include "host/handle_table.h"
#include "host/suites/host_arrays.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

struct RealArray {
    std::vector<double> values;
};

// Arrays outlive documents, so they are kept for the process rather than with
// the document they were read from.
HandleTable<RealArray>& Arrays() {
    static HandleTable<RealArray> arrays;
    return arrays;
}

HostErr ReleaseArray(HostArray array) {
    if (!array) return kHostErrBadParam;
    return ReleaseRealArray(array) ? kHostOK : kHostErrBadHandle;
}

HostErr GetCount(HostArray array, int32_t* count) {
    if (!count) return kHostErrBadParam;
    const RealArray* found = Arrays().Find(array);
    if (!found) return kHostErrBadHandle;
    *count = static_cast<int32_t>(found->values.size());
    return kHostOK;
}

HostErr GetReal(HostArray array, int32_t index, double* value) {
    if (!value) return kHostErrBadParam;
    const RealArray* found = Arrays().Find(array);
    if (!found) return kHostErrBadHandle;
    if (index < 0 || static_cast<size_t>(index) >= found->values.size()) return kHostErrBadParam;
    *value = found->values[static_cast<size_t>(index)];
    return kHostOK;
}

}  // namespace

HostArray MakeRealArray(std::vector<double> values) {
    try {
        auto array = std::make_unique<RealArray>();
        array->values = std::move(values);
        return Arrays().Add<HostArray>(std::move(array));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool ReleaseRealArray(HostArray array) { return Arrays().Remove(array); }

size_t LiveArrays() { return Arrays().Count(); }

void Install(HostArraySuite& table) {
    table.ReleaseArray = &ReleaseArray;
    table.GetCount = &GetCount;
    table.GetReal = &GetReal;
}

}  // namespace host
