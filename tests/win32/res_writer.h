// Writes streams in the binary resource format (.res), for tests that feed the
// stand-in's parser and loaders streams of their own making.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/resource_directory.h"

namespace win32_test {

inline win32::ResourceKey Ordinal(WORD ordinal) {
    return win32::ResourceKey{true, ordinal, {}};
}

inline win32::ResourceKey Text(std::u16string text) {
    return win32::ResourceKey{false, 0, std::move(text)};
}

// Writes records in the binary resource format.
class ResWriter {
public:
    ResWriter& Record(const win32::ResourceKey& type, const win32::ResourceKey& name, WORD language,
                      std::vector<uint8_t> data) {
        const size_t start = bytes.size();
        Put32(static_cast<uint32_t>(data.size()));
        Put32(0);  // header size, patched below
        PutKey(type);
        PutKey(name);
        Align();
        Put32(0);       // data version
        Put16(0x1030);  // memory flags
        Put16(language);
        Put32(0);  // version
        Put32(0);  // characteristics
        const auto headerSize = static_cast<uint32_t>(bytes.size() - start);
        for (int i = 0; i < 4; ++i) bytes[start + 4 + i] = static_cast<uint8_t>(headerSize >> (8 * i));
        bytes.insert(bytes.end(), data.begin(), data.end());
        Align();
        return *this;
    }
    // The empty record that opens every .res file.
    ResWriter& Opening() { return Record(Ordinal(0), Ordinal(0), 0, {}); }

    std::vector<uint8_t> bytes;

private:
    void Put16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Put32(uint32_t v) {
        Put16(static_cast<uint16_t>(v));
        Put16(static_cast<uint16_t>(v >> 16));
    }
    void PutKey(const win32::ResourceKey& key) {
        if (key.isOrdinal) {
            Put16(0xFFFF);
            Put16(key.ordinal);
            return;
        }
        for (const char16_t c : key.text) Put16(c);
        Put16(0);
    }
    void Align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
};

// A string table block: each string as its UTF-16 length and units. Fewer than 16
// strings make a short block.
inline std::vector<uint8_t> StringBlock(const std::vector<std::u16string>& strings) {
    std::vector<uint8_t> block;
    auto put16 = [&block](uint32_t v) {
        block.push_back(static_cast<uint8_t>(v));
        block.push_back(static_cast<uint8_t>(v >> 8));
    };
    for (const std::u16string& text : strings) {
        put16(static_cast<uint32_t>(text.size()));
        for (const char16_t c : text) put16(c);
    }
    return block;
}

}  // namespace win32_test
