// Paths written in a site folder: UTF-8 text, "\" or "/" as separator, always
// relative and never leaving the folder they are relative to.
#pragma once

#include <filesystem>
#include <string>

namespace zohost {

// The path with "/" separators, or "" when it is empty, absolute or climbs out ("..").
std::string safeRelativePath(const std::string& path);
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);
// Reads a whole file; throws SiteError naming label when it cannot.
std::string readTextFile(const std::filesystem::path& path, const std::string& label);

}  // namespace zohost
