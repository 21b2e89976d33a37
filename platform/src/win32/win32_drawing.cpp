// Win32 menus, message boxes, brushes, drawing targets and window pictures.
#include "win32_backend.h"

namespace zo::platform::win32 {
namespace {

// Turns the backend's calls for menus, message boxes, brushes, device contexts and window pictures
// into GDI and USER calls. Menu, brush, context and window ids are the Win32 handles themselves,
// cast to the neutral types, so no table is kept and whoever obtains an id also ends its life
// through the matching delete call. Results are reduced to plain values on the way out: menu
// entries to a list, colours to 32-bit numbers, a window's picture to a byte vector.
HWND hwndOf(WindowId id) { return reinterpret_cast<HWND>(id); }
HDC hdcOf(DcId dc) { return reinterpret_cast<HDC>(dc); }
HMENU hmenuOf(MenuId m) { return reinterpret_cast<HMENU>(m); }

}  // namespace

MenuId Win32Backend::menuLoad(std::span<const std::byte> bytes) {
    return reinterpret_cast<MenuId>(LoadMenuIndirectW(bytes.data()));
}

void Win32Backend::menuDestroy(MenuId menu) { DestroyMenu(hmenuOf(menu)); }

std::vector<MenuItem> Win32Backend::menuItems(MenuId menu) {
    std::vector<MenuItem> items;
    // A bad menu handle gives a count of -1, so the loop does not run and the list comes back
    // empty.
    const int count = GetMenuItemCount(hmenuOf(menu));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        // An entry that cannot be read is left out, so an index in the list can be lower than the
        // entry's position in the menu.
        if (!GetMenuItemInfoW(hmenuOf(menu), static_cast<UINT>(i), TRUE, &info)) continue;
        MenuItem item;
        item.text = reinterpret_cast<const char16_t*>(text);
        item.popup = reinterpret_cast<MenuId>(info.hSubMenu);
        // A popup is known by its submenu handle and reports id 0, whatever Windows holds as its
        // id.
        item.id = item.popup ? 0 : info.wID;
        item.flags = (info.fState & MFS_GRAYED) ? MF_GRAYED : 0;
        if (item.popup) item.flags |= MF_POPUP;
        items.push_back(item);
    }
    return items;
}

int Win32Backend::menuEnableItem(MenuId menu, unsigned item, unsigned flags) {
    const DWORD r = EnableMenuItem(hmenuOf(menu), item, flags);
    // The answer is the item's earlier state: 0 if it was enabled, -1 if the menu has no such
    // item.
    return r == 0xFFFFFFFF ? -1 : static_cast<int>(r & (MF_GRAYED | MF_DISABLED));
}

unsigned Win32Backend::menuTrack(MenuId menu, unsigned flags, int x, int y, WindowId owner) {
    HWND window = owner ? hwndOf(owner) : GetActiveWindow();
    // TPM_RETURNCMD makes the call return the chosen command id instead of sending WM_COMMAND to
    // the window; 0 means nothing was chosen.
    return static_cast<unsigned>(TrackPopupMenu(hmenuOf(menu), flags | TPM_RETURNCMD, x, y, 0, window, nullptr));
}

int Win32Backend::messageBox(WindowId owner, const std::u16string& text, const std::u16string& caption,
                             unsigned flags) {
    // With a null caption Windows shows its own default title, where an empty string would leave
    // the title bar blank.
    return MessageBoxW(hwndOf(owner), reinterpret_cast<const wchar_t*>(text.c_str()),
                       caption.empty() ? nullptr : reinterpret_cast<const wchar_t*>(caption.c_str()), flags);
}

BrushId Win32Backend::createSolidBrush(std::uint32_t colour) {
    return reinterpret_cast<BrushId>(CreateSolidBrush(static_cast<COLORREF>(colour)));
}

void Win32Backend::deleteBrush(BrushId brush) { DeleteObject(reinterpret_cast<HBRUSH>(brush)); }

