// Large memory asked of the system directly, in huge pages where the system
// grants them: a first touch of a fresh page is the dearest thing a store of
// many small records or a large work block meets, and a huge page takes one
// such fault where ordinary pages take five hundred.
#pragma once

#include <cstddef>

namespace host {

// Built with AddressSanitizer, the host's memory stays the system allocator's,
// one allocation each, so that the sanitizer sees every one.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryWatched = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMemoryWatched = true;
#else
inline constexpr bool kMemoryWatched = false;
#endif
#else
inline constexpr bool kMemoryWatched = false;
#endif

// Sizes from which memory is worth mapping in huge pages.
constexpr size_t kHugePageBytes = size_t{2} << 20;

// Zeroed pages of at least `bytes` (not 0), aligned to a huge page when they
// span one; null when the system refuses.
void* MapPages(size_t bytes);
// Gives back what MapPages answered for the same `bytes`.
void UnmapPages(void* pages, size_t bytes);

}  // namespace host
