// Types shared by the host and its plug-ins: result codes, opaque handles and the
// records that cross the suite tables. Plain C layout only; nothing here owns memory.
#pragma once

#include <cstddef>
#include <cstdint>

// A host or plug-in result: 0 is success; codes of four characters hold the first
// character in the high byte.
typedef int32_t HostErr;

constexpr HostErr HostFourCC(char a, char b, char c, char d) {
    return static_cast<HostErr>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

// Opaque pointer-sized handles owned by the host.
#define HOST_DECLARE_HANDLE(name) typedef struct name##Opaque* name
HOST_DECLARE_HANDLE(HostPluginRef);
HOST_DECLARE_HANDLE(HostAccessRef);
HOST_DECLARE_HANDLE(HostContext);
HOST_DECLARE_HANDLE(HostNotifier);
HOST_DECLARE_HANDLE(HostArt);
HOST_DECLARE_HANDLE(HostLayer);
HOST_DECLARE_HANDLE(HostDocument);
HOST_DECLARE_HANDLE(HostView);
HOST_DECLARE_HANDLE(HostDictionary);
HOST_DECLARE_HANDLE(HostDictKey);
HOST_DECLARE_HANDLE(HostPluginGroup);
HOST_DECLARE_HANDLE(HostMenuItem);
HOST_DECLARE_HANDLE(HostPanel);
HOST_DECLARE_HANDLE(HostFlyoutMenu);
HOST_DECLARE_HANDLE(HostAnnotator);
HOST_DECLARE_HANDLE(HostTool);
HOST_DECLARE_HANDLE(HostCursorManager);
HOST_DECLARE_HANDLE(HostUString);
HOST_DECLARE_HANDLE(HostNumberFormat);
HOST_DECLARE_HANDLE(HostArray);
HOST_DECLARE_HANDLE(HostStrokeParams);
HOST_DECLARE_HANDLE(HostHit);
HOST_DECLARE_HANDLE(HostArtStyle);
#undef HOST_DECLARE_HANDLE

// A memory block of the SP Blocks Suite.
typedef void* HostBlock;

// A memory handle of the MdMemory Suite: points at the pointer to the data, so the
// data may move while the handle stays.
typedef void** HostMemHandle;

// A window of the platform's user interface (the Win32 stand-in's HWND).
typedef void* HostWindow;

// UTF-16 code unit of host Unicode strings.
typedef char16_t HostUnit;

// Every slot of a suite table that the host fills with something callable; a slot
// no plug-in calls yet answers kHostErrNotBuilt.
typedef HostErr (*HostSlot)(void);

// Which member of a suite table is function n, when one is named: the host
// fills each named slot with a function of the member's own type.
template <class Table, size_t n>
struct HostSuiteSlotMember {
    static constexpr bool named = false;
};

// Tells at compile time that a member of a suite table is function n of the
// suite, and records the member for HostSuiteSlotMember.
#define HOST_SUITE_SLOT(Table, member, n)                                            \
    static_assert(offsetof(Table, member) == static_cast<size_t>(n) * sizeof(void*), \
                  #Table "::" #member " must be function " #n);                     \
    template <>                                                                      \
    struct HostSuiteSlotMember<Table, n> {                                           \
        static constexpr bool named = true;                                          \
        static constexpr auto pointer = &Table::member;                              \
    }

#define HOST_SUITE_SIZE(Table, count)                                              \
    static_assert(sizeof(Table) == static_cast<size_t>(count) * sizeof(void*),      \
                  #Table " must hold " #count " functions")

// Geometry records crossing the suites; document coordinates are points, y up.
struct HostPoint {
    double x, y;
};
struct HostRect {
    double left, top, right, bottom;
};
// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct HostMatrix {
    double a, b, c, d, tx, ty;
};

// Art type codes.
enum HostArtType : int16_t {
    kHostArtGroup = 1,
    kHostArtPath = 2,
    kHostArtCompoundPath = 3,
    kHostArtRaster = 9,
    kHostArtPlugin = 10,
};

// User attribute bits of art.
enum HostArtAttribute : int32_t {
    kHostArtSelected = 0x1,
    kHostArtLocked = 0x2,
    kHostArtHidden = 0x4,
};

// Where new or moved art goes relative to a reference art (or layer).
enum HostPaintOrder : int16_t {
    kHostPlaceAbove = 1,        // directly above the reference, in its parent
    kHostPlaceBelow = 2,        // directly below the reference, in its parent
    kHostPlaceInsideFirst = 3,  // inside the reference group, first (topmost)
    kHostPlaceInsideLast = 4,   // inside the reference group, last (bottom)
    kHostPlaceLayerTop = 5,     // a new layer on top of the layer list
    kHostPlaceLayerBottom = 6,  // a new layer at the bottom of the layer list
};

#include <bit>

// Records that cross the suites byte for byte are little-endian.
static_assert(std::endian::native == std::endian::little, "host records are little-endian");

// A cubic Bezier segment: p0 and p3 the ends, p1 and p2 the control points.
struct HostBezier {
    HostPoint p0, p1, p2, p3;
};
static_assert(sizeof(HostBezier) == 64);

// One anchor of a path: the anchor point, its in and out direction points, and
// the corner flag (1 corner, 0 smooth).
struct HostSegment {
    HostPoint p;
    HostPoint in;
    HostPoint out;
    int32_t corner;
};
static_assert(offsetof(HostSegment, in) == 16);
static_assert(offsetof(HostSegment, out) == 32);
static_assert(offsetof(HostSegment, corner) == 48);
static_assert(sizeof(HostSegment) == 56);

// Kinds of paint colour.
enum HostColorKind : int32_t {
    kHostColorGray = 0,  // one tint; 0 is white
    kHostColorCMYK = 1,  // four ink amounts; all 0 is white
    kHostColorRGB = 5,   // three light values; all 1 is white
};

// A paint colour of the path style: its kind, then the component values.
struct HostColor {
    int32_t kind;                // HostColorKind
    uint8_t reserved4[4];
    double components[4];        // gray [0]; CMYK [0..3]; RGB [0..2]
    uint8_t reserved40[104];
};
static_assert(offsetof(HostColor, components) == 8);
static_assert(sizeof(HostColor) == 144);

// Line cap codes of the path style.
enum HostLineCap : int32_t {
    kHostLineCapButt = 0,
    kHostLineCapRound = 1,
};

// How a path or compound path is painted: the 376-byte path-style record.
struct HostPathStyle {
    int32_t fillPaint;           // 0: non-zero when the art is filled
    int32_t strokePaint;         // 4: non-zero when the art is stroked
    HostColor fillColor;         // 8
    HostColor strokeColor;       // 152
    double strokeWidth;          // 296: in points
    int16_t dashCount;           // 304: dashes of the pattern; 0 is a solid stroke
    uint8_t reserved306[30];
    int32_t lineCap;             // 336: HostLineCap
    uint8_t reserved340[4];
    double miterLimit;           // 344: kept exactly as written
    uint8_t reserved352[8];
    int32_t evenOdd;             // 360: fill rule, 1 even-odd, 0 non-zero
    uint8_t reserved364[12];
};
static_assert(offsetof(HostPathStyle, fillPaint) == 0);
static_assert(offsetof(HostPathStyle, strokePaint) == 4);
static_assert(offsetof(HostPathStyle, fillColor) == 8);
static_assert(offsetof(HostPathStyle, strokeColor) == 152);
static_assert(offsetof(HostPathStyle, strokeWidth) == 296);
static_assert(offsetof(HostPathStyle, dashCount) == 304);
static_assert(offsetof(HostPathStyle, lineCap) == 336);
static_assert(offsetof(HostPathStyle, miterLimit) == 344);
static_assert(offsetof(HostPathStyle, evenOdd) == 360);
static_assert(sizeof(HostPathStyle) == 376);

// A rectangle of raster pixels: columns left..right and rows top..bottom, rows
// counted downward, right and bottom exclusive.
struct HostPixelRect {
    int32_t left, top, right, bottom;
};

// Colour spaces of raster art.
enum HostRasterColorSpace : int16_t {
    kHostRasterGray = 0,
};

// What a raster art holds. Bounds start at {0, 0}: right and bottom are the width
// and height in pixels.
struct HostRasterRecord {
    HostPixelRect bounds;
    int32_t rowBytes;      // bytes of one pixel row
    int16_t colorSpace;    // HostRasterColorSpace
    int16_t bitsPerPixel;  // 8 for gray
};
static_assert(offsetof(HostRasterRecord, rowBytes) == 16);
static_assert(offsetof(HostRasterRecord, colorSpace) == 20);
static_assert(offsetof(HostRasterRecord, bitsPerPixel) == 22);
static_assert(sizeof(HostRasterRecord) == 24);

// A transfer of pixels between a raster art and a caller's buffer.
struct HostRasterTile {
    HostPixelRect area;     // the raster pixels moved
    int32_t firstChannel;   // 0
    int32_t channelCount;   // 1
    void* pixels;           // the caller's byte of pixel (area.left, area.top)
    int32_t rowBytes;       // distance between rows in the caller's buffer
    int32_t bytesPerPixel;  // 1
};
static_assert(offsetof(HostRasterTile, firstChannel) == 16);
static_assert(offsetof(HostRasterTile, pixels) == 24);
static_assert(offsetof(HostRasterTile, rowBytes) == 32);
static_assert(offsetof(HostRasterTile, bytesPerPixel) == 36);
static_assert(sizeof(HostRasterTile) == 40);

// The 16-byte identity of an art.
struct HostUUID {
    uint8_t bytes[16];
};
static_assert(sizeof(HostUUID) == 16);

// A counted list of art identities.
struct HostUUIDList {
    int32_t count;
    uint8_t reserved4[4];
    const HostUUID* uuids;
};
static_assert(offsetof(HostUUIDList, uuids) == 8);
static_assert(sizeof(HostUUIDList) == 16);

// The notification data of "AI Art Objects Changed Notifier".
struct HostArtChanges {
    HostUUIDList inserted;  // art made
    HostUUIDList deleted;   // art disposed; only counted
    HostUUIDList modified;  // art changed
};
static_assert(offsetof(HostArtChanges, deleted) == 16);
static_assert(offsetof(HostArtChanges, modified) == 32);
static_assert(sizeof(HostArtChanges) == 48);
