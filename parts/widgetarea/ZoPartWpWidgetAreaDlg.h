// CZoPartWpWidgetAreaDlg: the widget area's property panel, in which the user edits
// the widget-area name. Every change of the text is written to the part at once, as
// one edit of the part; a refresh right after typing keeps the text as typed.
#pragma once

#include "host/ZoPartDlg.h"
#include "platform/afx.h"

class CZoPartWpWidgetArea;

class CZoPartWpWidgetAreaDlg : public CZoPartDlg {
public:
    // Creates the panel window as a child of parent.
    CZoPartWpWidgetAreaDlg(CZoPartWpWidgetArea* part, CWnd* parent);
    ~CZoPartWpWidgetAreaDlg() override;

    // Reloads the name from the part unless the user has just typed; then gives the
    // name edit the focus.
    void refresh() override;
    // Band, caption and edit widen with the panel; the band stays 28 pixels high.
    void layout(int dx, int dy, BOOL repaint) override;
    BOOL OnInitDialog() override;
    // Ctrl+Z and Ctrl+Y (Shift up) pass the dialog by, whatever has the focus.
    BOOL PreTranslateMessage(MSG* msg) override;

    // True when the next refresh may reload the name from the part.
    bool getReloadFlag() const { return m_reload; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType);
    afx_msg void OnNameUpdate();

    DECLARE_MESSAGE_MAP()

private:
    CZoPartWpWidgetArea* widgetArea() const;
    void loadName();
    // Moves the name into the edit. The edit reports the new text as a change; that
    // report is the panel's own and writes nothing to the part.
    void showName();

    COLORREF m_headerColour;
    CBrush m_headerBrush;
    CString m_name;
    CEdit m_nameEdit;
    bool m_reload = false;
    bool m_showingName = false;
};
