// Small readers shared by the dialog tests: strings of the resource chain, window
// captions, and the window layer's texts as UTF-8 for readable failures.
#pragma once

#include <string>
#include <vector>

#include "platform/afx.h"

inline CString loadString(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

inline CString captionOf(const CWnd& window) {
    CString caption;
    window.GetWindowText(caption);
    return caption;
}

inline std::vector<std::string> utf8(const std::vector<CString>& texts) {
    std::vector<std::string> out;
    for (const CString& t : texts) out.push_back(t.toUtf8());
    return out;
}

inline std::vector<std::vector<std::string>> utf8(const std::vector<std::vector<CString>>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) out.push_back(utf8(row));
    return out;
}
