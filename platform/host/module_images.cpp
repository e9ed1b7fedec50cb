// The table is the resource of type "IDTOFILE" with id 1, little-endian:
//   uint32   format version, 1
//   uint32   number of rows
//   then each row:
//     uint32   image id
//     uint32   length of the file name in bytes, its terminating NUL counted
//     the file name, padded with zero bytes to a multiple of 4
// Each file is the resource of type "PNG" named by the file name.
#include "host/module_images.h"

#include <cstring>

#include "host/text.h"
#include "win32/windows.h"

namespace host {

namespace {

constexpr uint32_t kImageTableVersion = 1;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A resource's bytes, or false when it is missing.
bool ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, const uint8_t** bytes, size_t* size) {
    const HRSRC resource = FindResourceW(module, name, type);
    if (!resource) return false;
    const HGLOBAL loaded = LoadResource(module, resource);
    *bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    *size = SizeofResource(module, resource);
    return *bytes != nullptr;
}

uint32_t Word32(const uint8_t* bytes) {
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
}

// The file name of the row for the id; false with the reason when the table is
// damaged or has no such row.
bool FindRow(const uint8_t* table, size_t size, int32_t imageId, std::string* file, std::string* problem) {
    if (size < 8 || Word32(table) != kImageTableVersion) {
        *problem = "the image table has another format";
        return false;
    }
    const uint32_t rows = Word32(table + 4);
    size_t at = 8;
    for (uint32_t row = 0; row < rows; ++row) {
        if (size - at < 8) {
            *problem = "the image table is damaged";
            return false;
        }
        const uint32_t id = Word32(table + at);
        const uint32_t length = Word32(table + at + 4);
        const size_t padded = (static_cast<size_t>(length) + 3) / 4 * 4;
        at += 8;
        if (length == 0 || padded > size - at || table[at + length - 1] != 0) {
            *problem = "the image table is damaged";
            return false;
        }
        if (static_cast<int32_t>(id) == imageId) {
            *file = reinterpret_cast<const char*>(table + at);
            return true;
        }
        at += padded;
    }
    *problem = "the image table has no row for the id";
    return false;
}

}  // namespace

bool ResolveModuleImage(void* instance, int32_t imageId, std::string* file, std::string* problem) {
    std::string reason;
    if (!problem) problem = &reason;
    const auto module = static_cast<HMODULE>(instance);
    const uint8_t* table = nullptr;
    size_t size = 0;
    if (!ResourceBytes(module, MAKEINTRESOURCEW(1), u"IDTOFILE", &table, &size)) {
        *problem = "the module has no image table";
        return false;
    }
    std::string name;
    if (!FindRow(table, size, imageId, &name, problem)) return false;
    const std::u16string wide = Utf8ToUtf16(name);
    const uint8_t* png = nullptr;
    size_t pngSize = 0;
    if (!ResourceBytes(module, wide.c_str(), u"PNG", &png, &pngSize)) {
        *problem = "the module carries no file " + name;
        return false;
    }
    if (pngSize < sizeof kPngSignature || std::memcmp(png, kPngSignature, sizeof kPngSignature) != 0) {
        *problem = "the file " + name + " is no PNG";
        return false;
    }
    if (file) *file = name;
    return true;
}

}  // namespace host
