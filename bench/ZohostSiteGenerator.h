// A generated site folder for measuring zohost's commands at scale: pages that each
// hold one or two post lists with a few different settings, and many posts of one
// post type in the manifest (no page document of their own).
#pragma once

#include <filesystem>

struct ZohostSiteShape {
    int pages = 1000;     // pages with a page document, the list page among them
    int posts = 100000;   // posts of "news" in the manifest
    bool wordpress = false;
};

// Writes site.json and the page documents into folder (created; old files of the
// same names are replaced). Throws std::runtime_error when a file cannot be written.
void writeZohostSite(const std::filesystem::path& folder, const ZohostSiteShape& shape);
