// Menus loaded from menu resources, standard (MENU) or extended (MENUEX), as
// trees of items kept in one registry found by handle; handles are never
// reused. Nothing is shown: the plug-in reads menus only as lists of texts.
#include <memory>
#include <unordered_map>
#include <vector>

#include "win32/byte_reader.h"
#include "win32/menus.h"
#include "win32/module_resources.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// For a standard popup, id stays 0 because the template stores no id. flags holds MF_ bits;
// MF_POPUP marks an item that owns a submenu in the registry.
struct MenuItem {
    std::u16string text;
    UINT id = 0;
    UINT flags = 0;  // MF_ bits
    HMENU submenu = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
};

// Maps handle values to menus. next grows by 4 before each use, so the first handle is 0x40004.
// ResetMenus does not rewind next, so a cleared registry hands out new values.
struct MenuRegistry {
    std::unordered_map<uintptr_t, Menu> menus;
    uintptr_t next = 0x40000;
};

MenuRegistry& Registry() {
    // Allocated and never deleted, so the registry outlives static destruction.
    static auto* registry = new MenuRegistry;
    return *registry;
}

// Unknown or destroyed handles give null. Pointers into the map stay valid when other menus are
// added.
Menu* FindMenu(HMENU menu) {
    auto& menus = Registry().menus;
    const auto found = menus.find(reinterpret_cast<uintptr_t>(menu));
    return found == menus.end() ? nullptr : &found->second;
}

HMENU NewMenu() {
    MenuRegistry& registry = Registry();
    registry.next += 4;
    registry.menus.emplace(registry.next, Menu{});
    return reinterpret_cast<HMENU>(registry.next);
}

// The items are moved out before the record is erased, so the recursion into submenus does not
// read an erased record. An unknown handle is ignored.
void DestroyTree(HMENU menu) {
    Menu* record = FindMenu(menu);
    if (!record) return;
    const std::vector<MenuItem> items = std::move(record->items);
    Registry().menus.erase(reinterpret_cast<uintptr_t>(menu));
    for (const MenuItem& item : items) DestroyTree(item.submenu);
}

