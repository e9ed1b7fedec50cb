// LoadStringW and LoadStringA. Strings live in blocks of 16 (resource type
// RT_STRING, block id = string id / 16 + 1); a block holds 16 counted UTF-16
// strings, an empty one standing for a missing id. The A form converts to
// UTF-8, the stand-in's code page.
#include <cstring>
#include <optional>
#include <string>

#include "win32/byte_reader.h"
#include "win32/module_resources.h"
#include "win32/utf.h"
#include "win32/windows.h"

namespace {

using win32::LoadLe16;

constexpr UINT kStringsPerBlock = 16;
constexpr UINT kLargestStringId = 0xFFFF;

// A string of a loaded module: its UTF-16 units, in place in the module's
// resources.
struct StringResource {
    const uint8_t* units = nullptr;
    size_t length = 0;

    std::u16string Text() const {
        std::u16string text(length, u'\0');
        for (size_t i = 0; i < length; ++i) text[i] = LoadLe16(units + 2 * i);
        return text;
    }
};

std::optional<StringResource> FindString(HINSTANCE instance, UINT id) {
    const win32::ModuleResources* module = win32::LookUpModule(instance);
    if (!module || id > kLargestStringId) return std::nullopt;
    const win32::ResourceEntry* block = module->Find(MAKEINTRESOURCEW(id / kStringsPerBlock + 1), RT_STRING);
    if (!block) return std::nullopt;

    const uint8_t* data = module->DataOf(*block);
    size_t pos = 0;
    for (UINT index = 0;; ++index) {
        if (block->size - pos < 2) return std::nullopt;  // a short block: the rest are missing
        const size_t length = LoadLe16(data + pos);
        pos += 2;
        if (length > (block->size - pos) / 2) return std::nullopt;  // damaged: overruns the block
        if (index == id % kStringsPerBlock) {
            if (length == 0) return std::nullopt;
            return StringResource{data + pos, length};
        }
        pos += 2 * length;
    }
}

}  // namespace

extern "C" {

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
    if (!buffer || size < 0) return 0;
    const std::optional<StringResource> found = FindString(instance, id);
    if (size == 0) {
        // The buffer receives a read-only pointer to the string itself, which is
        // not terminated; the answer is its length.
        const WCHAR* pointer = found ? reinterpret_cast<const WCHAR*>(found->units) : nullptr;
        std::memcpy(buffer, &pointer, sizeof pointer);
        return found ? static_cast<int>(found->length) : 0;
    }
    if (!found) {
        buffer[0] = 0;
        return 0;
    }
    const std::u16string text = found->Text();
    const size_t copied = win32::Utf16PrefixLength(text, static_cast<size_t>(size) - 1);
    text.copy(buffer, copied);
    buffer[copied] = 0;
    return static_cast<int>(copied);
}

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const std::optional<StringResource> found = FindString(instance, id);
    const size_t copied = found ? win32::Utf16ToUtf8Prefix(found->Text(), buffer, static_cast<size_t>(size) - 1) : 0;
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

}  // extern "C"
