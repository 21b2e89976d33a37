// CZoAddTaxonomyDlg: the modal editor of one taxonomy of a post type. Without a
// taxonomy it adds one (the identifier typed after the post type's prefix, label,
// format and categories); with one it changes its label, format and categories.
// The categories are edited in a working map that reaches the host only with OK.
#pragma once

#include "host/ZoCategory.h"
#include "platform/afx.h"

class CZoTaxonomy;

class CZoAddTaxonomyDlg : public CDialog {
public:
    // taxonomy: null to add a taxonomy to the post type, else the one to change.
    CZoAddTaxonomyDlg(const CString& postTypeIdentifier, CZoTaxonomy* taxonomy, CWnd* parent = nullptr);

    // After OK: the identifier as it stands in the dialog (without the post type's
    // prefix in add mode).
    const CString& getIdentifier() const { return m_identifier; }
    // The working copy of the categories.
    const CategoryMap& getCategories() const { return m_categories; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    bool isEditMode() const { return m_taxonomy != nullptr; }
    // The identifier shown in edit mode: a user taxonomy's without the post type prefix.
    CString _shownIdentifier() const;
    void _loadCategories();
    void _updateFormatControls();
    // Rebuilds the category list and selects the category named select (row 0 when
    // select is empty or not listed).
    void _fillCategoryList(const CString& select);
    // Lists the categories under parent, each followed by its own subtree.
    void _addCategoryRows(const CString& parent, int depth);
    void _enableCategoryCommands(bool enable);

    afx_msg void OnFormatClicked();
    afx_msg void OnAddCategory();
    afx_msg void OnEditCategory();
    afx_msg void OnDeleteCategory();
    afx_msg void OnCategoryItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnCategoryDoubleClick(NMHDR* header, LRESULT* result);

    CString m_identifier;
    CString m_label;
    CButton m_categoryFormatRadio;
    CButton m_tagFormatRadio;
    CListCtrl m_categoryList;
    CString m_postTypeIdentifier;
    CZoTaxonomy* m_taxonomy;
    bool m_categoryFormat = true;
    CategoryMap m_categories;

    DECLARE_MESSAGE_MAP()
};
