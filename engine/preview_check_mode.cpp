/*
 * Reads the variable on the first call only; just the exact text "1" turns the switch on.
 */
#include "engine/preview_check_mode.h"

#include <cstdlib>
#include <cstring>

bool SolvesWholeGrid() {
    static const bool whole = [] {
        const char* text = std::getenv(kSolveWholeGridVariable);
        return text && std::strcmp(text, "1") == 0;
    }();
    return whole;
}
