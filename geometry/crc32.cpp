/*
 * Computes the reflected CRC-32 one byte at a time from a 256-entry table built at compile time.
 * The static_assert checks two of its entries against the standard table.
 */
#include "geometry/crc32.h"

#include <array>
#include <cassert>

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Eight shifts per entry, folding in the polynomial whenever the dropped bit is 1.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? kPolynomial ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x77073096u && kTable[255] == 0x2D02EF8Du, "standard CRC-32 table");

}  // namespace

void Crc32Update(uint32_t& state, const void* bytes, int32_t length) {
    if (length <= 0) return;
    assert(bytes);
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint32_t c = state;
    // The state's low byte, xored with the input byte, picks the table entry.
    for (int32_t i = 0; i < length; ++i) c = (c >> 8) ^ kTable[(c ^ p[i]) & 0xFFu];
    state = c;
}
