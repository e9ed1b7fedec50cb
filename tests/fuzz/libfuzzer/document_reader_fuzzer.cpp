// libFuzzer entry of the document reader: read, write, read back, compare.
// Built by scripts/fuzz.sh only (clang with -fsanitize=fuzzer).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string failure = fuzz::CheckDocumentRoundTrip(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "document reader: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