std::uint32_t Win32Backend::brushColour(BrushId brush) {
    LOGBRUSH lb{};
    // A handle that cannot be read answers 0, which is also the value of black.
    if (!GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(lb), &lb)) return 0;
    return static_cast<std::uint32_t>(lb.lbColor);
}

BrushId Win32Backend::stockBrush(int which) { return reinterpret_cast<BrushId>(GetStockObject(which)); }

std::uint32_t Win32Backend::dcSetTextColour(DcId dc, std::uint32_t colour) {
    return static_cast<std::uint32_t>(SetTextColor(hdcOf(dc), static_cast<COLORREF>(colour)));
}
std::uint32_t Win32Backend::dcTextColour(DcId dc) { return static_cast<std::uint32_t>(GetTextColor(hdcOf(dc))); }
int Win32Backend::dcSetBkMode(DcId dc, int mode) { return SetBkMode(hdcOf(dc), mode); }
int Win32Backend::dcBkMode(DcId dc) { return GetBkMode(hdcOf(dc)); }
std::uint32_t Win32Backend::dcSetBkColour(DcId dc, std::uint32_t colour) {
    return static_cast<std::uint32_t>(SetBkColor(hdcOf(dc), static_cast<COLORREF>(colour)));
}

// Filled as the window library does it: an opaque text output of nothing.
void Win32Backend::dcFillSolidRect(DcId dc, const Rect& r, std::uint32_t colour) {
    // The opaque text output fills with the background colour, so that colour stays set on the
    // context after the call.
    SetBkColor(hdcOf(dc), static_cast<COLORREF>(colour));
    RECT rect{r.left, r.top, r.right, r.bottom};
    ExtTextOutW(hdcOf(dc), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

BrushId Win32Backend::defaultControlColour(WindowId dialog, DcId dc, WindowId control, unsigned ctlType) {
    // The control-colour messages are consecutive, so type 6 (static) gives 0x0132 + 6 = 0x0138,
    // WM_CTLCOLORSTATIC. The default procedure also sets the context's colours, and the brush it
    // returns belongs to the system.
    const LRESULT brush = DefWindowProcW(hwndOf(dialog), WM_CTLCOLORMSGBOX + ctlType, reinterpret_cast<WPARAM>(hdcOf(dc)),
                                         reinterpret_cast<LPARAM>(hwndOf(control)));
    return static_cast<BrushId>(brush);
}

DcId Win32Backend::createProbeDc() { return reinterpret_cast<DcId>(CreateCompatibleDC(nullptr)); }
void Win32Backend::deleteProbeDc(DcId dc) { DeleteDC(hdcOf(dc)); }

// The window as it is on the screen: brought to the top, painted, then copied from
// the screen (a window's own print-out leaves its controls out under Wine).
bool Win32Backend::capture(WindowId window, int& width, int& height, std::vector<std::uint8_t>& bgra) {
    HWND h = hwndOf(window);
    if (!IsWindow(h)) return false;
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // RDW_UPDATENOW has the window and its children painted before the call returns, not at some
    // later turn of the message loop.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Sleep(50);  // let the display catch up with the painting
    RECT r;
    // The rectangle is in screen coordinates and includes frame and caption, matching the screen
    // context used as the source below.
    GetWindowRect(h, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    HDC source = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so the first bytes copied out are the top row.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, r.left, r.top, SRCCOPY);
    // GDI may batch its drawing; the flush finishes the copy before the pixels are read directly
    // through the pointer.
    GdiFlush();
    const auto* p = static_cast<const std::uint8_t*>(bits);
    // Rows of 32-bit pixels need no padding, so a 200 by 100 window gives 200 * 100 * 4 = 80,000
    // bytes. They are copied here because the pixel memory goes with the bitmap.
    bgra.assign(p, p + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The bitmap must be out of the context before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, source);
    return true;
}

}  // namespace zo::platform::win32
