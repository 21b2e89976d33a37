// CZoAddPostTypeDlg: the modal editor of one post type. With an empty identifier it
// adds a new user post type (identifier and label); with the identifier of an
// existing post type it changes that post type's label. Either way the host call is
// made by the dialog itself when the user presses OK and the entries pass.
#pragma once

#include "platform/afx.h"

class CZoAddPostTypeDlg : public CDialog {
public:
    // identifier: empty to add a post type, else the post type to change.
    explicit CZoAddPostTypeDlg(const CString& identifier, CWnd* parent = nullptr);

    // After OK: the new post type's identifier, or the unchanged one in edit mode.
    const CString& getIdentifier() const { return m_identifier; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_identifier;
    CString m_label;
    bool m_editMode = false;
};
