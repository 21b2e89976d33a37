// The display-filter editor.
#include "parts/postlist/ZoAddFilterCategoryDlg.h"

#include <vector>

#include "host/ZoEngineer.h"
#include "manage/ZoTaxonomyMngDlg.h"
#include "resources/resource.h"

// Edits one filter as a taxonomy and a value, and leaves the result in the members when OK ends
// the dialog. The selected taxonomy's format decides where the value comes from: the value combo
// for a category format, the edit otherwise. The taxonomy combo stores host pointers as item data,
// so filling it, reading the selection and switching the value controls all depend on those
// pointers being current. Changing the selection or returning from the taxonomy manager refreshes
// the value controls, while the result's taxonomy is written only on acceptance.
BEGIN_MESSAGE_MAP(CZoAddFilterCategoryDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_TAXONOMY_COMBO, &CZoAddFilterCategoryDlg::OnTaxonomyChanged)
    ON_BN_CLICKED(IDC_MANAGE_TAXONOMIES, &CZoAddFilterCategoryDlg::OnManageTaxonomies)
END_MESSAGE_MAP()

CZoAddFilterCategoryDlg::CZoAddFilterCategoryDlg(const CString& postTypeIdentifier, const CString& taxonomy,
                                                 const CString& value, CWnd* parent)
    : CDialog(IDD_ADD_FILTER_CATEGORY, parent),
      m_postTypeIdentifier(postTypeIdentifier),
      m_taxonomy(taxonomy),
      m_value(value) {
    // A category is chosen in the value combo, not typed: the edit starts empty.
    CZoEngineer* engineer = CZoEngineer::getInstance();
    // A taxonomy the host does not know leaves the given value in m_value, so it appears in the
    // edit as typed text.
    if (!m_taxonomy.IsEmpty() && engineer) {
        if (const CZoTaxonomy* given = engineer->getTaxonomy(m_taxonomy); given && given->isCategoryFormat()) {
            m_initialCategory = m_value;
            m_value.Empty();
        }
    }
}

// Only the edit's text is exchanged with m_value. The combos are merely attached, so their
// selections have to be read from the controls.
void CZoAddFilterCategoryDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAXONOMY_COMBO, m_taxonomyCombo);
    DDX_Control(dx, IDC_VALUE_COMBO, m_valueCombo);
    DDX_Control(dx, IDC_VALUE_EDIT, m_valueEdit);
    DDX_Text(dx, IDC_VALUE_EDIT, m_value);
}

BOOL CZoAddFilterCategoryDlg::OnInitDialog() {
    // The base call runs the data exchange that attaches the combos and the edit; filling them
    // earlier would act on controls without a window.
    CDialog::OnInitDialog();
    // A value given on entry, typed or a category, means a row is being changed.
    const bool changing = !m_value.IsEmpty() || !m_initialCategory.IsEmpty();
    CString caption;
    caption.LoadString(changing ? IDS_FILTER_CAPTION_CHANGE : IDS_FILTER_CAPTION_ADD);
    SetWindowText(caption);
    _fillTaxonomies(m_taxonomy);
    return TRUE;
}

CZoTaxonomy* CZoAddFilterCategoryDlg::_selectedTaxonomy() const {
    const int selected = m_taxonomyCombo.GetCurSel();
    if (selected == CB_ERR) return nullptr;
    return static_cast<CZoTaxonomy*>(m_taxonomyCombo.GetItemDataPtr(selected));
}

void CZoAddFilterCategoryDlg::_fillTaxonomies(const CString& select) {
    m_taxonomyCombo.ResetContent();
    std::vector<CZoTaxonomy*> taxonomies;
    if (CZoEngineer* engineer = CZoEngineer::getInstance()) engineer->getAllTaxonomies(taxonomies, m_postTypeIdentifier);
    for (CZoTaxonomy* taxonomy : taxonomies) {
        if (!taxonomy) continue;
        const int index =
            m_taxonomyCombo.AddString(CString::Formatted(u"%s(%s)", taxonomy->getIdentifier(), taxonomy->getLabel()));
        // AddString answers a negative code on failure, and its index is the one to use because a
        // sorting combo may insert anywhere.
        if (index >= 0) m_taxonomyCombo.SetItemDataPtr(index, taxonomy);
    }
    const int count = m_taxonomyCombo.GetCount();
    if (count > 0) {
        int chosen = 0;
        // An empty or no longer listed identifier leaves chosen at 0, the first taxonomy.
        for (int i = 0; i < count && !select.IsEmpty(); ++i) {
            const auto* taxonomy = static_cast<const CZoTaxonomy*>(m_taxonomyCombo.GetItemDataPtr(i));
            if (taxonomy && taxonomy->getIdentifier() == select) {
                chosen = i;
                break;
            }
        }
        m_taxonomyCombo.SetCurSel(chosen);
    }
    // SetCurSel sends no selection-change notification, so the value controls are brought in line
    // here, also when the combo stayed empty.
    _updateValueControls();
}

