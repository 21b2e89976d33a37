// ProductLinks: the product's own files in a preview. A part's view may show a file
// of the product data folder (a WordPress post list's sample thumbnail) by its
// absolute path in the host's form, a path of the machine that ran zohost, often
// with both separators. The preview is a folder to be moved and opened anywhere:
// each such file is copied into it under "product/", and the page refers to the
// copy by a path relative to the page.
#pragma once

#include <set>
#include <string>

namespace zohost {

class StagedFolder;

class ProductLinks {
public:
    explicit ProductLinks(StagedFolder& staged);

    // html, a page to be written at pageRelative in the preview ("pages/news/a.html"),
    // with every attribute value that names a file of the product folder replaced
    // by a relative path to the file's copy. A value whose file is not there is left.
    std::string relink(const std::string& html, const std::string& pageRelative);

private:
    StagedFolder& m_staged;
    std::string m_folder;          // the product folder
    std::string m_folderInMarkup;  // as it stands in an attribute value, trailing separator included
    std::set<std::string> m_copied;
};

}  // namespace zohost
