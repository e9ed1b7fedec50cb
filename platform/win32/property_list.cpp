/*
 * Parses the little-endian property list described in its header into Property records and offers
 * lookups on them. ReadPropertyList wraps a reader that walks the list header, then each 16-byte
 * property header and its padded value, checking every length against the bytes left before
 * reading. On any failure the output vector is emptied, so callers see either a whole list or
 * nothing. FindProperty, PropertyInteger and PropertyText then work on the records, answering null
 * or nothing when a property is absent or its value has the wrong form.
 */
#include "win32/property_list.h"

#include <cassert>
#include <cstring>

#include "win32/byte_reader.h"

namespace win32 {

namespace {

constexpr size_t kListHeaderSize = 8;
constexpr size_t kPropertyHeaderSize = 16;

bool Fail(std::string* problem, const std::string& reason) {
    if (problem) *problem = reason;
    return false;
}

bool ReadProperties(const void* data, size_t size, std::vector<Property>* properties, std::string* problem) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size < kListHeaderSize) return Fail(problem, "the property list is shorter than its header");
    const uint32_t version = LoadLe32(bytes);
    if (version != kPropertyListVersion) {
        return Fail(problem, "property list format version " + std::to_string(version) + " is not known");
    }
    const uint32_t count = LoadLe32(bytes + 4);
    size_t pos = kListHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // size - pos cannot underflow: pos starts at 8, which the header check guarantees, and
        // never moves past size.
        if (size - pos < kPropertyHeaderSize) {
            return Fail(problem, "property " + std::to_string(i) + " lies beyond the end of the list");
        }
        Property property;
        property.vendor = LoadFourCharCode(bytes + pos);
        property.key = LoadFourCharCode(bytes + pos + 4);
        property.id = LoadLe32(bytes + pos + 8);
        const size_t length = LoadLe32(bytes + pos + 12);
        pos += kPropertyHeaderSize;
        // Tested as a difference so that a huge length cannot wrap pos + length.
        if (length > size - pos)
            return Fail(problem, "the value of property " + std::to_string(i) + " overruns the list");
        property.value.assign(bytes + pos, bytes + pos + length);
        const size_t padded = AlignToDword(length);
        // The last value's padding may be cut off by the end of the buffer: pos then clamps to
        // size, and any further property fails the header check above.
        pos = padded <= size - pos ? pos + padded : size;
        properties->push_back(std::move(property));
    }
    return true;
}

}  // namespace

bool ReadPropertyList(const void* data, size_t size, std::vector<Property>* properties, std::string* problem) {
    assert(properties);
    properties->clear();
    if (ReadProperties(data, size, properties, problem)) return true;
    properties->clear();
    return false;
}

const Property* FindProperty(const std::vector<Property>& properties, uint32_t vendor, uint32_t key) {
    for (const Property& property : properties) {
        if (property.vendor == vendor && property.key == key) return &property;
    }
    return nullptr;
}

std::optional<int32_t> PropertyInteger(const Property& property) {
    if (property.value.size() != 4) return std::nullopt;
    // The 4 bytes are read unsigned and reinterpreted as signed.
    return static_cast<int32_t>(LoadLe32(property.value.data()));
}

std::optional<std::string> PropertyText(const Property& property) {
    // The value must hold a NUL; the text stops at the first one, so the bytes 'a', 'b', 0, 0 give
    // "ab".
    const void* end = property.value.empty() ? nullptr : std::memchr(property.value.data(), 0, property.value.size());
    if (!end) return std::nullopt;
    const auto* start = reinterpret_cast<const char*>(property.value.data());
    return std::string(start, static_cast<const char*>(end));
}

}  // namespace win32