void CZoAddFilterCategoryDlg::_updateValueControls() {
    const CZoTaxonomy* taxonomy = _selectedTaxonomy();
    CWnd* format = GetDlgItem(IDC_TAXONOMY_FORMAT);
    // Without a selected taxonomy the dialog falls back to the edit.
    if (!taxonomy || !taxonomy->isCategoryFormat()) {
        if (format) format->SetWindowText(u"タグ形式");
        m_valueCombo.ShowWindow(SW_HIDE);
        m_valueEdit.ShowWindow(SW_SHOW);
        return;
    }
    if (format) format->SetWindowText(u"カテゴリー形式");
    m_valueCombo.ShowWindow(SW_SHOW);
    m_valueEdit.ShowWindow(SW_HIDE);

    m_valueCombo.ResetContent();
    std::vector<CString> names;
    taxonomy->getCategoryNames(names);
    for (const CString& name : names) m_valueCombo.AddString(name);
    int chosen = 0;
    // m_taxonomy still names the taxonomy given on entry, since only OnOK replaces it. With names
    // North and South and South given, chosen becomes 1; under another taxonomy it stays 0, even
    // if a category there has the same name.
    if (taxonomy->getIdentifier() == m_taxonomy) {
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (names[static_cast<std::size_t>(i)] == m_initialCategory) {
                chosen = i;
                break;
            }
        }
    }
    if (!names.empty()) m_valueCombo.SetCurSel(chosen);
}

void CZoAddFilterCategoryDlg::OnTaxonomyChanged() {
    UpdateData(TRUE);  // the typed value survives a visit to a category-format taxonomy
    _updateValueControls();
    UpdateData(FALSE);
}

void CZoAddFilterCategoryDlg::OnManageTaxonomies() {
    const CZoTaxonomy* selected = _selectedTaxonomy();
    // The identifier is copied before the manager opens, because the selected pointer may not
    // outlive it.
    const CString remembered = selected ? selected->getIdentifier() : CString();
    CZoEngineer* engineer = CZoEngineer::getInstance();
    if (CZoPostType* postType = engineer ? engineer->getPostType(m_postTypeIdentifier) : nullptr) {
        CZoTaxonomyMngDlg manager(postType, nullptr);
        manager.DoModal();
    }
    // The manager may have changed or deleted any taxonomy: the pointers of the combo
    // are taken from the host again before one is used.
    UpdateData(TRUE);
    _fillTaxonomies(remembered);
    UpdateData(FALSE);
}

// The comma is tested first, so "a,b;c" gets the comma message. A refusal moves the focus to the
// field and keeps the dialog open.
bool CZoAddFilterCategoryDlg::_acceptsValue(const CString& value, CWnd& field) {
    unsigned refusal = 0;
    if (value.Find(u',') >= 0) refusal = IDS_FILTER_VALUE_COMMA;
    else if (value.Find(u';') >= 0) refusal = IDS_FILTER_VALUE_SEMICOLON;
    if (refusal == 0) return true;
    AfxMessageBox(refusal, MB_OK);
    GotoDlgCtrl(&field);
    return false;
}

void CZoAddFilterCategoryDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const CZoTaxonomy* taxonomy = _selectedTaxonomy();
    if (!taxonomy) return;
    if (taxonomy->isCategoryFormat()) {
        const int selected = m_valueCombo.GetCurSel();
        if (selected == CB_ERR) {
            GotoDlgCtrl(&m_valueCombo);
            return;
        }
        CString category;
        m_valueCombo.GetLBText(selected, category);
        // Category names are made elsewhere and may hold the separators of the
        // display-filter text; such a category cannot be a filter.
        if (!_acceptsValue(category, m_valueCombo)) return;
        m_value = category;
    } else if (!_acceptsValue(m_value, m_valueEdit)) {
        return;
    }
    m_taxonomy = taxonomy->getIdentifier();
    m_builtIn = taxonomy->isBuiltIn();
    // CDialog::OnOK is not called: it would exchange data again and overwrite a chosen category in
    // m_value with the hidden edit's text.
    EndDialog(IDOK);
}
