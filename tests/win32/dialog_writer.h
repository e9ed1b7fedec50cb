// Writes dialog templates (extended DIALOGEX and standard DIALOG) and menu
// templates in their binary forms, and modules that carry them, for tests that
// run dialogs of their own making through the stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win32/module_files.h"
#include "win32/res_writer.h"
#include "win32/tiny_elf.h"
#include "win32/windows.h"

namespace win32_test {

// Writes little-endian: `Word` stores the low byte, then the next, keeping only 16 bits of `v`.
// `Dword` stores its low word first. `Text` stores UTF-16 units and a zero terminator.
// `AlignDword` pads with zeros to a multiple of 4 counted from the start of `bytes`.
class ByteWriter {
public:
    void Word(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Dword(uint32_t v) {
        Word(v & 0xFFFF);
        Word(v >> 16);
    }
    void Text(const std::u16string& text) {
        for (const char16_t c : text) Word(c);
        Word(0);
    }
    void AlignDword() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
    std::vector<uint8_t> bytes;
};

// `Field` writes the ordinal only when `className` (or `title`) is empty and its ordinal is
// non-zero. Otherwise it writes the string, which is just a terminator when empty.
struct ControlSpec {
    std::u16string className;  // empty: the predefined class `classOrdinal`
    WORD classOrdinal = 0;
    std::u16string title;
    WORD titleOrdinal = 0;  // a picture's resource id, when not 0
    DWORD id = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 40, cy = 14;
};

// These are written as 0xFFFF plus the ordinal. The parser is expected to turn them into the names
// "Button", "Edit" and "Static".
inline constexpr WORD kButtonClass = 0x0080;
inline constexpr WORD kEditClass = 0x0081;
inline constexpr WORD kStaticClass = 0x0082;

// The public fields describe the dialog. The builder methods append controls and return `*this`
// for chaining. `Extended` and `Standard` serialize the same fields into the two binary forms,
// writing the control count as a 16-bit word.
class DialogWriter {
public:
    // DS_SETFONT here makes both forms write the font fields.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 187, cy = 60;
    std::u16string caption = u"Dialog";
    WORD pointSize = 8;
    std::u16string typeface = u"MS Shell Dlg";
    std::vector<ControlSpec> controls;

    DialogWriter& Size(short width, short height) {
        cx = width;
        cy = height;
        return *this;
    }
    DialogWriter& Add(ControlSpec control) {
        controls.push_back(std::move(control));
        return *this;
    }
    // Buttons, edits and labels name their class by ordinal. Buttons and edits also get
    // WS_TABSTOP, and edits get WS_BORDER.
    DialogWriter& Button(DWORD id, std::u16string text, DWORD buttonStyle = BS_PUSHBUTTON) {
        return Add({{}, kButtonClass, std::move(text), 0, id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | buttonStyle});
    }
    DialogWriter& Edit(DWORD id, DWORD editStyle = ES_AUTOHSCROLL) {
        return Add({{}, kEditClass, u"", 0, id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | editStyle});
    }
    DialogWriter& Label(DWORD id, std::u16string text) {
        return Add({{}, kStaticClass, std::move(text), 0, id, WS_CHILD | WS_VISIBLE});
    }
    // Names its class by string. Unlike the other helpers, it defaults to 60 x 40 units.
    DialogWriter& Control(DWORD id, std::u16string className, DWORD controlStyle, short width = 60, short height = 40) {
        ControlSpec spec{std::move(className), 0, u"", 0, id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | controlStyle};
        spec.cx = width;
        spec.cy = height;
        return Add(std::move(spec));
    }
    // OK (1, the default button) and Cancel (2).
    DialogWriter& OkCancel() {
        return Button(IDOK, u"OK", BS_DEFPUSHBUTTON).Button(IDCANCEL, u"Cancel");
    }

