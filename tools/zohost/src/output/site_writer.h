// Writing the engineer's post types and taxonomies back into a site folder's
// manifest, as the management dialogs left them. Only the "post-types" and
// "taxonomies" members are rewritten, and only when what they hold changed; every
// other byte of the manifest stays as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "site/site_model.h"

class CZoEngineer;

namespace zohost {

// The manifest text with "post-types" and "taxonomies" made to match engineer.
// Entries keep their members and order; entries of deleted post types and taxonomies
// go, new ones are appended; a built-in is listed when the manifest listed it or it
// differs from the host's default. Answers manifest itself when nothing differs.
// Throws SiteError when manifest is not a JSON object.
std::string rewriteManifest(const std::string& manifest, const CZoEngineer& engineer);

// What the site's pages still name but engineer no longer has (a page's post type,
// a post's taxonomy), one message each; such a site could not be read again.
std::vector<std::string> staleReferences(const HostSite& site, const CZoEngineer& engineer);

// Replaces folder's site.json with text: written beside it first, then renamed over
// it, so that a failed write leaves the old manifest. False with a message in error.
bool replaceManifest(const std::filesystem::path& folder, const std::string& text, std::string& error);

}  // namespace zohost
