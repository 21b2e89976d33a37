// What the parts' property panels share: the header band in the panel colour with
// its white caption at the top, and the key filter that lets the host's undo and
// redo keys pass the panel by.
#pragma once

#include "platform/afx.h"

namespace PropertyPanelLook {

// The header band's colour, RGB(65, 66, 61).
constexpr COLORREF HEADER_COLOUR = RGB(65, 66, 61);
// The band's height in pixels, whatever the panel's size.
constexpr int HEADER_BAND_HEIGHT = 28;

// Puts the header band (if the panel has one) across the top of the panel's client
// area, HEADER_BAND_HEIGHT high.
void placeHeaderBand(CWnd& panel, BOOL repaint);

// The panel's answer to a control's colour request, given the base answer: white
// text on a transparent background with the null brush for the caption; for the
// band's static-colour request, the panel's client rectangle filled with
// headerColour on the band and the base answer; the base answer otherwise.
HBRUSH headerControlColour(CWnd& panel, CDC* dc, CWnd* control, UINT ctlType, COLORREF headerColour, HBRUSH base);

// True for a key press of Z or Y with Ctrl held and Shift up.
bool isUndoRedoKey(const MSG& msg);

}  // namespace PropertyPanelLook
