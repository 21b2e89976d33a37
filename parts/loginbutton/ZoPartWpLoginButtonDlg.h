// CZoPartWpLoginButtonDlg: the login button's property panel. The part has no
// settings, so the panel shows only its header.
#pragma once

#include "host/ZoPartDlg.h"
#include "platform/afx.h"

class CZoPartWpLoginButton;

class CZoPartWpLoginButtonDlg : public CZoPartDlg {
public:
    // Creates the panel window as a child of parent.
    CZoPartWpLoginButtonDlg(CZoPartWpLoginButton* part, CWnd* parent);
    ~CZoPartWpLoginButtonDlg() override;

    // Nothing to bring up to date.
    void refresh() override;
    // Band and caption widen with the panel; the band stays 28 pixels high.
    void layout(int dx, int dy, BOOL repaint) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType);

    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_headerColour;
    CBrush m_headerBrush;
};
