// One mark of a mark list: a place on a path with its flags.
#pragma once

#include <cstdint>

struct MarkNode {
    double position;  // segment index plus parameter
    int32_t inside;
    int32_t extra;
    MarkNode* next;
};
