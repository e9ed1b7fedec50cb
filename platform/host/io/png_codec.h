// 8-bit gray pixels to and from PNG bytes (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A PNG of width x height gray pixels, rows from the top; false with a reason
// when libpng refuses.
bool EncodeGrayPng(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, std::vector<uint8_t>* png,
                   std::string* error);

// Decodes a PNG that must be gray of 1, 2, 4 or 8 bits without alpha and exactly
// width x height into 8-bit pixels (fewer bits scaled to 0..255); false with a
// reason otherwise (a damaged or truncated PNG included).
bool DecodeGrayPng(const std::vector<uint8_t>& png, int32_t width, int32_t height, std::vector<uint8_t>* pixels,
                   std::string* error);

}  // namespace host