// Reads a menu template within its size; every read past the end fails.
class MenuReader {
public:
    MenuReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Failed() const { return failed_; }
    // A position past the end marks failure but is still stored. Every later read checks failed_
    // first, so size_ - pos_ is never computed with pos_ beyond size_.
    void Seek(size_t pos) {
        if (pos > size_) failed_ = true;
        pos_ = pos;
    }
    size_t Position() const { return pos_; }
    WORD Word() {
        if (failed_ || size_ - pos_ < 2) return Fail();
        const WORD value = LoadLe16(data_ + pos_);
        pos_ += 2;
        return value;
    }
    DWORD Dword() {
        if (failed_ || size_ - pos_ < 4) return Fail();
        const DWORD value = LoadLe32(data_ + pos_);
        pos_ += 4;
        return value;
    }
    // Reads UTF-16 units up to and including a zero, which is consumed but not kept. On failure
    // the partial text is returned, and callers check Failed.
    std::u16string Text() {
        std::u16string text;
        for (WORD unit = Word(); !failed_ && unit; unit = Word()) text.push_back(static_cast<char16_t>(unit));
        return text;
    }
    // Rounds up to a multiple of 4, counted from the template's start: 13 becomes 16, and 16 stays
    // 16.
    void AlignToDword() { Seek((pos_ + 3) & ~static_cast<size_t>(3)); }

private:
    WORD Fail() {
        failed_ = true;
        return 0;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// Nesting deeper than this fails the whole parse.
constexpr int kMaxDepth = 32;

// Items of a standard template up to the one marked MF_END.
bool ReadStandardItems(MenuReader& in, HMENU menu, int depth) {
    // Each item is an option word, an id only when it is not a popup, and a text. MF_END is
    // dropped from the stored flags. Child items are read by recursion until their own MF_END, and
    // then the loop goes on with the siblings.
    if (depth > kMaxDepth) return false;
    for (;;) {
        MenuItem item;
        const WORD option = in.Word();
        item.flags = option & ~static_cast<UINT>(MF_END);
        if (!(option & MF_POPUP)) item.id = in.Word();
        item.text = in.Text();
        if (in.Failed()) return false;
        // An empty text with id 0 on a command item is how a standard template marks a separator.
        if (item.text.empty() && !(option & MF_POPUP) && item.id == 0) item.flags |= MF_SEPARATOR;
        if (option & MF_POPUP) {
            item.submenu = NewMenu();
            // The popup is added before its children are read, so it keeps its position among its
            // siblings. FindMenu cannot fail here because this parse created the menu.
            FindMenu(menu)->items.push_back(item);
            if (!ReadStandardItems(in, item.submenu, depth + 1)) return false;
        } else {
            FindMenu(menu)->items.push_back(item);
        }
        if (option & MF_END) return true;
    }
}

// Bits of the extended item's info word, and the type bit that marks a separator.
constexpr WORD kExtendedPopup = 0x01;
constexpr WORD kExtendedLast = 0x80;
constexpr DWORD kTypeSeparator = 0x800;

// Each extended item starts on a DWORD boundary and holds type, state, id, the info word and the
// text. Only the separator type and the gray, disabled and checked state bits are kept.
bool ReadExtendedItems(MenuReader& in, HMENU menu, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        in.AlignToDword();
        MenuItem item;
        const DWORD type = in.Dword();
        const DWORD state = in.Dword();
        item.id = in.Dword();
        const WORD info = in.Word();
        item.text = in.Text();
        if (in.Failed()) return false;
        item.flags = (type & kTypeSeparator ? MF_SEPARATOR : 0) | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
        if (info & kExtendedPopup) {
            // A popup's help id sits after the text on the next DWORD boundary. It is read only to
            // move past it.
            in.AlignToDword();
            in.Dword();  // help id
            item.flags |= MF_POPUP;
            item.submenu = NewMenu();
            FindMenu(menu)->items.push_back(item);
            if (!ReadExtendedItems(in, item.submenu, depth + 1)) return false;
        } else {
            FindMenu(menu)->items.push_back(item);
        }
        if (info & kExtendedLast) return true;
    }
}

// The header holds a version word (0 for standard, 1 for extended) and an offset word. Items start
// 4 + offset bytes in, so offset 0 starts at byte 4.
HMENU ParseMenu(const uint8_t* data, size_t size) {
    MenuReader in(data, size);
    const WORD version = in.Word();
    const WORD offset = in.Word();
    if (in.Failed() || version > 1) return nullptr;
    const HMENU menu = NewMenu();
    bool read = false;
    if (version == 0) {
        in.Seek(4 + offset);
        // A template with no items at all is an empty menu.
        read = in.Position() == size || ReadStandardItems(in, menu, 0);
    } else {
        in.Seek(4 + offset);
        read = ReadExtendedItems(in, menu, 0);
    }
    // On failure the whole tree is destroyed, including submenus already registered, so no partial
    // menu stays live.
    if (!read || in.Failed()) {
        DestroyTree(menu);
        return nullptr;
    }
    return menu;
}

// By position, only this menu's own items count. By command, the search goes depth-first through
// the submenus, and popup items never match an id.
const MenuItem* ItemAt(HMENU menu, UINT item, UINT flags) {
    Menu* record = FindMenu(menu);
    if (!record) return nullptr;
    if (flags & MF_BYPOSITION) return item < record->items.size() ? &record->items[item] : nullptr;
    for (const MenuItem& entry : record->items) {
        if (!(entry.flags & MF_POPUP) && entry.id == item) return &entry;
        if (entry.submenu) {
            if (const MenuItem* found = ItemAt(entry.submenu, item, flags)) return found;
        }
    }
    return nullptr;
}

}  // namespace

size_t MenuCount() {
    return Registry().menus.size();
}

void ResetMenus() {
    Registry().menus.clear();
}

}  // namespace win32

extern "C" {

// A missing module, a null name or no RT_MENU entry gives null.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    const win32::ModuleResources* module = win32::LookUpModule(instance);
    const win32::ResourceEntry* entry = module && name ? module->Find(name, RT_MENU) : nullptr;
    return entry ? win32::ParseMenu(module->DataOf(*entry), entry->size) : nullptr;
}

HMENU LoadMenuIndirectW(const void* menuTemplate) {
    if (!menuTemplate) return nullptr;
    // No size is given, so reads are bounded at 0x10000 bytes. Parsing ends at the last item's end
    // flag.
    return win32::ParseMenu(static_cast<const uint8_t*>(menuTemplate), 0x10000);
}

HMENU GetSubMenu(HMENU menu, int position) {
    // A negative position, or a command item, gives null.
    const win32::MenuItem* item = position < 0 ? nullptr : win32::ItemAt(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return item ? item->submenu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    const win32::Menu* record = win32::FindMenu(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const win32::MenuItem* item = position < 0 ? nullptr : win32::ItemAt(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // Popups and missing items answer (UINT)-1.
    if (!item || item->submenu) return static_cast<UINT>(-1);
    return item->id;
}

// flags chooses lookup by position or by command. A null buffer returns the text's length without
// copying.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
    const win32::MenuItem* found = win32::ItemAt(menu, item, flags);
    if (!found) return 0;
    if (!buffer) return static_cast<int>(found->text.size());
    return win32::CopyText(found->text, buffer, size);
}

BOOL DestroyMenu(HMENU menu) {
    // Submenus are destroyed with their parent.
    if (!win32::FindMenu(menu)) return FALSE;
    win32::DestroyTree(menu);
    return TRUE;
}

}  // extern "C"
