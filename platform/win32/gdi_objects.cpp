// Brushes, regions, bitmaps and icons as records in one registry, found by
// handle; handles are never reused. Device contexts carry the two colours the
// colour messages set.
#include "win32/gdi_objects.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "win32/byte_reader.h"
#include "win32/module_resources.h"

namespace win32 {

namespace {

// Every lookup checks the kind, so a brush handle passed where a region is expected counts as
// unknown.
enum class GdiKind { kBrush, kRegion, kBitmap, kIcon };

// One record type serves all kinds; only the fields marked for a kind are meaningful, and the rest
// stay zero.
struct GdiObject {
    GdiKind kind;
    COLORREF color = 0;  // brushes
    RECT box{};          // regions
    // Set by AdoptRegion. DeleteObject refuses such a region, while DeleteOwnedRegion removes it.
    bool ownedByWindow = false;
    LONG width = 0;  // bitmaps
    LONG height = 0;
};

// Starts with black text on a white background, which Get*Color reports until Set*Color changes
// it.
struct DeviceContext {
    HWND window = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
};

// Objects and device contexts take handles from one shared counter, so no handle names both. Both
// maps are keyed by the handle's integer value.
struct GdiRegistry {
    std::unordered_map<uintptr_t, GdiObject> objects;
    std::unordered_map<uintptr_t, DeviceContext> contexts;
    // Each call adds 4 before using the value, so the first handle is 0x20004 and the next
    // 0x20008.
    uintptr_t next = 0x20000;
};

GdiRegistry& Registry() {
    // Never deleted, so no destructor runs for it at exit.
    static auto* registry = new GdiRegistry;
    return *registry;
}

uintptr_t KeyOf(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

template <class Handle>
Handle AddObject(const GdiObject& object) {
    GdiRegistry& registry = Registry();
    registry.next += 4;
    registry.objects.emplace(registry.next, object);
    return reinterpret_cast<Handle>(registry.next);
}

// Returns a pointer into the map. It stays valid until that object is erased, because
// unordered_map keeps element addresses across a rehash.
GdiObject* FindObject(const void* handle, GdiKind kind) {
    auto& objects = Registry().objects;
    const auto found = objects.find(KeyOf(handle));
    return found != objects.end() && found->second.kind == kind ? &found->second : nullptr;
}

DeviceContext* FindContext(HDC dc) {
    auto& contexts = Registry().contexts;
    const auto found = contexts.find(KeyOf(dc));
    return found == contexts.end() ? nullptr : &found->second;
}

// A bitmap resource starts with its BITMAPINFOHEADER: size, width, height.
HBITMAP LoadBitmapResource(HINSTANCE instance, LPCWSTR name) {
    const ModuleResources* module = LookUpModule(instance);
    const ResourceEntry* entry = module && name ? module->Find(name, RT_BITMAP) : nullptr;
    if (!entry) return nullptr;
    GdiObject bitmap{GdiKind::kBitmap};
    // Width and height are read only when the resource holds at least 12 bytes: a 4-byte size,
    // then 4 bytes each for width and height. A shorter resource still yields a 0 by 0 bitmap.
    if (entry->size >= 12) {
        const uint8_t* data = module->DataOf(*entry);
        bitmap.width = static_cast<LONG>(LoadLe32(data + 4));
        bitmap.height = static_cast<LONG>(LoadLe32(data + 8));
    }
    return AddObject<HBITMAP>(bitmap);
}

// Checks only that the group resource exists; the record carries no data. Cursors get the icon
// kind too, so DestroyIcon frees them as well.
HICON LoadIconResource(HINSTANCE instance, LPCWSTR name, LPCWSTR groupType) {
    const ModuleResources* module = LookUpModule(instance);
    if (!module || !name || !module->Find(name, groupType)) return nullptr;
    return AddObject<HICON>(GdiObject{GdiKind::kIcon});
}

}  // namespace

bool AdoptRegion(HRGN region) {
    GdiObject* object = FindObject(region, GdiKind::kRegion);
    if (!object) return false;
    object->ownedByWindow = true;
    return true;
}

// Unlike DeleteObject, this ignores ownership. An unknown or non-region handle is left alone.
void DeleteOwnedRegion(HRGN region) {
    if (FindObject(region, GdiKind::kRegion)) Registry().objects.erase(KeyOf(region));
}

bool RegionBox(HRGN region, RECT* box) {
    const GdiObject* object = FindObject(region, GdiKind::kRegion);
    if (!object) return false;
    if (box) *box = object->box;
    return true;
}

bool BrushColor(HBRUSH brush, COLORREF* color) {
    const GdiObject* object = FindObject(brush, GdiKind::kBrush);
    if (!object) return false;
    if (color) *color = object->color;
    return true;
}

bool IsImage(HANDLE image) {
    return FindObject(image, GdiKind::kBitmap) || FindObject(image, GdiKind::kIcon);
}

size_t GdiObjectCount() {
    return Registry().objects.size();
}

void ResetGdiObjects() {
    Registry().objects.clear();
    Registry().contexts.clear();
}

}  // namespace win32

extern "C" {

HBRUSH CreateSolidBrush(COLORREF color) {
    return win32::AddObject<HBRUSH>(win32::GdiObject{win32::GdiKind::kBrush, color});
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    win32::GdiObject region{win32::GdiKind::kRegion};
    // A region is normalised: a rectangle given backwards is the same rectangle.
    region.box = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return win32::AddObject<HRGN>(region);
}

int GetRgnBox(HRGN region, LPRECT rect) {
    RECT box{};
    if (!rect || !win32::RegionBox(region, &box)) return RGN_ERROR;
    *rect = box;
    // A box with zero width or zero height is empty, so CreateRectRgn(5, 0, 5, 10) reports
    // NULLREGION. Every other live region is a single rectangle, so COMPLEXREGION is never
    // returned.
    return box.left == box.right || box.top == box.bottom ? NULLREGION : SIMPLEREGION;
}

BOOL DeleteObject(HGDIOBJ object) {
    auto& objects = win32::Registry().objects;
    const auto found = objects.find(win32::KeyOf(object));
    // Icons are refused here and must go through DestroyIcon. Any other kind that no window owns
    // is erased.
    if (found == objects.end() || found->second.kind == win32::GdiKind::kIcon || found->second.ownedByWindow) {
        return FALSE;
    }
    objects.erase(found);
    return TRUE;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return win32::LoadBitmapResource(instance, name);
}

// Width, height and flags are ignored, so LR_SHARED changes nothing and each call adds a new
// record.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int /*width*/, int /*height*/, UINT /*flags*/) {
    switch (type) {
        case IMAGE_BITMAP:
            return win32::LoadBitmapResource(instance, name);
        case IMAGE_ICON:
            return win32::LoadIconResource(instance, name, RT_GROUP_ICON);
        case IMAGE_CURSOR:
            return win32::LoadIconResource(instance, name, RT_GROUP_CURSOR);
        default:
            return nullptr;
    }
}

BOOL DestroyIcon(HICON icon) {
    if (!win32::FindObject(icon, win32::GdiKind::kIcon)) return FALSE;
    win32::Registry().objects.erase(win32::KeyOf(icon));
    return TRUE;
}

HDC GetDC(HWND window) {
    // A null window is allowed and gives a context tied to no window. Any other handle must name a
    // live window.
    if (window && !IsWindow(window)) return nullptr;
    win32::GdiRegistry& registry = win32::Registry();
    registry.next += 4;
    registry.contexts.emplace(registry.next, win32::DeviceContext{window});
    return reinterpret_cast<HDC>(registry.next);
}

int ReleaseDC(HWND /*window*/, HDC dc) {
    // The window argument is not checked. The result is 1 when the handle was live and 0 when it
    // was unknown or already released.
    return win32::Registry().contexts.erase(win32::KeyOf(dc)) ? 1 : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    win32::DeviceContext* context = win32::FindContext(dc);
    if (!context) return CLR_INVALID;
    // Returns the previous colour, or CLR_INVALID for an unknown context, so a caller can restore
    // it.
    const COLORREF old = context->textColor;
    context->textColor = color;
    return old;
}

COLORREF GetTextColor(HDC dc) {
    const win32::DeviceContext* context = win32::FindContext(dc);
    return context ? context->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    win32::DeviceContext* context = win32::FindContext(dc);
    if (!context) return CLR_INVALID;
    const COLORREF old = context->backgroundColor;
    context->backgroundColor = color;
    return old;
}

COLORREF GetBkColor(HDC dc) {
    const win32::DeviceContext* context = win32::FindContext(dc);
    return context ? context->backgroundColor : CLR_INVALID;
}

}  // extern "C"
