// Copies of the product's files in the preview, and the relative links to them.
#include "product_links.h"

#include <filesystem>

#include "host/KavCommon.h"
#include "host/dom.h"
#include "site_paths.h"
#include "staged_folder.h"

namespace zohost {

ProductLinks::ProductLinks(StagedFolder& staged) : m_staged(staged) {
    const CString folder = CKavCommon::getProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, 0);
    // Only this copy loses its trailing separator. The markup form below is made from the
    // untrimmed value, because relink searches pages for it as written and takes what follows as
    // the path inside the folder.
    m_folder = folder.toUtf8();
    // The host's trailing "\" is no separator on Linux.
    if (!m_folder.empty() && (m_folder.back() == '\\' || m_folder.back() == '/')) m_folder.pop_back();
    m_folderInMarkup = dom::escapeAttribute(folder).toUtf8();
}

std::string ProductLinks::relink(const std::string& html, const std::string& pageRelative) {
    // An empty prefix would make the search match every quoted attribute value.
    if (m_folderInMarkup.empty()) return html;
    std::string up;
    // For "pages/news/a.html" this gives "../../", which leads back to the preview's root.
    for (char c : pageRelative)
        if (c == '/') up += "../";
    const std::string opening = "=\"" + m_folderInMarkup;
    std::string out;
    std::size_t done = 0;
    for (std::size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        const std::size_t end = html.find('"', start);
        if (end == std::string::npos) break;
        // File names of the product's own folder hold no markup characters.
        const std::string relative = safeRelativePath(html.substr(start, end - start));
        // Skipping leaves done where it was, so the next piece copied to out carries the original
        // value along.
        if (relative.empty()) continue;
        const std::string copy = "product/" + relative;
        if (!m_copied.count(copy)) {
            std::error_code ec;
            const std::filesystem::path source = pathFromUtf8(m_folder) / pathFromUtf8(relative);
            if (!std::filesystem::is_regular_file(source, ec)) continue;
            m_staged.copyFile(source, copy);
            m_copied.insert(copy);
        }
        // The 2 keeps the =" of the attribute; done then stands on the closing quote, which the
        // next piece brings.
        out += html.substr(done, at + 2 - done) + up + copy;
        done = end;
    }
    return out + html.substr(done);
}

}  // namespace zohost
