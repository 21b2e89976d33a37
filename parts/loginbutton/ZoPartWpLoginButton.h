// CZoPartWpLoginButton: the login button part ("wp-login-button"). In the editor it
// shows a plain link "ログイン"; in the exported theme it becomes a call of
// wp_loginout, which prints a log-in or log-out link for the visitor. It has no
// settings; its style editor offers the link as its one target of its own.
#pragma once

#include "host/ZoPart.h"

class CZoPartWpLoginButton : public CZoPart {
public:
    CZoPartWpLoginButton(const CZoPartTemplate* partTemplate, CZoPart* parent);
    ~CZoPartWpLoginButton() override;

    // Host virtuals, in the order of their slots.
    bool canContain(const CZoPart* part) const override;  // true
    // flag true: the host's default conversion. Otherwise the view element's start
    // tag, the wp_loginout call, its end tag and a line feed.
    void wpConvert(CString& out, bool flag, const CString& themeName, std::map<CString, CString>& values) override;
    CZoPartDlg* createPropertyDialog(CWnd* parent) override;
    // The host's own targets, then the link.
    void getStyleHelpers(CZoStyleHelperArray& helpers) override;
    CString getPartTopSelector() const override;  // "&"
    CString getPartId() const override;           // the id of the latest attach

protected:
    bool _attach(dom::Document* document, CErrorInfo* errorInfo) override;

private:
    CString m_partId;
};
