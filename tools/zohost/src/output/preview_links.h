// PreviewLinks: the images a preview page shows, referred to from where the page
// is. A part's view names an image as the host gave it: a file of the product data
// folder (a WordPress post list's sample thumbnail) by its absolute path in the
// host's form, a path of the machine that ran zohost, often with both separators;
// a post's thumbnail by its path relative to the site folder. The preview is a
// folder to be moved and opened anywhere, with pages in subfolders too: a product
// file is copied into it under "product/", a post's thumbnail is copied under
// "pages/" (preview_command), and each page refers to the copy by a path relative
// to the page.
#pragma once

#include <set>
#include <string>

namespace zohost {

class StagedFolder;

class PreviewLinks {
public:
    // siteImages: the posts' thumbnails as the site gives them.
    PreviewLinks(StagedFolder& staged, const std::set<std::string>& siteImages);

    // html, a page to be written at pageRelative in the preview ("pages/news/a.html"),
    // with every attribute value that names a product file or a site image replaced
    // by a relative path to its copy. A product file that is not there is left.
    std::string relink(const std::string& html, const std::string& pageRelative);

private:
    // The value's replacement, or false to leave it.
    bool relinked(const std::string& value, const std::string& pageRelative, std::string& out);

    StagedFolder& m_staged;
    std::string m_folder;          // the product folder
    std::string m_folderInMarkup;  // as it stands in an attribute value, trailing separator included
    std::set<std::string> m_siteImagesInMarkup;
    std::set<std::string> m_copied;
};

}  // namespace zohost
