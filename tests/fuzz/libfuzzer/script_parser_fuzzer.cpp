// libFuzzer entry of the script parser. Built by scripts/fuzz.sh only (clang
// with -fsanitize=fuzzer).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string failure = fuzz::CheckScriptParse(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "script parser: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