    // The extended form (DIALOGEX).
    std::vector<uint8_t> Extended() const {
        ByteWriter out;
        // Version 1 followed by 0xFFFF is what marks the extended form. The standard form starts
        // straight with the style instead.
        out.Word(1);
        out.Word(0xFFFF);
        out.Dword(0);  // help id
        out.Dword(exStyle);
        out.Dword(style);
        out.Word(static_cast<WORD>(controls.size()));
        Rect(out, x, y, cx, cy);
        out.Word(0);  // no menu
        out.Word(0);  // the dialog class
        out.Text(caption);
        // The extended font block adds weight, italic and charset between the point size and the
        // typeface.
        if (style & DS_SETFONT) {
            out.Word(pointSize);
            out.Word(400);  // weight
            out.bytes.push_back(0);  // italic
            out.bytes.push_back(1);  // charset
            out.Text(typeface);
        }
        for (const ControlSpec& control : controls) {
            // Every item starts on a 4-byte boundary in both forms.
            out.AlignDword();
            out.Dword(0);  // help id
            out.Dword(control.exStyle);
            out.Dword(control.style);
            Rect(out, control.x, control.y, control.cx, control.cy);
            // The extended form stores the id as a DWORD, the standard form as a WORD.
            out.Dword(control.id);
            Field(out, control.className, control.classOrdinal);
            Field(out, control.title, control.titleOrdinal);
            out.Word(0);  // no creation data
        }
        return out.bytes;
    }

    // The standard form (DIALOG).
    std::vector<uint8_t> Standard() const {
        ByteWriter out;
        // The standard form puts the style before the extended style, the reverse of the extended
        // form, and has no version, signature or help ids.
        out.Dword(style);
        out.Dword(exStyle);
        out.Word(static_cast<WORD>(controls.size()));
        Rect(out, x, y, cx, cy);
        // As in the extended form, these are no menu and the default dialog class.
        out.Word(0);
        out.Word(0);
        out.Text(caption);
        if (style & DS_SETFONT) {
            // The standard form's font block has only the point size and the typeface.
            out.Word(pointSize);
            out.Text(typeface);
        }
        for (const ControlSpec& control : controls) {
            out.AlignDword();
            out.Dword(control.style);
            out.Dword(control.exStyle);
            Rect(out, control.x, control.y, control.cx, control.cy);
            out.Word(static_cast<WORD>(control.id));
            Field(out, control.className, control.classOrdinal);
            Field(out, control.title, control.titleOrdinal);
            // No creation data.
            out.Word(0);
        }
        return out.bytes;
    }

private:
    // Casting the shorts to uint16_t keeps their two's-complement bits, so -1 is written as
    // 0xFFFF.
    static void Rect(ByteWriter& out, short left, short top, short width, short height) {
        out.Word(static_cast<uint16_t>(left));
        out.Word(static_cast<uint16_t>(top));
        out.Word(static_cast<uint16_t>(width));
        out.Word(static_cast<uint16_t>(height));
    }
    // The 0xFFFF marker tells a reader that an ordinal follows in place of a string. A non-empty
    // string wins over any ordinal.
    static void Field(ByteWriter& out, const std::u16string& text, WORD ordinal) {
        if (text.empty() && ordinal) {
            out.Word(0xFFFF);
            out.Word(ordinal);
        } else {
            out.Text(text);
        }
    }
};

// A standard menu template: one popup ("Popup") holding the items, in order.
inline std::vector<uint8_t> MenuWithItems(const std::vector<std::u16string>& items) {
    ByteWriter out;
    out.Word(0);  // version
    out.Word(0);  // header size
    // The popup is flagged MF_END, so it is the only top-level entry.
    out.Word(MF_POPUP | MF_END);
    out.Text(u"Popup");
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the last item carries MF_END. Item ids count up from 100, so three items get 100,
        // 101 and 102.
        out.Word(i + 1 == items.size() ? MF_END : 0);
        out.Word(static_cast<uint32_t>(100 + i));
        out.Text(items[i]);
    }
    return out.bytes;
}

// A module file holding the resources of the stream; answers its path.
inline std::string ModuleWithResources(const ResWriter& res, const std::string& name = "dialogs.so") {
    // The resource stream becomes the contents of a TinyElf, and the answer is whatever path
    // WriteScratchFile returns for `name`.
    TinyElf elf;
    elf.contents = res.bytes;
    return WriteScratchFile(name, elf.Bytes());
}

}  // namespace win32_test
