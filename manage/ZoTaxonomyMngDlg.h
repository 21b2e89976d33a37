// CZoTaxonomyMngDlg: the modal manager of the taxonomies of one post type. It lists
// them (or only the user-defined ones), adds, changes and deletes them through the
// taxonomy editor and the host. Without a post type it shows an empty list.
#pragma once

#include "platform/afx.h"

class CZoPostType;
class CZoTaxonomy;

class CZoTaxonomyMngDlg : public CDialog {
public:
    // postType: the host's post type whose taxonomies are shown; may be null.
    explicit CZoTaxonomyMngDlg(CZoPostType* postType, CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void _initColumns();
    // Rebuilds the rows; the selected taxonomy stays selected while it is listed.
    void _fillList();
    void _insertRow(const CZoTaxonomy& taxonomy);
    // Rewrites every column of row from taxonomy; the selection is left alone.
    void _updateRow(int row, const CZoTaxonomy& taxonomy);
    void _updateButtons();

    afx_msg void OnUserDefinedOnly();
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CZoPostType* m_postType;
    CListCtrl m_list;
    CButton m_addButton;
    CButton m_editButton;
    CButton m_deleteButton;
    CButton m_userDefinedOnlyCheck;
    bool m_userDefinedOnly = false;

    DECLARE_MESSAGE_MAP()
};
