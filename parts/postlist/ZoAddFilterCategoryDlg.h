// CZoAddFilterCategoryDlg: the modal editor of one display filter of a post list.
// The user picks a taxonomy of the post type and then one of its categories
// (category format) or types a value (tag format); the taxonomy manager can be
// opened from here to add taxonomies and categories on the spot.
//
// Values holding "," or ";" are refused, typed or chosen: the display-filter text
// has no escape, so such a value would read back as other filters.
#pragma once

#include "platform/afx.h"

class CZoTaxonomy;

class CZoAddFilterCategoryDlg : public CDialog {
public:
    // taxonomy and value: the row being changed, both empty when a row is added.
    CZoAddFilterCategoryDlg(const CString& postTypeIdentifier, const CString& taxonomy, const CString& value,
                            CWnd* parent = nullptr);

    // After OK: the chosen taxonomy, the value and the taxonomy's built-in flag.
    const CString& getTaxonomyIdentifier() const { return m_taxonomy; }
    const CString& getFilterValue() const { return m_value; }
    bool isBuiltIn() const { return m_builtIn; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Lists the post type's taxonomies and selects the one named select (the first
    // entry when select is empty or not listed).
    void _fillTaxonomies(const CString& select);
    // Shows the value combo (category format, refilled) or the value edit (tag format
    // or no taxonomy) for the selected taxonomy.
    void _updateValueControls();
    CZoTaxonomy* _selectedTaxonomy() const;
    // Shows 25219 or 25220 and answers false when value cannot be stored.
    bool _acceptsValue(const CString& value, CWnd& field);

    afx_msg void OnTaxonomyChanged();
    afx_msg void OnManageTaxonomies();

    CString m_postTypeIdentifier;
    CString m_taxonomy;
    CString m_value;
    CString m_initialCategory;
    bool m_builtIn = false;
    CComboBox m_taxonomyCombo;
    CComboBox m_valueCombo;
    CEdit m_valueEdit;

    DECLARE_MESSAGE_MAP()
};
