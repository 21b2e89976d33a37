// The fixed files of a generated theme: style.css (the theme header) and
// functions.php (user post types, taxonomies and their categories, the widget areas
// the pages use, the stylesheet).
#pragma once

#include <string>
#include <vector>

#include "site/site_model.h"

namespace zohost {

std::string themeStyleSheet(const HostSite& site);
// The theme's folder name in WordPress and its text domain: the theme's name in
// lower-case ASCII letters and digits, every other run of characters one "-"
// ("zohost-theme" when nothing is left).
std::string themeSlug(const HostSite& site);
std::string themeFunctions(const HostSite& site, const std::vector<CString>& widgetAreaNames);

}  // namespace zohost
