// Reads the plug-in property list (resource type "PIPL"): how a host recognises a
// module as its plug-in and finds the entry point. The binary layout is ours,
// written by resources/property_list.rc (little-endian):
//   uint32   format version, 1
//   uint32   number of properties
//   then each property:
//     char[4]  vendor, in reading order ("ADBE")
//     char[4]  key, in reading order ("kind")
//     uint32   property id
//     uint32   length of the value in bytes (a text counts its terminating NUL)
//     value, padded with zero bytes to a multiple of 4
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

inline constexpr uint32_t kPropertyListVersion = 1;

// A four-character code with the first character in the high byte.
constexpr uint32_t PropertyCode(const char (&text)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

struct Property {
    uint32_t vendor = 0;
    uint32_t key = 0;
    uint32_t id = 0;
    std::vector<uint8_t> value;  // without its padding
};

// Reads a property list; false, with the reason in `problem`, for another format
// version or a list that does not fit its bytes.
bool ReadPropertyList(const void* data, size_t size, std::vector<Property>* properties, std::string* problem);

// The first property of that vendor and key, or null.
const Property* FindProperty(const std::vector<Property>& properties, uint32_t vendor, uint32_t key);

// A value read as a 32-bit integer (exactly 4 bytes) or as a NUL-terminated text
// (the terminator ends the value); nothing when it is not of that form.
std::optional<int32_t> PropertyInteger(const Property& property);
std::optional<std::string> PropertyText(const Property& property);

}  // namespace win32
