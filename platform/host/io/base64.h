// Base64 (RFC 4648, standard alphabet, with padding) for the binary parts of
// document files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

std::string EncodeBase64(const uint8_t* bytes, size_t size);
inline std::string EncodeBase64(const std::vector<uint8_t>& bytes) { return EncodeBase64(bytes.data(), bytes.size()); }

// The bytes of a strict base64 text: length a multiple of 4, padding only at
// the end, no other characters; nullopt otherwise.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);
// The number of bytes a base64 text of that length decodes to at most.
inline size_t Base64DecodedBound(size_t textLength) { return textLength / 4 * 3; }

}  // namespace host
