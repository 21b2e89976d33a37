// Basic types, structures and constants of the window layer, with the names and
// values that window code is written against. The values are the system's own,
// so that the win32 backend can pass them through unchanged; the headless
// backend interprets them itself.
//
// The system headers are seen only by the win32 backend and the module's load
// hooks, which never include this file; the guards on the constants merely keep a
// stray mix from redefining a value.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = unsigned char;
using WORD = unsigned short;
using UINT = unsigned int;
using DWORD = unsigned long;
using LONG = long;
using SHORT = short;
// Pointer-sized integers: long is pointer-sized both on 32-bit Windows and on LP64 Linux.
using DWORD_PTR = unsigned long;
using LPARAM = long;
using LRESULT = long;
using INT_PTR = long;
#if defined(_WIN32)
using WPARAM = unsigned int;
using UINT_PTR = unsigned int;
#else
using WPARAM = unsigned long;
using UINT_PTR = unsigned long;
#endif
using COLORREF = DWORD;

// Opaque handles. A window handle is the backend's window id; a brush handle the
// backend's brush id; a device context the backend's drawing target.
struct ZoWindowHandle;
struct ZoBrushHandle;
using HWND = ZoWindowHandle*;
using HBRUSH = ZoBrushHandle*;
using HGDIOBJ = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF zoRgb(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
#ifndef RGB
#define RGB(r, g, b) zoRgb((r), (g), (b))
#endif
constexpr int zoGetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int zoGetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int zoGetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CPoint {
    long x = 0;
    long y = 0;
    CPoint() = default;
    CPoint(long px, long py) : x(px), y(py) {}
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    long cx = 0;
    long cy = 0;
};

struct CRect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
    CRect() = default;
    CRect(long l, long t, long r, long b) : left(l), top(t), right(r), bottom(b) {}
    int Width() const { return static_cast<int>(right - left); }
    int Height() const { return static_cast<int>(bottom - top); }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void OffsetRect(long dx, long dy) { left += dx; right += dx; top += dy; bottom += dy; }
    CPoint TopLeft() const { return {left, top}; }
    friend bool operator==(const CRect&, const CRect&) = default;
};

// A queued input message as PreTranslateMessage sees it.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Notification headers as the handlers of WM_NOTIFY receive them.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    CPoint ptAction;
    LPARAM lParam = 0;
};
using NMITEMACTIVATE = NMLISTVIEW;
using LPNMHDR = NMHDR*;
using LPNMLISTVIEW = NMLISTVIEW*;
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// Dialog results and message boxes.
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7
#endif
#ifndef MB_OK
#define MB_OK 0x00000000U
#define MB_OKCANCEL 0x00000001U
#define MB_YESNO 0x00000004U
#define MB_ICONHAND 0x00000010U
#define MB_ICONQUESTION 0x00000020U
#define MB_ICONEXCLAMATION 0x00000030U
#define MB_ICONASTERISK 0x00000040U
#define MB_DEFBUTTON1 0x00000000U
#define MB_DEFBUTTON2 0x00000100U
#endif
#ifndef MB_ICONWARNING
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#endif
#define ZO_MB_TYPEMASK 0x0000000FU
#define ZO_MB_ICONMASK 0x000000F0U
#define ZO_MB_DEFMASK 0x00000F00U

