// Reading a site folder (docs/site-format.md): the manifest site.json and the page
// documents it names. Post types and taxonomies go to the engineer, which must exist.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "site/site_model.h"

namespace zohost {

inline constexpr const char* kManifestName = "site.json";

// Throws SiteError for anything that is missing, malformed or inconsistent.
std::unique_ptr<HostSite> readSite(const std::filesystem::path& folder);

// How the reader spreads a manifest's pages over threads: no more than threads, each
// with at least pagesPerThread pages (a smaller site, or a single thread, and the
// pages are read on the calling thread, where starting threads would cost more than
// they save). The site and every message are the same however it is read.
struct SiteReading {
    std::size_t threads = 1;
    std::size_t pagesPerThread = 4096;
};
std::unique_ptr<HostSite> readSite(const std::filesystem::path& folder, const SiteReading& reading);

// For a command that has succeeded and whose process ends next: the site is left to
// the end of the process, which takes its memory back at once, where freeing a site
// of 10^5 posts object by object costs a tenth of a theme command. Nothing of the
// site runs any more (no part holds it once its command is done). Builds with the
// leak checker free it as before, so that a leak elsewhere still shows.
void leaveSiteToProcessExit(std::unique_ptr<HostSite> site);

}  // namespace zohost
