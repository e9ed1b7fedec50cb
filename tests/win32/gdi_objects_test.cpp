// GDI objects: brushes, regions, bitmaps and icons from resources, device
// context colours, and the count of what is alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "win32/dialog_writer.h"
#include "win32/standin_fixture.h"

namespace {

class GdiObjectsTest : public win32_test::StandInTest {};

TEST_F(GdiObjectsTest, BrushesAndRegionsAreCountedUntilDeleted) {
    EXPECT_EQ(StandInGdiObjectCount(), 0u);
    const HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // The corners are given right-to-left and bottom-to-top; the region stores them normalised, so
    // its box reads left 0 and right 40.
    const HRGN region = CreateRectRgn(40, 30, 0, 0);
    EXPECT_EQ(StandInGdiObjectCount(), 2u);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0) << "normalised";
    EXPECT_EQ(box.right, 40);
    // A region of zero width, 5 to 5, is empty. It is never deleted, so once the brush and the
    // first region are gone the count ends at 1: three objects made, two deleted.
    EXPECT_EQ(GetRgnBox(CreateRectRgn(5, 5, 5, 9), &box), NULLREGION);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "once";
    EXPECT_TRUE(DeleteObject(region));
    // A deleted region handle is no longer accepted and reports RGN_ERROR.
    EXPECT_EQ(GetRgnBox(region, &box), RGN_ERROR);
    EXPECT_EQ(StandInGdiObjectCount(), 1u);
}

TEST_F(GdiObjectsTest, DeviceContextsKeepTheirColours) {
    const HWND window = TopLevel();
    const HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // Each setter returns the previous colour, so these first calls reveal the defaults: black
    // text on a white background.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    // After ReleaseDC the handle no longer answers, and colour reads give CLR_INVALID.
    EXPECT_EQ(GetTextColor(dc), CLR_INVALID);
    EXPECT_EQ(StandInGdiObjectCount(), 0u) << "device contexts are not GDI objects of the count";
}

TEST_F(GdiObjectsTest, BitmapsAndIconsLoadFromTheModule) {
    // A 40-byte BITMAPINFOHEADER: its own size at byte 0, width 16 at byte 4, height 8 at byte 8,
    // and the rest zero.
    std::vector<uint8_t> header(40, 0);
    header[0] = 40;
    header[4] = 16;  // width
    header[8] = 8;   // height
    win32_test::ResWriter res;
    // Type 2 is RT_BITMAP and type 14 is RT_GROUP_ICON. Six zero bytes for the icon group are
    // enough for LoadImageW to return an icon here.
    res.Opening()
        .Record(win32_test::Ordinal(2), win32_test::Ordinal(300), 0, header)
        .Record(win32_test::Ordinal(14), win32_test::Ordinal(16200), 0, std::vector<uint8_t>(6, 0));
    const std::string path = win32_test::ModuleWithResources(res, "pictures.so");
    const win32_test::ScopedModule module(path.c_str());
    const HBITMAP bitmap = LoadBitmapW(module.get(), MAKEINTRESOURCEW(300));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(LoadBitmapW(module.get(), MAKEINTRESOURCEW(301)), nullptr);
    const auto icon = static_cast<HICON>(LoadImageW(module.get(), MAKEINTRESOURCEW(16200), IMAGE_ICON, 0, 0, 0));
    ASSERT_NE(icon, nullptr);
    // Only the bitmap and the icon count; the failed load of 301 made nothing.
    EXPECT_EQ(StandInGdiObjectCount(), 2u);
    EXPECT_FALSE(DeleteObject(icon)) << "icons are destroyed with DestroyIcon";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(StandInGdiObjectCount(), 0u);
}

TEST_F(GdiObjectsTest, AStaticControlDeletesOnlyThePictureItLoaded) {
    std::vector<uint8_t> header(40, 0);
    header[0] = 40;
    win32_test::DialogWriter writer;
    // Control 5 is a static with SS_BITMAP whose entry carries 300, the id of the bitmap record
    // below, so the dialog loads that picture itself when it creates the control.
    writer.Add({{}, win32_test::kStaticClass, {}, 300, 5, WS_CHILD | WS_VISIBLE | SS_BITMAP});
    writer.Label(6, u"label");
    win32_test::ResWriter res;
    // Type 5 is RT_DIALOG, and the dialog is written in the extended template form.
    res.Opening()
        .Record(win32_test::Ordinal(2), win32_test::Ordinal(300), 0, header)
        .Record(win32_test::Ordinal(5), win32_test::Ordinal(100), 0, writer.Extended());
    const std::string path = win32_test::ModuleWithResources(res, "static_pictures.so");
    const win32_test::ScopedModule module(path.c_str());
    const HWND dialog = CreateDialogParamW(module.get(), MAKEINTRESOURCEW(100), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(SendMessageW(GetDlgItem(dialog, 5), STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "loaded from the template";
    const HBITMAP mine = LoadBitmapW(module.get(), MAKEINTRESOURCEW(300));
    // Control 6, the label, is handed a bitmap that the program loaded itself.
    SendMessageW(GetDlgItem(dialog, 6), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mine));
    EXPECT_EQ(StandInGdiObjectCount(), 2u);
    // Destroying the dialog destroys both controls, but only the bitmap the static loaded is
    // deleted with them.
    DestroyWindow(dialog);
    EXPECT_EQ(StandInGdiObjectCount(), 1u) << "the program's own picture stays the program's";
    EXPECT_TRUE(DeleteObject(mine));
}

}  // namespace
