// CZoAddCategoryDlg: the modal dialog in which one category of a category-format
// taxonomy is added (no category given) or changed (a category of the map given):
// its name, its parent and its description. The dialog reads the map but never
// changes it; the caller stores the result read through the accessors after OK.
#pragma once

#include "host/ZoCategory.h"
#include "platform/afx.h"

class CZoAddCategoryDlg : public CDialog {
public:
    // category: null for a new category, else the category being changed (in map).
    CZoAddCategoryDlg(const CZoCategory* category, const CategoryMap* map, CWnd* parent = nullptr);

    const CString& getEnteredName() const { return m_name; }
    // Empty for a category without a parent.
    const CString& getParentName() const { return m_parent; }
    const CString& getDescription() const { return m_description; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    bool isEditMode() const { return m_category != nullptr; }
    // True for the edited category and every category below it: none of them can
    // become its parent.
    bool isInSubtree(const CZoCategory& candidate) const;

private:
    void _fillParents();
    void _rejectName(unsigned stringId);

    CString m_name;
    CString m_parent;
    CString m_description;
    CComboBox m_parentCombo;
    const CZoCategory* m_category;
    const CategoryMap* m_map;
};
