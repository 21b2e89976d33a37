// CDialog: a dialog made from a dialog template of the resource chain.
// Modal: construct with the template id and run DoModal, which answers the value
// given to EndDialog (IDOK, IDCANCEL, ...) or -1 when the template is missing. While
// it runs, its owner (the top-level window of the parent; without a parent the
// active window) is disabled; EndDialog gives the owner its activation and focus back.
// Modeless: Create(templateId, parent) makes the dialog a child of parent (a
// property panel); it lives until DestroyWindow.
//
// You might override: OnInitDialog (call the base first: it moves the members into
// the controls), DoDataExchange (DDX_Text, DDX_Control), OnOK (the base saves the
// controls into the members and ends with IDOK), OnCancel, PreTranslateMessage.
#pragma once

#include "platform/wnd.h"

namespace zo::platform {
class ModalOwner;
}

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // Marks the exchange as failed; UpdateData then answers FALSE.
    void Fail() { m_failed = true; }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

// Text of control id <-> value.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Decimal number of control id <-> value; a text that is no number fails the exchange.
void DDX_Text(CDataExchange* dx, int id, int& value);
// Binds control to the dialog's control id (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    // Moves the focus to a control as the dialog's own navigation does.
    void GotoDlgCtrl(CWnd* control);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT templateId() const { return m_templateId; }
    bool isModal() const { return m_modal; }
    // True once a running modal dialog has been ended with EndDialog.
    bool isEnded() const { return m_ended; }

    // Not intended to be overridden: the layer's entry for WM_INITDIALOG.
    BOOL zoInitDialog();

protected:
    UINT m_templateId = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    bool m_modal = false;
    bool m_ended = false;
    zo::platform::ModalOwner* m_owner = nullptr;  // while DoModal runs
    int m_result = 0;
};
