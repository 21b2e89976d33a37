// Copies of the product's files in the preview, and relative links to every image.
#include "output/preview_links.h"

#include <filesystem>

#include "host/KavCommon.h"
#include "host/dom.h"
#include "site/site_paths.h"
#include "output/staged_folder.h"

namespace zohost {

namespace {

std::string inMarkup(const std::string& text) { return dom::escapeAttribute(CString::fromUtf8(text)).toUtf8(); }

// "../" for each folder between the preview root and the page.
std::string upFrom(const std::string& pageRelative) {
    std::string up;
    for (char c : pageRelative)
        if (c == '/') up += "../";
    return up;
}

}  // namespace

PreviewLinks::PreviewLinks(StagedFolder& staged, const std::set<std::string>& siteImages) : m_staged(staged) {
    const CString folder = CKavCommon::getProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, 0);
    m_folder = folder.toUtf8();
    // The host's trailing "\" is no separator on Linux.
    if (!m_folder.empty() && (m_folder.back() == '\\' || m_folder.back() == '/')) m_folder.pop_back();
    m_folderInMarkup = dom::escapeAttribute(folder).toUtf8();
    for (const std::string& image : siteImages)
        if (!safeRelativePath(image).empty()) m_siteImagesInMarkup.insert(inMarkup(image));
}

bool PreviewLinks::relinked(const std::string& value, const std::string& pageRelative, std::string& out) {
    if (m_siteImagesInMarkup.count(value)) {
        // The copy is at "pages/" + the path; the page is below "pages/" itself.
        out = upFrom(pageRelative).substr(3) + safeRelativePath(value);
        return true;
    }
    if (m_folderInMarkup.empty() || value.compare(0, m_folderInMarkup.size(), m_folderInMarkup) != 0) return false;
    // File names of the product's own folder hold no markup characters.
    const std::string relative = safeRelativePath(value.substr(m_folderInMarkup.size()));
    if (relative.empty()) return false;
    const std::string copy = "product/" + relative;
    if (!m_copied.count(copy)) {
        std::error_code ec;
        const std::filesystem::path source = pathFromUtf8(m_folder) / pathFromUtf8(relative);
        if (!std::filesystem::is_regular_file(source, ec)) return false;
        m_staged.copyFile(source, copy);
        m_copied.insert(copy);
    }
    out = upFrom(pageRelative) + copy;
    return true;
}

std::string PreviewLinks::relink(const std::string& html, const std::string& pageRelative) {
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = html.find("=\""); at != std::string::npos; at = html.find("=\"", at + 1)) {
        const std::size_t start = at + 2;
        const std::size_t end = html.find('"', start);
        if (end == std::string::npos) break;
        std::string replacement;
        if (!relinked(html.substr(start, end - start), pageRelative, replacement)) continue;
        out += html.substr(done, start - done) + replacement;
        done = end;
        at = end;
    }
    return out + html.substr(done);
}

}  // namespace zohost
