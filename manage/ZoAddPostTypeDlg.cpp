// The post type editor.
#include "manage/ZoAddPostTypeDlg.h"

#include "host/ZoEngineer.h"
#include "manage/DialogMessages.h"
#include "manage/IdentifierRule.h"
#include "resources/resource.h"

CZoAddPostTypeDlg::CZoAddPostTypeDlg(const CString& identifier, CWnd* parent)
    : CDialog(IDD_ADD_POSTTYPE, parent), m_identifier(identifier) {}

void CZoAddPostTypeDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_POSTTYPE_IDENTIFIER, m_identifier);
    DDX_Text(dx, IDC_POSTTYPE_LABEL, m_label);
}

BOOL CZoAddPostTypeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_editMode = !m_identifier.IsEmpty();
    if (!m_editMode) return TRUE;

    CString caption;
    caption.LoadString(IDS_POSTTYPE_CAPTION_CHANGE);
    SetWindowText(caption);
    CZoEngineer* engineer = CZoEngineer::getInstance();
    const CZoPostType* postType = engineer ? engineer->getPostType(m_identifier) : nullptr;
    if (!postType) {
        // The post type went away before its editor came up.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_label = postType->getLabel();
    if (CWnd* identifierEdit = GetDlgItem(IDC_POSTTYPE_IDENTIFIER)) identifierEdit->EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CZoAddPostTypeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Nothing is trimmed: a blank in the identifier breaks the rule, a label of blanks is a label.
    if (m_identifier.IsEmpty() || !isValidIdentifier(m_identifier)) {
        zowp::rejectEntry(*this, IDS_POSTTYPE_IDENTIFIER_RULE, IDC_POSTTYPE_IDENTIFIER);
        return;
    }
    if (isReservedPostTypeIdentifier(m_identifier)) {
        zowp::rejectEntry(*this, IDS_POSTTYPE_IDENTIFIER_RESERVED, IDC_POSTTYPE_IDENTIFIER);
        return;
    }
    if (m_label.IsEmpty()) {
        zowp::rejectEntry(*this, IDS_POSTTYPE_LABEL_EMPTY, IDC_POSTTYPE_LABEL);
        return;
    }
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (m_editMode) {
        // What the host answers is not examined: the manager shows what it now holds.
        if (engineer) engineer->editPostType(m_identifier, m_label);
        EndDialog(IDOK);
        return;
    }
    if (!engineer || !engineer->addUserPostType(m_identifier, m_label, CString())) {
        zowp::rejectEntry(*this, IDS_POSTTYPE_IDENTIFIER_DUPLICATE, IDC_POSTTYPE_IDENTIFIER);
        return;
    }
    EndDialog(IDOK);
}
