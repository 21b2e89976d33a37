// CBrush, CDC and stock objects over the backend.
#include "platform/gdi.h"

#include "../backend.h"

using namespace zo::platform;

// Wraps backend brushes and device-context calls. A CBrush holds at most one brush: creation
// refuses while one is held, and DeleteObject, which the destructor also calls, gives it back and
// clears the handle so that a second call does nothing. The CDC methods hand m_dc and their
// arguments to the backend.
CBrush::~CBrush() { DeleteObject(); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    if (m_brush) return FALSE;
    m_brush = reinterpret_cast<HBRUSH>(backend().createSolidBrush(static_cast<std::uint32_t>(colour)));
    return m_brush ? TRUE : FALSE;
}

BOOL CBrush::DeleteObject() {
    if (!m_brush) return FALSE;
    backend().deleteBrush(reinterpret_cast<BrushId>(m_brush));
    m_brush = nullptr;
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF colour) { return backend().dcSetTextColour(m_dc, static_cast<std::uint32_t>(colour)); }
COLORREF CDC::GetTextColor() const { return backend().dcTextColour(m_dc); }
int CDC::SetBkMode(int mode) { return backend().dcSetBkMode(m_dc, mode); }
int CDC::GetBkMode() const { return backend().dcBkMode(m_dc); }
COLORREF CDC::SetBkColor(COLORREF colour) { return backend().dcSetBkColour(m_dc, static_cast<std::uint32_t>(colour)); }

void CDC::FillSolidRect(const CRect* rect, COLORREF colour) {
    backend().dcFillSolidRect(m_dc, Rect{rect->left, rect->top, rect->right, rect->bottom},
                              static_cast<std::uint32_t>(colour));
}

// Turns origin and size into edges: x 10 with cx 5 gives left 10 and right 15.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}

HGDIOBJ GetStockObject(int which) { return reinterpret_cast<HGDIOBJ>(backend().stockBrush(which)); }
