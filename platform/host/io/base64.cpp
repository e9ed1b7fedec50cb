/*
 * Converts bytes to padded standard base64 and back. Decoding goes through a 256-entry table built
 * at compile time from the alphabet, where any character outside it maps to -1.
 */
#include "host/io/base64.h"

#include <array>

namespace host {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(const uint8_t* bytes, size_t size) {
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes make 24 bits cut into four 6-bit indexes: 0x4D 0x61 0x6E gives v = 0x4D616E,
        // the indexes 19, 22, 5 and 46, and the text "TWFu".
        const uint32_t v = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    // One leftover byte gives two characters and "==", two leftover bytes give three and "="; an
    // empty input gives an empty string.
    if (size - i == 1) {
        const uint32_t v = uint32_t{bytes[i]} << 16;
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += "==";
    } else if (size - i == 2) {
        const uint32_t v = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8;
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(Base64DecodedBound(text.size()));
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is counted only in the last group; an '=' anywhere else looks up -1 in the table
        // and fails.
        const size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (padding == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" style
        uint32_t v = 0;
        for (size_t k = 0; k < 4 - padding; ++k) {
            const int8_t digit = kDecode[static_cast<unsigned char>(text[i + k])];
            if (digit < 0) return std::nullopt;
            // The first character fills the top six bits (shift 18) and each later one sits 6 bits
            // lower.
            v |= static_cast<uint32_t>(digit) << (18 - 6 * k);
        }
        bytes.push_back(static_cast<uint8_t>(v >> 16));
        if (padding < 2) bytes.push_back(static_cast<uint8_t>(v >> 8));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(v));
        // The bits the padding hides must be zero, so every byte string has one text.
        if ((padding == 1 && (v & 0xFF)) || (padding == 2 && (v & 0xFFFF))) return std::nullopt;
    }
    return bytes;
}

}  // namespace host
