// Dialog templates in memory, in both binary forms: the standard one (DIALOG)
// and the extended one (DIALOGEX, whose first words are 1 and 0xFFFF). Internal
// to platform/win32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32/windows.h"

namespace win32 {

// A class, title or menu field: absent, an ordinal, or a text.
struct TemplateField {
    enum class Kind { kNone, kOrdinal, kText } kind = Kind::kNone;
    WORD ordinal = 0;
    std::u16string text;
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    // Predefined class ordinals (0x0080 to 0x0085) are turned into their names.
    std::u16string className;
    TemplateField title;
    std::vector<uint8_t> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateField menu;
    TemplateField windowClass;
    std::u16string title;
    // Present when the style has DS_SETFONT.
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;
};

// Reads a template of at most `size` bytes. False, with the reason, when it
// runs past that size or is otherwise malformed; nothing past it is read.
bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* result, std::string* problem);

// The name of a predefined control class ordinal, or an empty string.
std::u16string PredefinedClassName(WORD ordinal);

}  // namespace win32
