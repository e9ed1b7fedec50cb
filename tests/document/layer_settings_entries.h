// Stored entries of layer settings, built byte for byte as documents hold them.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "document/layer_line_settings.h"
#include "host/model/dictionary.h"

namespace document_tests {

// The little-endian bytes of 32-bit values, one after the other.
template <class... Values>
host::Bytes Packed(Values... values) {
    host::Bytes bytes;
    auto append = [&bytes](auto value) {
        static_assert(sizeof(value) == 4);
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    };
    (append(values), ...);
    return bytes;
}

inline host::Bytes Nodes(std::initializer_list<LevelNode> nodes) {
    host::Bytes bytes;
    for (const LevelNode& node : nodes) {
        const host::Bytes pair = Packed(node.input, node.output);
        bytes.insert(bytes.end(), pair.begin(), pair.end());
    }
    return bytes;
}

// The stored "strkShap" word of four bytes, low byte first.
inline int32_t ShapeWord(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return static_cast<int32_t>(PackStrokeShape(b0, b1, b2, b3));
}

}  // namespace document_tests
