// CDialog and the data exchange.
#include "platform/dialog.h"

#include <string>

#include "modal_owner.h"
#include "resource_chain.h"
#include "seams.h"
#include "window_registry.h"

using namespace zo::platform;

// Runs dialogs built from resource templates, modal or modeless, and exchanges values between
// controls and variables. DoModal and Create look up the template and have the backend create the
// window, whose id a callback binds to this object. A modal run then loops until EndDialog sets
// m_ended; OnOK gets there only if UpdateData(TRUE) succeeds. The DDX functions take their
// direction from m_bSaveAndValidate.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal() {
    const auto bytes = findChainResource(kResourceDialog, m_templateId);
    if (bytes.empty() || m_hWnd) return -1;
    ModalOwner owner(idOf(m_pParentWnd));
    m_owner = &owner;
    m_modal = true;
    // Reset before creation, because OnInitDialog may already call EndDialog while createDialog
    // runs; a later reset would lose that result.
    m_ended = false;
    m_result = IDCANCEL;
    const WindowId id =
        backend().createDialog(bytes, owner.window(), true, [this](WindowId w) { bindWindow(this, w); });
    if (id) {
        if (!m_ended) seams::runModalScript(*this);
        if (!m_ended) backend().runModalLoop(id, [this] { return m_ended; });
        // Ended before it was shown (from OnInitDialog): the owner takes the activation
        // back from the dialog that showed after all.
        if (backend().isVisible(id)) {
            owner.restore();
            backend().show(id, SW_HIDE);
        }
        if (backend().isWindow(id)) backend().destroyWindow(id);
    }
    // Also covers a failed creation, where nothing above has enabled the owner again.
    owner.restore();
    m_owner = nullptr;
    m_modal = false;
    if (!id) return -1;
    return m_ended ? m_result : IDCANCEL;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_pParentWnd = parent;
    const auto bytes = findChainResource(kResourceDialog, templateId);
    if (bytes.empty() || m_hWnd) return FALSE;
    const WindowId id = backend().createDialog(bytes, idOf(parent), false, [this](WindowId w) { bindWindow(this, w); });
    return id ? TRUE : FALSE;
}

void CDialog::EndDialog(int result) {
    // A modal dialog is only flagged and hidden here; DoModal destroys the window once its loop
    // sees m_ended. A modeless one is hidden and keeps its window.
    if (m_modal) {
        m_ended = true;
        m_result = result;
        // The owner first, so that the focus goes back to it and not to no window.
        if (m_owner) m_owner->restore();
    }
    ShowWindow(SW_HIDE);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) backend().setFocus(idOf(control));
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;  // keyboard messages only
    return backend().isDialogMessage(idOf(this), msg->message, msg->wParam, msg->lParam) ? TRUE : FALSE;
}

BOOL CDialog::zoInitDialog() { return OnInitDialog(); }

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) {
        control->GetWindowText(value);
        return;
    }
    // Only a different text is written, so that an edit's change notification does
    // not come back for a text it already shows.
    CString current;
    control->GetWindowText(current);
    if (current != value) control->SetWindowText(value);
}

// Saving accepts a whole number with blanks around it: " 12 " gives 12, while for "12x" stoi uses
// 2 of 3 characters and the exchange fails. Empty text, a missing control and a number too large
// for int also end in Fail. The value changes only on success.
void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (dx->m_bSaveAndValidate) {
        CString text;
        DDX_Text(dx, id, text);
        const std::string digits = text.Trim().toUtf8();
        try {
            std::size_t used = 0;
            const int parsed = std::stoi(digits, &used);
            if (used != digits.size()) throw std::invalid_argument(digits);
            value = parsed;
        } catch (const std::exception&) {
            dx->Fail();
        }
        return;
    }
    const std::string digits = std::to_string(value);
    CString text = CString::fromUtf8(digits);
    DDX_Text(dx, id, text);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An attached control is left alone, so the exchange can run repeatedly.
    if (control.m_hWnd) return;
    if (!control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd)) dx->Fail();
}
