// Paths written in a site folder: UTF-8 text, "\" or "/" as separator, always
// relative and never leaving the folder they are relative to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zohost {

// The path with "/" separators, or "" when it is empty, absolute, climbs out ("..") or
// holds a control character (a NUL would cut the name short).
std::string safeRelativePath(std::string_view path);
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string pathToUtf8(const std::filesystem::path& path);
// text without a leading UTF-8 byte-order mark.
std::string withoutByteOrderMark(std::string text);

}  // namespace zohost
