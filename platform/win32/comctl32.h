// The common controls the plug-in uses: the extended combo box
// ("ComboBoxEx32"), the list view ("SysListView32") and tooltips
// ("tooltips_class32"), with their messages, records and notifications.
// Included by win32/windows.h.
#pragma once

#include "win32/user32.h"

// These class names are compared as literal strings elsewhere (for example u"ComboBoxEx32" and
// u"Button" in the control readers), so renaming one here without changing those literals breaks
// the lookups.
#define WC_EDITW u"Edit"
#define WC_BUTTONW u"Button"
#define WC_STATICW u"Static"
#define WC_COMBOBOXW u"ComboBox"
#define WC_COMBOBOXEXW u"ComboBoxEx32"
#define WC_LISTVIEWW u"SysListView32"
#define TOOLTIPS_CLASSW u"tooltips_class32"

// dwSize is set to the size of this record, and dwICC combines the ICC_ bits below.
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TAB_CLASSES 0x00000008
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_STANDARD_CLASSES 0x00004000

// WM_NOTIFY.
struct NMHDR {
    // The control that sent the notification; its parent receives it through WM_NOTIFY.
    HWND hwndFrom;
    // The sender's control id, the value given as the HMENU argument when a child window is
    // created.
    UINT_PTR idFrom;
    // Compared against the unsigned codes below; NM_CLICK, for example, is 0U - 2U, the unsigned
    // form of -2.
    UINT code;
};
#define NM_CLICK (0U - 2U)
#define NM_DBLCLK (0U - 3U)
#define NM_RETURN (0U - 4U)
#define NM_RCLICK (0U - 5U)
#define NM_SETFOCUS (0U - 7U)
#define NM_KILLFOCUS (0U - 8U)

// Extended combo boxes. CB_ messages sent to the extended combo box reach its
// inner combo box; its notifications reach the parent with the outer control's
// id and window.
#define CBEM_INSERTITEMW (WM_USER + 11)
// Returns the inner combo box, which is the window that holds the entries and the selection.
#define CBEM_GETCOMBOCONTROL (WM_USER + 6)
#define CBEM_GETEDITCONTROL (WM_USER + 7)
#define CBEM_SETITEMW (WM_USER + 12)
#define CBEM_GETITEMW (WM_USER + 13)
// Deleting an entry reuses the combo box's own message number, so it is forwarded like any other
// CB_ message.
#define CBEM_DELETEITEM CB_DELETESTRING
// Bits for COMBOBOXEXITEMW::mask; only the fields whose bit is set are read or written.
#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_OVERLAY 0x00000008
#define CBEIF_INDENT 0x00000010
#define CBEIF_LPARAM 0x00000020
struct COMBOBOXEXITEMW {
    UINT mask;
    // The entry index; by the common-controls convention, -1 on insert appends the entry.
    INT_PTR iItem;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
};

// List views (report view only).
#define LVS_ICON 0x0000
// Window style bits passed to CreateWindowExW; the LVS_EX_ bits below are set through
// LVM_SETEXTENDEDLISTVIEWSTYLE instead.
#define LVS_REPORT 0x0001
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_EDITLABELS 0x0200
#define LVS_NOSCROLL 0x2000
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_FULLROWSELECT 0x00000020
// Each list view message is LVM_FIRST plus a fixed offset, so LVM_GETITEMCOUNT is 0x1004.
#define LVM_FIRST 0x1000
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
// The row goes in wParam and the column in LVITEMW::iSubItem; iItem is not used, which is why
// ListRow fills only iSubItem.
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_FIXED_WIDTH 0x0100
#define LVIF_TEXT 0x00000001
#define LVIF_IMAGE 0x00000002
#define LVIF_PARAM 0x00000004
#define LVIF_STATE 0x00000008
// State bits; LVITEMW::stateMask chooses which of them a get or set touches.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
// Flags for LVM_GETNEXTITEM's lParam; SelectedRows walks the selection with LVNI_SELECTED.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVIR_BOUNDS 0
#define LVIR_LABEL 2
#define LVHT_NOWHERE 0x00000001
#define LVHT_ONITEMICON 0x00000002
#define LVHT_ONITEMLABEL 0x00000004
#define LVHT_ONITEMSTATEICON 0x00000008
// Any of the three parts of an item counts as a hit on the item.
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_BELOW 0x00000010
#define LVHT_TORIGHT 0x00000020
// A sentinel pointer value, not an address: the text is requested from the parent with
// LVN_GETDISPINFOW each time it is needed.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<intptr_t>(-1)))
// Notification codes count down from LVN_FIRST, so LVN_ITEMCHANGED is 0U - 101U and
// LVN_GETDISPINFOW is 0U - 177U.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_GETDISPINFOW (LVN_FIRST - 77)
// Passed by pointer in lParam, so its field order and sizes decide what the receiving side reads,
// including the trailing fields that this code never sets.
struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
    int cxMin;
    int cxDefault;
    int cxIdeal;
};
struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    // state is read or written only for the bits in stateMask, and only when mask has LVIF_STATE.
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
    int* piColFmt;
    int iGroup;
};
// On return, flags holds LVHT_ bits, and iItem and iSubItem hold the row and column under pt.
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
};
// For LVN_GETDISPINFOW, the parent fills item.pszText for the row and column in item, within
// item.cchTextMax.
struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
// Starts with the same fields as NMLISTVIEW, so code that reads only those can treat either record
// alike.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// Tooltips.
#define TTS_ALWAYSTIP 0x01
// Window style bits for the tooltip window; the TTF_ bits belong to each tool's uFlags.
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
// With TTF_IDISHWND, uId holds the tool window's handle instead of an id, and TTF_SUBCLASS lets
// the tooltip watch that window's mouse messages.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
// Which delay TTM_SETDELAYTIME and TTM_GETDELAYTIME address; TTDT_AUTOMATIC derives the others
// from one value.
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_ENUMTOOLSW (WM_USER + 58)
// TTN_GETDISPINFOW is (0U - 520U) - 10, which is 0U - 530U.
#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
// cbSize is set to the size of this record; uId together with hwnd identifies the tool.
struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    // May be LPSTR_TEXTCALLBACKW, in which case the tip is requested with TTN_GETDISPINFOW each
    // time it is shown.
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    // The receiver either copies a short tip into this 80-character buffer or points lpszText at
    // its own text.
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};

extern "C" {

// The common control classes are always registered; this answers TRUE.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

}  // extern "C"
