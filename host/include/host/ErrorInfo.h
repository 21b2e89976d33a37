// CErrorInfo: the host's error collector. Parts append entries while they read
// their settings; the host shows them to the user.
#pragma once

#include <vector>

#include "host/dom.h"

class CErrorInfo {
public:
    struct Entry {
        int code = 0;
        CString message;
        dom::Element* element = nullptr;
        CString attributeName;
        int number = 0;
        bool fatal = false;
    };

    // While the flag is clear, parts record only the entries they always record.
    bool getFlag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

    void addError(int code, const CString& message, dom::Element* element, const CString& attributeName,
                  int number, bool fatal);
    const std::vector<Entry>& getEntries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    bool m_flag = true;
    std::vector<Entry> m_entries;
};
