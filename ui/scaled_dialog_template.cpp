#include "ui/scaled_dialog_template.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint16_t kExtendedSignature = 0xFFFF;
constexpr size_t kStyleOffset = 12;
// The fixed header of an extended template: version, signature, help id,
// extended style, style, item count, x, y, cx, cy.
constexpr size_t kFixedHeaderSize = 26;

uint16_t Word(const uint8_t* bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Skips a menu or class field (0, an ordinal 0xFFFF id, or a text) or, when
// `textOnly`, a text; false when it runs past the end.
bool SkipField(const uint8_t* bytes, size_t size, size_t* at, bool textOnly) {
    if (*at + 2 > size) return false;
    const uint16_t first = Word(bytes, *at);
    if (!textOnly && first == 0xFFFF) {
        *at += 4;
        return *at <= size;
    }
    for (;;) {
        if (*at + 2 > size) return false;
        const uint16_t unit = Word(bytes, *at);
        *at += 2;
        if (unit == 0) return true;
    }
}

void ScaleFont(uint8_t* bytes, size_t size, double factor) {
    if (size < kFixedHeaderSize || Word(bytes, 2) != kExtendedSignature) return;
    const uint32_t style = bytes[kStyleOffset] | (bytes[kStyleOffset + 1] << 8) | (bytes[kStyleOffset + 2] << 16) |
                           (static_cast<uint32_t>(bytes[kStyleOffset + 3]) << 24);
    if (!(style & DS_SETFONT)) return;  // no font fields to scale
    size_t at = kFixedHeaderSize;
    if (!SkipField(bytes, size, &at, false) || !SkipField(bytes, size, &at, false) ||
        !SkipField(bytes, size, &at, true) || at + 2 > size) {
        return;
    }
    const double scaled = std::round(Word(bytes, at) * factor);
    const auto points = static_cast<uint16_t>(scaled < 1.0 ? 1.0 : scaled > 0x7FFF ? 0x7FFF : scaled);
    bytes[at] = static_cast<uint8_t>(points);
    bytes[at + 1] = static_cast<uint8_t>(points >> 8);
}

}  // namespace

void* LoadScaledDialogTemplate(HMODULE module, int32_t dialogId, double fontFactor) {
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(dialogId), RT_DIALOG);
    if (!resource) return nullptr;
    const HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded) return nullptr;
    const void* locked = LockResource(loaded);
    if (!locked) return nullptr;
    const size_t size = SizeofResource(module, resource);
    void* copy = std::malloc(size ? size : 1);
    if (!copy) return nullptr;
    std::memcpy(copy, locked, size);
    if (fontFactor != 1.0 && std::isfinite(fontFactor) && fontFactor > 0.0) {
        ScaleFont(static_cast<uint8_t*>(copy), size, fontFactor);
    }
    return copy;
}
