// Marker replacement over template texts read from files.
#include "host/ZoTextConverter.h"

#include "host/ZoCommandScope.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

CString makeMarker(const CString& name) {
    std::u16string marker;
    marker.reserve(name.str().size() + 4);
    marker.append(u"<#").append(name.str()).append(u"#>");
    return CString(std::move(marker));
}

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
    m_openingsKnown = false;
    return true;
}

CString CZoTextConverter::takeText() {
    CString text = std::move(m_text);
    m_text.Empty();
    m_marker.Empty();
    m_position = -1;
    m_openingsKnown = false;
    return text;
}

namespace {

// Appends to out where "<#" starts at a position in [from, to). The "#" is looked
// for: markup holds a "<" in every tag, a "#" seldom.
void collectOpenings(const std::u16string& text, std::size_t from, std::size_t to, std::vector<std::size_t>& out) {
    const std::size_t hashesEnd = std::min(to, text.size()) + 1;
    for (std::size_t at = from + 1; at < hashesEnd; ++at) {
        at = CString::findUnit(text, u'#', at);
        if (at == std::u16string::npos || at >= hashesEnd) return;
        if (text[at - 1] == u'<') out.push_back(at - 1);
    }
}

bool startsWithOpening(const std::u16string& marker) {
    return marker.size() >= 2 && marker[0] == u'<' && marker[1] == u'#';
}

}  // namespace

const std::vector<std::size_t>& CZoTextConverter::openings() {
    if (!m_openingsKnown) {
        m_openings.clear();
        collectOpenings(m_text.str(), 0, m_text.str().size(), m_openings);
        m_openingsKnown = true;
    }
    return m_openings;
}

// The units [at, at + removed) were replaced by inserted units. An opening is one
// unit wider than its place, so the one just before the change is looked at again.
void CZoTextConverter::updateOpenings(std::size_t at, std::size_t removed, std::size_t inserted) {
    if (!m_openingsKnown) return;
    const std::size_t from = at > 0 ? at - 1 : 0;
    const auto first = std::lower_bound(m_openings.begin(), m_openings.end(), from);
    const auto last = std::lower_bound(first, m_openings.end(), at + removed);
    for (auto it = last; it != m_openings.end(); ++it) *it = *it - removed + inserted;
    std::vector<std::size_t> fresh;
    collectOpenings(m_text.str(), from, at + inserted, fresh);
    const auto place = m_openings.erase(first, last);
    m_openings.insert(place, fresh.begin(), fresh.end());
}

bool CZoTextConverter::find(const CString& marker) {
    const std::u16string& text = m_text.str();
    const std::u16string& wanted = marker.str();
    int pos = -1;
    if (startsWithOpening(wanted)) {
        // Every occurrence starts at an opening: the first that holds the marker.
        for (const std::size_t at : openings())
            if (text.compare(at, wanted.size(), wanted) == 0) {
                pos = static_cast<int>(at);
                break;
            }
    } else {
        pos = m_text.Find(marker);
    }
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
    updateOpenings(pos, marker.size(), value.str().size());
    m_position = -1;
}

void CZoTextConverter::replaceAll(const CString& value) {
    if (m_marker.IsEmpty()) return;
    m_position = -1;
    const std::u16string& marker = m_marker.str();
    if (!startsWithOpening(marker)) {
        if (m_text.Replace(m_marker, value) > 0) m_openingsKnown = false;
        return;
    }
    // Left to right, each occurrence after the one before, as CString::Replace goes.
    std::u16string& text = m_text.str();
    // Counted first, so that the text is made once at its full size.
    const std::vector<std::size_t>& places = openings();
    std::size_t count = 0;
    std::size_t from = 0;
    for (const std::size_t at : places) {
        if (at < from || text.compare(at, marker.size(), marker) != 0) continue;
        ++count;
        from = at + marker.size();
    }
    if (count == 0) return;
    std::u16string out;
    out.reserve(text.size() - count * marker.size() + count * value.str().size());
    from = 0;
    for (const std::size_t at : places) {
        if (at < from || text.compare(at, marker.size(), marker) != 0) continue;
        out.append(text, from, at - from).append(value.str());
        from = at + marker.size();
    }
    out.append(text, from, std::u16string::npos);
    text = std::move(out);
    m_openingsKnown = false;
}
