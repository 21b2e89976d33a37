// Marker replacement over template texts read from files.
#include "host/ZoTextConverter.h"

#include "host/ZoCommandScope.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

CString makeMarker(const CString& name) { return u"<#" + name + u"#>"; }

bool CZoTextConverter::read(const CString& path, CString& out) {
    if (const CString* known = CZoCommandScope::findFile(path)) {
        out = *known;
        return true;
    }
    std::ifstream in(std::filesystem::path(path.str()), std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    std::string_view view(bytes);
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    out = CString::fromUtf8(view);
    CZoCommandScope::rememberFile(path, out);
    return true;
}

bool CZoTextConverter::load(const CString& path) {
    CString text;
    if (!read(path, text)) return false;
    m_text = std::move(text);
    m_marker.Empty();
    m_position = -1;
    return true;
}

bool CZoTextConverter::find(const CString& marker) {
    const int pos = m_text.Find(marker);
    if (pos < 0 || marker.IsEmpty()) return false;
    m_marker = marker;
    m_position = pos;
    return true;
}

void CZoTextConverter::replace(const CString& value) {
    if (m_position < 0 || m_marker.IsEmpty()) return;
    // The remembered place must still hold the marker; if the text moved, the first
    // occurrence is the one meant.
    std::u16string& text = m_text.str();
    const std::u16string& marker = m_marker.str();
    auto pos = static_cast<std::size_t>(m_position);
    if (pos > text.size() || text.compare(pos, marker.size(), marker) != 0) {
        const int found = m_text.Find(m_marker);
        if (found < 0) return;
        pos = static_cast<std::size_t>(found);
    }
    text.replace(pos, marker.size(), value.str());
    m_position = -1;
}

void CZoTextConverter::replaceAll(const CString& value) {
    if (m_marker.IsEmpty()) return;
    m_text.Replace(m_marker, value);
    m_position = -1;
}
