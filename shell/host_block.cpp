/*
 * Wraps the host block allocator so that any failure surfaces as an exception, and frees blocks
 * after a null check.
 */
#include "shell/host_block.h"

#include "shell/ai_error.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

HostBlock ai::SPAlloc::AllocateBlock(size_t size) {
    HostBlock block = nullptr;
    if (suites::Blocks->AllocateBlock(size, "ai::SPAlloc::AllocateBlock", &block) != 0 || !block)
        throw ai::Error(kErrNoMemory);
    return block;
}

void FreeHostBlock(HostBlock block) {
    if (block) suites::Blocks->FreeBlock(block);
}
