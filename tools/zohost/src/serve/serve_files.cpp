/*
 * Turns a request path into a file under the served root, names its content type and adds the
 * reload script to HTML. The path is walked one segment at a time from the root, and the first
 * segment that is refused, or is not of the expected kind on disk, ends the walk with no file.
 * Nothing is kept between calls except a constant table of types.
 */
#include "serve/serve_files.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "site/site_paths.h"

namespace zohost {

namespace fs = std::filesystem;

namespace {

bool isRefusedSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment == "..") return true;
    return std::any_of(segment.begin(), segment.end(), [](char c) {
        // A plain char may be signed; without the cast the bytes of UTF-8 names, 0x80 and up,
        // could be negative and count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || c == '\\';
    });
}

}  // namespace

std::optional<fs::path> servedFile(const fs::path& root, const std::string& requestPath) {
    if (requestPath.empty() || requestPath[0] != '/') return std::nullopt;
    std::string relative = requestPath.substr(1);
    // "/" becomes "index.html" and "/news/" becomes "news/index.html".
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    fs::path file = root;
    std::error_code ec;
    // For "a/b" start takes the values 0 and 2, then 4, past the size 3, which ends the loop. In
    // "a//b" the middle segment is empty and refused.
    for (std::size_t start = 0; start <= relative.size();) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        const std::string segment = relative.substr(start, end - start);
        if (isRefusedSegment(segment)) return std::nullopt;
        file /= pathFromUtf8(segment);
        // Each step is looked at itself: a link anywhere on the way could lead out.
        const fs::file_status status = fs::symlink_status(file, ec);
        if (ec || fs::is_symlink(status)) return std::nullopt;
        const bool last = end == relative.size();
        // Every segment but the last must be a folder and the last a regular file, so "/news"
        // without its final slash gives nothing when news is a folder.
        if (last ? !fs::is_regular_file(status) : !fs::is_directory(status)) return std::nullopt;
        start = end + 1;
    }
    return file;
}

std::string contentTypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},   {".js", "text/javascript; charset=utf-8"},
        {".json", "application/json"},         {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},                 {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},               {".gif", "image/gif"},
        {".webp", "image/webp"},               {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},              {".woff", "font/woff"},
        {".woff2", "font/woff2"},
    };
    std::string extension = pathToUtf8(file.extension());
    // Lower-casing lets "PHOTO.JPG" match ".jpg".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = types.find(extension);
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string withReloadScript(const std::string& html, unsigned long build) {
    const std::string script =
        "<script>/* zohost serve: reloads the page when the site changes */\n"
        "(function(){var s=new EventSource(\"" + std::string(kReloadEventsPath) + "?build=" + std::to_string(build) +
        "\");s.addEventListener(\"reload\",function(){s.close();location.reload();});})();</script>\n";
    // The last closing body tag, in either case.
    std::string lower = html;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The lower-cased copy changes bytes one for one, so a position found in it holds in html too.
    // Leaving out the ">" also finds a tag written "</body >".
    const std::size_t at = lower.rfind("</body");
    if (at == std::string::npos) return html + script;
    return html.substr(0, at) + script + html.substr(at);
}

}  // namespace zohost
