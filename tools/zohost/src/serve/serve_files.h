// What zohost serve answers for a request path: only regular files inside the
// preview folder it built, each with its content type; HTML pages carry the small
// script that reloads them when the preview is rebuilt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zohost {

// The file that requestPath (already percent-decoded, starting with "/") names
// inside root, or nothing: for a path with "..", ".", a backslash, a control
// character or an empty segment; for one that passes through a symbolic link or
// names anything but a regular file. A path ending in "/" names that folder's
// index.html; a folder is never listed.
std::optional<std::filesystem::path> servedFile(const std::filesystem::path& root, const std::string& requestPath);

// The content type of a served file by its extension (application/octet-stream
// for one the server does not know).
std::string contentTypeOf(const std::filesystem::path& file);

// The path the pages' script listens on for reload events.
inline constexpr const char* kReloadEventsPath = "/__zohost/events";

// html with the reload script before its closing body tag (at its end when it has
// none). build: the number of the build the page comes from; the script reloads
// the page at once if the server has made a newer one since.
std::string withReloadScript(const std::string& html, unsigned long build);

}  // namespace zohost
