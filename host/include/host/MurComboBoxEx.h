// CMurComboBoxEx: the host's drop-down list. Entries are added with a label and two
// display hints the library always passes as 0.
#pragma once

#include "platform/combobox.h"

class CMurComboBoxEx : public CComboBox {
public:
    // The two flags are the host's display options; the library passes (false, false).
    CMurComboBoxEx(bool first, bool second);

    // Adds an entry (sorted when the control has CBS_SORT); answers its index.
    int AddString(LPCTSTR label, int image, int indent);
    using CComboBox::AddString;

    bool firstOption() const { return m_first; }
    bool secondOption() const { return m_second; }

private:
    bool m_first;
    bool m_second;
};
