// CBrush and CDC: the drawing the dialogs do when they colour their controls.
#pragma once

#include "platform/wintypes.h"

class CBrush {
public:
    CBrush() = default;
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;
    ~CBrush();
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL DeleteObject();
    HBRUSH GetSafeHandle() const { return m_brush; }
    operator HBRUSH() const { return m_brush; }

private:
    HBRUSH m_brush = nullptr;
};

// A drawing target the layer hands to OnCtlColor.
class CDC {
public:
    explicit CDC(std::uintptr_t dc) : m_dc(dc) {}
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF colour);
    void FillSolidRect(const CRect* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    std::uintptr_t GetSafeHdc() const { return m_dc; }

private:
    std::uintptr_t m_dc;
};

// A stock object; NULL_BRUSH and WHITE_BRUSH are the brushes the dialogs use.
HGDIOBJ GetStockObject(int which);
