// The property panels' header band, caption colours and undo/redo key filter.
#include "parts/common/PropertyPanelLook.h"

#include "resources/resource.h"

namespace PropertyPanelLook {

// Gives a property panel its coloured header and recognises the undo and redo keys. A panel places
// the band when it lays itself out and hands over each colour request together with the base
// answer, which comes back unless the caption asks. The functions keep no state.
void placeHeaderBand(CWnd& panel, BOOL repaint) {
    CWnd* band = panel.GetDlgItem(IDC_HEADER_BAND);
    if (!band) return;
    CRect client;
    panel.GetClientRect(&client);
    band->MoveWindow(client.left, client.top, client.Width(), HEADER_BAND_HEIGHT, repaint);
}

HBRUSH headerControlColour(CWnd& panel, CDC* dc, CWnd* control, UINT ctlType, COLORREF headerColour, HBRUSH base) {
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_HEADER_CAPTION && dc) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    // The rectangle is the whole panel's, so the fill covers the band at any width.
    if (id == IDC_HEADER_BAND && ctlType == CTLCOLOR_STATIC && dc) {
        CRect client;
        panel.GetClientRect(&client);
        dc->FillSolidRect(&client, headerColour);
    }
    return base;
}

bool isUndoRedoKey(const MSG& msg) {
    // The 0x8000 bit of GetKeyState is set while the key is down, so Ctrl+Shift+Z gives false.
    return msg.message == WM_KEYDOWN && (msg.wParam == 'Z' || msg.wParam == 'Y') &&
           (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_SHIFT) & 0x8000);
}

}  // namespace PropertyPanelLook
