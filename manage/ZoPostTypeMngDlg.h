// CZoPostTypeMngDlg: the modal manager of post types. It lists every post type the
// host knows (or only the user-defined ones) and adds, changes and deletes user post
// types and opens the taxonomy manager of the selected one. It keeps nothing of its
// own: every change is one host call, after which the rows are brought up to date.
#pragma once

#include "platform/afx.h"

class CZoPostType;

class CZoPostTypeMngDlg : public CDialog {
public:
    explicit CZoPostTypeMngDlg(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void _initColumns();
    void _fillList();
    // Inserts the row of postType at its sorted place and selects it.
    void _insertRow(const CZoPostType& postType);
    // Rewrites the label of row from postType while the row still shows that post type.
    void _updateRow(int row, CZoPostType& postType);
    void _updateButtons();

    afx_msg void OnUserDefinedOnly();
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnTaxonomies();
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);

    CListCtrl m_list;
    CButton m_editButton;
    CButton m_deleteButton;
    CButton m_taxonomiesButton;
    CButton m_userDefinedOnlyCheck;
    bool m_userDefinedOnly = false;

    DECLARE_MESSAGE_MAP()
};
