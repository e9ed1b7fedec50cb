// AI MdMemory Suite: the memory handles other suites answer (match lists).
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "host/handle_table.h"
#include "host/suites/installers.h"
#include "host/suites/mem_handles.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// The handle is the address of `data`, the record's first member.
struct MemRecord {
    void* data = nullptr;
    std::vector<unsigned char> bytes;
};
static_assert(offsetof(MemRecord, data) == 0);

// Handles outlive documents, so they are kept for the process rather than
// with the document that filled them.
HandleTable<MemRecord>& Records() {
    static HandleTable<MemRecord> records;
    return records;
}

HostErr DisposeHandle(HostMemHandle handle) {
    if (!handle) return kHostErrBadParam;
    return Records().Remove(handle) ? kHostOK : kHostErrBadHandle;
}

}  // namespace

HostMemHandle NewMemHandle(size_t size) {
    try {
        auto record = std::make_unique<MemRecord>();
        record->bytes.assign(size ? size : 1, 0);
        record->data = record->bytes.data();
        return Records().Add<HostMemHandle>(std::move(record));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool IsMemHandle(HostMemHandle handle) { return handle && Records().Find(handle); }

size_t LiveMemHandles() { return Records().Count(); }

void Install(HostMdMemorySuite& table) { table.DisposeHandle = &DisposeHandle; }

}  // namespace host
