// CZoPartPostListDlg: the post list's property panel. It edits the post type, the
// title, the view type, the display filters, the number of posts, the order and
// the paging of one post list; every change is written to the part at once, as one
// edit of the part, through the part's storeSettings. A button opens the post-type
// manager, another the menu that adds, changes and deletes display filters.
//
// Each row of the filter list owns one FilterRow through its item data.
#pragma once

#include <vector>

#include "host/MurComboBoxEx.h"
#include "host/ZoPartDlg.h"
#include "platform/afx.h"

class CZoPartPostList;
class CZoPostType;
struct FilterRow;

class CZoPartPostListDlg : public CZoPartDlg {
public:
    // Creates the panel window as a child of parent; part may be null.
    CZoPartPostListDlg(CZoPartPostList* part, CWnd* parent);
    ~CZoPartPostListDlg() override;

    // Reloads the settings unless they come from a change just made here, then hands
    // the keyboard back to the panel.
    void refresh() override;
    // Controls below the list move down with the panel; the wide ones widen with it.
    void layout(int dx, int dy, BOOL repaint) override;
    BOOL OnInitDialog() override;
    // Ctrl+Z and Ctrl+Y (Shift up) pass the dialog by, whatever has the focus.
    BOOL PreTranslateMessage(MSG* msg) override;

    // True when the next refresh may reload the settings from the part.
    bool getReloadFlag() const { return m_reload; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Takes every setting of the part into the panel; disables what the part's
    // target does not allow to change.
    virtual void _loadSettings();

    void _initColumns();
    // Lists the host's post types and selects identifier ("未定義" when unknown).
    void _fillPostTypes(const CString& identifier);
    // Rebuilds the filter list from rows, in order.
    void _fillFilterList(const std::vector<FilterRow>& rows);
    // Brings the taxonomy column up to date with the selected post type; built-in rows
    // follow the post type's category key. keep: the row to select (else row 0).
    void _refreshFilterList(int keep);
    void _clearFilterList();
    // Checks the filter rows against the post type and writes every setting.
    void _applySettings();
    CString _buildFilterText() const;
    int _readMaxPosts() const;

    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType);
    afx_msg void OnPostTypeChanged();
    afx_msg void OnManagePostTypes();
    afx_msg void OnFilterMenu();
    afx_msg void OnFilterDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnOrderKeyChanged();
    afx_msg void OnSettingChanged();

    DECLARE_MESSAGE_MAP()

private:
    CZoPartPostList* postList() const;
    bool siteFlag() const;
    // The post type of the selected entry: null for none and for "未定義".
    CZoPostType* selectedPostType() const;
    CString selectedPostTypeIdentifier() const;
    int selectedFilterRow() const;
    FilterRow* rowAt(int item) const;
    // Appends or inserts an item at index that owns row; selects and focuses it.
    void insertFilterItem(int index, FilterRow* row, const CString& label);
    void selectFilterItem(int item);
    void addFilter();
    void changeFilter();
    void deleteFilter();
    void enableOrderRadios();
    // Moves the members into the controls. The text changes this makes are the
    // panel's own and write nothing.
    void showData();

    CMurComboBoxEx m_postTypeCombo;
    CMurComboBoxEx m_viewTypeCombo;
    CListCtrl m_filterList;
    CEdit m_maxPostsEdit;
    CSpinButtonCtrl m_maxPostsSpin;
    CButton m_ascendingRadio;
    CButton m_descendingRadio;
    CMurComboBoxEx m_orderKeyCombo;
    CButton m_pagingOnRadio;
    CButton m_pagingOffRadio;
    CString m_postType;
    CString m_title;
    CEdit m_titleEdit;
    int m_viewType = 0;
    CString m_displayFilter;
    int m_postsPerPage = 0;
    CString m_order;
    CString m_orderKey;
    bool m_pagination = false;
    COLORREF m_headerColour;
    CBrush m_headerBrush;
    bool m_reload = false;
    bool m_showing = false;  // set while the panel itself fills its controls
};
