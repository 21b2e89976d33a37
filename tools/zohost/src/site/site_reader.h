// Reading a site folder (docs/site-format.md): the manifest site.json and the page
// documents it names. Post types and taxonomies go to the engineer, which must exist.
#pragma once

#include <filesystem>
#include <memory>

#include "site/site_model.h"

namespace zohost {

inline constexpr const char* kManifestName = "site.json";

// Throws SiteError for anything that is missing, malformed or inconsistent.
std::unique_ptr<HostSite> readSite(const std::filesystem::path& folder);

}  // namespace zohost
