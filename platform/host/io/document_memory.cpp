#include "host/io/document_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "host/io/document_format.h"

namespace host {

namespace {

// A quarter of memory, as the plug-in's preview takes at most.
constexpr uint64_t kMemoryShare = 4;

// A positive whole number of MiB from the environment; 0 when unset or not one.
uint64_t LimitFromEnvironment() {
    const char* text = std::getenv(kDocumentMemoryVariable);
    if (!text || !*text) return 0;
    char* end = nullptr;
    const unsigned long long mib = std::strtoull(text, &end, 10);
    if (*end != '\0' || mib == 0 || mib > (uint64_t{1} << 40)) return 0;
    return static_cast<uint64_t>(mib) << 20;
}

uint64_t PhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

uint64_t AddressSpace() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace

uint64_t DocumentTreeLimit() {
    if (const uint64_t limit = LimitFromEnvironment()) return limit;
    const uint64_t memory = std::min(PhysicalMemory(), AddressSpace());
    return std::max(kMaxDocumentTreeBytes, memory / kMemoryShare);
}

}  // namespace host
