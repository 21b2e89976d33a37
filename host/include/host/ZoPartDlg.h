// CZoPartDlg: the base of the parts' property panels. A panel is a modeless child
// dialog of the host's property pane, made by a part's property-dialog factory and
// destroyed by the host; the object deletes itself when its window is gone.
//
// What it gives its subclasses:
// - resizing: when the pane changes the panel's size, OnSize passes the change to
//   layout(dx, dy, repaint), which subclasses override and in which they stretch or
//   move controls with _resizeDlgItems;
// - the key filter: Ctrl+Z and Ctrl+Y (Shift up) skip the dialog's own key handling
//   and reach the focused control, whatever it is, so that the host's undo and redo
//   keep working; isEditFocused tells whether an edit has the focus;
// - Enter and Escape never close a panel (OnOK, OnCancel do nothing).
//
// You might override: refresh (the host brings the panel up to date with the part),
// layout, OnInitDialog (call the base first), DoDataExchange, OnCtlColor.
#pragma once

#include "platform/afx.h"

class CZoPart;

class CZoPartDlg : public CDialog {
public:
    CZoPartDlg(CZoPart* part, UINT templateId, CWnd* parent, int number);

    CZoPart* getPart() const { return m_part; }
    int getNumber() const { return m_number; }

    // Brings the controls up to date with the part. The base does nothing.
    virtual void refresh();
    // The panel's client area changed by dx, dy pixels. The base does nothing.
    virtual void layout(int dx, int dy, BOOL repaint);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // True when the focus is on an edit control of this dialog.
    bool isEditFocused() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType);

    // Moves or stretches one control by delta pixels: horizontally or vertically;
    // stretch widens (or heightens) it, otherwise it is moved.
    void _resizeDlgItems(CWnd* item, int delta, bool horizontal, bool stretch, BOOL repaint);

    DECLARE_MESSAGE_MAP()

private:
    CZoPart* m_part;
    int m_number;
    int m_lastWidth = -1;
    int m_lastHeight = -1;
};
