// How much memory reading a document file's JSON tree may take. Reading and
// saving share it: a document the host saves is one it can open again.
#pragma once

#include <cstdint>

namespace host {

// The environment variable that sets the bound in MiB (a positive integer).
inline constexpr char kDocumentMemoryVariable[] = "VELMAR_DOCUMENT_MEMORY_MB";

// The bound in bytes: the variable when it is set, else a quarter of the
// machine's physical memory or of the address space the process may take,
// the smaller, and never less than kMaxDocumentTreeBytes.
uint64_t DocumentTreeLimit();

}  // namespace host
