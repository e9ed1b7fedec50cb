/*
 * Turns a dialog template's bytes into a DialogTemplate. ParseDialogTemplate tells the extended
 * form from the standard one by its first two words, reads the header and optional font, then
 * reads each item through ReadItem. Every read goes through one TemplateReader, which keeps a
 * single position and a failure flag that stays set. After the first read that would pass the end,
 * each later Word, Dword or Byte answers zero, and the parse reports the overrun instead of
 * returning a partial template. Item class ordinals become names through PredefinedClassName;
 * menu, window-class and title fields keep their ordinal-or-text form.
 */
#include "win32/dialog_template.h"

#include <cassert>

#include "win32/byte_reader.h"

namespace win32 {

namespace {

// Both marks have the same value but differ in role: one follows the 1 that starts an extended
// template, the other starts an ordinal field.
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinalMark = 0xFFFF;

// Reads little-endian values from a bounded buffer; every read past the end
// sets the failure and answers zero.
class TemplateReader {
public:
    TemplateReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }

    WORD Word() {
        if (!Need(2)) return 0;
        const WORD value = LoadLe16(data_ + pos_);
        pos_ += 2;
        return value;
    }
    DWORD Dword() {
        if (!Need(4)) return 0;
        const DWORD value = LoadLe32(data_ + pos_);
        pos_ += 4;
        return value;
    }
    BYTE Byte() {
        if (!Need(1)) return 0;
        return data_[pos_++];
    }
    short Short() { return static_cast<short>(Word()); }

    std::u16string Text() {
        std::u16string text;
        for (;;) {
            const WORD unit = Word();
            // The zero unit ends the text and is consumed; on failure the text read so far comes
            // back, but the failure flag is already set.
            if (failed_ || unit == 0) return text;
            text.push_back(static_cast<char16_t>(unit));
        }
    }
    // A field that is absent (0), an ordinal (0xFFFF, id) or a text.
    TemplateField Field() {
        TemplateField field;
        if (!Need(2)) return field;
        // Peeks without consuming, because in the text case this word is the first character.
        const WORD first = LoadLe16(data_ + pos_);
        if (first == 0) {
            pos_ += 2;
        } else if (first == kOrdinalMark) {
            pos_ += 2;
            field.kind = TemplateField::Kind::kOrdinal;
            // For example, 0xFFFF followed by 0x0080 gives ordinal 0x0080, which ClassNameOf turns
            // into "Button".
            field.ordinal = Word();
        } else {
            field.kind = TemplateField::Kind::kText;
            field.text = Text();
        }
        return field;
    }
    void Bytes(size_t count, std::vector<uint8_t>* out) {
        // On failure *out is left as it was.
        if (!Need(count)) return;
        out->assign(data_ + pos_, data_ + pos_ + count);
        pos_ += count;
    }
    void AlignToDword() {
        // Alignment counts from the start of the buffer: position 13 moves to 16, and 16 stays at
        // 16.
        const size_t aligned = (pos_ + 3) & ~static_cast<size_t>(3);
        if (aligned > size_) {
            failed_ = true;
            return;
        }
        pos_ = aligned;
    }

private:
    bool Need(size_t count) {
        // Written as a subtraction so that pos_ + count cannot overflow; pos_ never exceeds size_,
        // because each advance is checked first.
        if (failed_ || count > size_ - pos_) {
            failed_ = true;
            return false;
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// An item's class ordinal becomes its name; an ordinal outside the predefined range gives an empty
// name.
std::u16string ClassNameOf(const TemplateField& field) {
    if (field.kind == TemplateField::Kind::kOrdinal) return PredefinedClassName(field.ordinal);
    return field.text;
}

void ReadItem(TemplateReader& in, bool extended, DialogItemTemplate* item) {
    // Each item starts on a 4-byte boundary from the template's start.
    in.AlignToDword();
    if (extended) {
        item->helpId = in.Dword();
        item->exStyle = in.Dword();
        item->style = in.Dword();
    } else {
        item->style = in.Dword();
        item->exStyle = in.Dword();
    }
    item->x = in.Short();
    item->y = in.Short();
    item->cx = in.Short();
    item->cy = in.Short();
    // The extended form stores the id as 4 bytes and the standard form as 2.
    item->id = extended ? in.Dword() : in.Word();
    item->className = ClassNameOf(in.Field());
    item->title = in.Field();
    const WORD extra = in.Word();
    // The standard form counts the size word itself in a non-zero count.
    size_t count = extra;
    // For example, a standard count of 6 reads 4 bytes of creation data, while an extended count
    // of 4 reads all 4.
    if (!extended && count >= 2) count -= 2;
    if (count) in.Bytes(count, &item->creationData);
}

}  // namespace

std::u16string PredefinedClassName(WORD ordinal) {
    switch (ordinal) {
        case 0x0080:
            return u"Button";
        case 0x0081:
            return u"Edit";
        case 0x0082:
            return u"Static";
        case 0x0083:
            return u"ListBox";
        case 0x0084:
            return u"ScrollBar";
        case 0x0085:
            return u"ComboBox";
        default:
            return {};
    }
}

bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* result, std::string* problem) {
    assert(result);
    if (!data) {
        if (problem) *problem = "no template";
        return false;
    }
    TemplateReader in(data, size);
    DialogTemplate parsed;
    const WORD first = in.Word();
    const WORD second = in.Word();
    // Any other pair is the low and high word of a standard template's style.
    parsed.extended = first == 1 && second == kExtendedSignature;
    WORD count = 0;
    if (parsed.extended) {
        parsed.helpId = in.Dword();
        parsed.exStyle = in.Dword();
        parsed.style = in.Dword();
    } else {
        // For example, first 0x0004 and second 0x8000 give the style 0x80000004.
        parsed.style = static_cast<DWORD>(first) | (static_cast<DWORD>(second) << 16);
        parsed.exStyle = in.Dword();
    }
    // The item count comes right after the styles in both forms.
    count = in.Word();
    parsed.x = in.Short();
    parsed.y = in.Short();
    parsed.cx = in.Short();
    parsed.cy = in.Short();
    parsed.menu = in.Field();
    parsed.windowClass = in.Field();
    // The dialog title is always a terminated text, never an ordinal field.
    parsed.title = in.Text();
    if (parsed.style & DS_SETFONT) {
        parsed.hasFont = true;
        parsed.pointSize = in.Word();
        if (parsed.extended) {
            parsed.weight = in.Word();
            parsed.italic = in.Byte();
            parsed.charset = in.Byte();
        }
        parsed.typeface = in.Text();
    }
    // Stops early once a read fails, so a count larger than the data cannot keep the loop going.
    for (WORD i = 0; i < count && !in.Failed(); ++i) {
        DialogItemTemplate item;
        ReadItem(in, parsed.extended, &item);
        parsed.items.push_back(std::move(item));
    }
    if (in.Failed()) {
        if (problem) *problem = "the template runs past its end";
        return false;
    }
    *result = std::move(parsed);
    return true;
}

}  // namespace win32
