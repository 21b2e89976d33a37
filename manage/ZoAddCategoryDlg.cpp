// The category dialog.
#include "manage/ZoAddCategoryDlg.h"

#include "manage/CategoryTree.h"
#include "resources/resource.h"

namespace {
// Collects the name, parent and description of one category and checks them against the map it was
// given. The members are filled first, then copied to the controls, and the parent list is built
// from the map. OnOK reads the controls back, tests a new name and leaves the result in the
// members for the caller.
constexpr const char16_t* kNoParent = u"なし";
}

CZoAddCategoryDlg::CZoAddCategoryDlg(const CZoCategory* category, const CategoryMap* map, CWnd* parent)
    : CDialog(IDD_ADD_CATEGORY, parent), m_category(category), m_map(map) {}

void CZoAddCategoryDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CATEGORY_NAME, m_name);
    DDX_Text(dx, IDC_CATEGORY_DESCRIPTION, m_description);
    DDX_Control(dx, IDC_CATEGORY_PARENT, m_parentCombo);
}

bool CZoAddCategoryDlg::isInSubtree(const CZoCategory& candidate) const {
    // When a category is being added there is no subtree to exclude, so all names in the map are
    // offered as parents.
    return m_category && m_map && zowp::isInSubtree(*m_map, candidate, m_category->name);
}

BOOL CZoAddCategoryDlg::OnInitDialog() {
    if (m_category) {
        m_name = m_category->name;
        m_description = m_category->description;
    }
    // The base call copies the name and description into the controls and attaches m_parentCombo.
    // The members must be set before it, and _fillParents can run only after it.
    CDialog::OnInitDialog();
    _fillParents();
    if (m_category) {
        if (auto* nameEdit = static_cast<CEdit*>(GetDlgItem(IDC_CATEGORY_NAME))) nameEdit->SetReadOnly(TRUE);
    }
    return TRUE;
}

void CZoAddCategoryDlg::_fillParents() {
    m_parentCombo.ResetContent();
    m_parentCombo.AddString(kNoParent);
    if (m_map) {
        for (const auto& [name, category] : *m_map)
            if (!isInSubtree(category)) m_parentCombo.AddString(name);
    }
    int selected = 0;
    if (m_category && !m_category->parent.IsEmpty()) {
        // Entry 0 stands for "no parent", here and in OnOK, so the search starts at 1 and falls
        // back to 0.
        for (int i = 1; i < m_parentCombo.GetCount(); ++i) {
            CString entry;
            m_parentCombo.GetLBText(i, entry);
            if (entry == m_category->parent) {
                selected = i;
                break;
            }
        }
    }
    m_parentCombo.SetCurSel(selected);
}

void CZoAddCategoryDlg::_rejectName(unsigned stringId) {
    CString message;
    message.LoadString(stringId);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_CATEGORY_NAME));
}

void CZoAddCategoryDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // An edited category is already in the map under its own name, so the duplicate test would
    // refuse it.
    if (!m_category) {
        if (m_name.IsEmpty()) {
            _rejectName(IDS_CATEGORY_NAME_EMPTY);
            return;
        }
        if (m_map && m_map->count(m_name)) {
            _rejectName(IDS_CATEGORY_NAME_DUPLICATE);
            return;
        }
    }
    const int selected = m_parentCombo.GetCurSel();
    m_parent.Empty();
    if (selected > 0) m_parentCombo.GetLBText(selected, m_parent);
    EndDialog(IDOK);
}