// Window styles used by the templates and the code.
#ifndef WS_CHILD
#define WS_POPUP 0x80000000UL
#define WS_CHILD 0x40000000UL
#define WS_VISIBLE 0x10000000UL
#define WS_DISABLED 0x08000000UL
#define WS_CAPTION 0x00C00000UL
#define WS_BORDER 0x00800000UL
#define WS_VSCROLL 0x00200000UL
#define WS_HSCROLL 0x00100000UL
#define WS_SYSMENU 0x00080000UL
#define WS_GROUP 0x00020000UL
#define WS_TABSTOP 0x00010000UL
#endif
#ifndef DS_SETFONT
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CONTROL 0x400L
#endif
#ifndef BS_PUSHBUTTON
#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
#define BS_RADIOBUTTON 0x4L
#define BS_GROUPBOX 0x7L
#define BS_AUTORADIOBUTTON 0x9L
#define BS_TYPEMASK 0xFL
#endif
#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#endif
#ifndef ES_MULTILINE
#define ES_RIGHT 0x2L
#define ES_MULTILINE 0x4L
#define ES_AUTOHSCROLL 0x80L
#define ES_READONLY 0x800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#endif
#ifndef SS_LEFT
#define SS_LEFT 0x0L
#define SS_CENTER 0x1L
#define SS_BLACKFRAME 0x7L
#endif
#ifndef CBS_DROPDOWNLIST
#define CBS_DROPDOWNLIST 0x3L
#define CBS_SORT 0x100L
#endif
#ifndef CB_ERR
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#endif
#ifndef LVS_REPORT
#define LVS_REPORT 0x1
#define LVS_SINGLESEL 0x4
#define LVS_SHOWSELALWAYS 0x8
#define LVS_SORTASCENDING 0x10
#define LVS_NOSORTHEADER 0x8000
#endif
#ifndef LVS_EX_FULLROWSELECT
#define LVS_EX_GRIDLINES 0x1
#define LVS_EX_FULLROWSELECT 0x20
#endif
#ifndef LVIS_FOCUSED
#define LVIS_FOCUSED 0x1
#define LVIS_SELECTED 0x2
#endif
#ifndef LVIF_TEXT
#define LVIF_TEXT 0x1
#define LVIF_PARAM 0x4
#define LVIF_STATE 0x8
#endif
#ifndef LVNI_ALL
#define LVNI_ALL 0x0
#define LVNI_FOCUSED 0x1
#define LVNI_SELECTED 0x2
#endif
#ifndef LVCFMT_LEFT
#define LVCFMT_LEFT 0x0
#define LVCFMT_RIGHT 0x1
#define LVCFMT_CENTER 0x2
#endif
#ifndef UDS_SETBUDDYINT
#define UDS_SETBUDDYINT 0x2
#define UDS_ALIGNRIGHT 0x4
#define UDS_AUTOBUDDY 0x10
#define UDS_ARROWKEYS 0x20
#define UDS_NOTHOUSANDS 0x80
#endif

// Messages and notifications.
#ifndef WM_DESTROY
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_NOTIFY 0x004E
#define WM_NCDESTROY 0x0082
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_CHAR 0x0102
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#endif
// The window library's single control-colour message; the backends map the
// system's per-kind messages onto it.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
#ifndef BN_CLICKED
#define BN_CLICKED 0
#endif
#ifndef CBN_SELCHANGE
#define CBN_SELCHANGE 1
#endif
#ifndef EN_CHANGE
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#endif
#ifndef NM_DBLCLK
#define NM_DBLCLK (0U - 3U)
#endif
#ifndef LVN_ITEMCHANGED
#define LVN_ITEMCHANGING (0U - 100U - 0U)
#define LVN_ITEMCHANGED (0U - 100U - 1U)
#endif
#ifndef SIZE_RESTORED
#define SIZE_RESTORED 0
#endif
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif

// Show commands.
#ifndef SW_HIDE
#define SW_HIDE 0
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#endif

// Menus.
#ifndef MF_BYCOMMAND
#define MF_BYCOMMAND 0x0U
#define MF_ENABLED 0x0U
#define MF_GRAYED 0x1U
#define MF_DISABLED 0x2U
#define MF_POPUP 0x10U
#define MF_BYPOSITION 0x400U
#endif
#ifndef TPM_LEFTALIGN
#define TPM_LEFTALIGN 0x0U
#define TPM_LEFTBUTTON 0x0U
#define TPM_RIGHTBUTTON 0x2U
#define TPM_NONOTIFY 0x80U
#define TPM_RETURNCMD 0x100U
#endif

// Drawing.
#ifndef TRANSPARENT
#define TRANSPARENT 1
#define OPAQUE 2
#endif
#ifndef NULL_BRUSH
#define WHITE_BRUSH 0
#define NULL_BRUSH 5
#endif

// System metrics.
#ifndef SM_CXVSCROLL
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CXHSCROLL 21
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#endif

// Virtual keys.
#ifndef VK_TAB
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_ESCAPE 0x1B
#endif

#ifndef afx_msg
#define afx_msg
#endif
