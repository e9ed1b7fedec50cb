#include <algorithm>
#include <cstdlib>

#include "host/blocks.h"
#include "host/host.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

void* NewHostBlock(size_t size) {
    void* memory = std::malloc(size ? size : 1);
    if (memory) Host::Current().blocks.push_back(memory);
    return memory;
}

namespace {

HostErr AllocateBlock(size_t size, const char* /*debugName*/, HostBlock* block) {
    if (!block) return kHostErrBadParam;
    void* memory = NewHostBlock(size);
    if (!memory) return kHostErrNoMemory;
    *block = memory;
    return kHostOK;
}

HostErr FreeBlock(HostBlock block) {
    auto& blocks = Host::Current().blocks;
    auto it = std::find(blocks.begin(), blocks.end(), block);
    if (it == blocks.end()) return kHostErrBadHandle;
    blocks.erase(it);
    std::free(block);
    return kHostOK;
}

}  // namespace

void Install(HostBlocksSuite& table) {
    table.AllocateBlock = &AllocateBlock;
    table.FreeBlock = &FreeBlock;
}

}  // namespace host
