// Relative paths of a site folder and reading its files.
#include "site/site_paths.h"


namespace zohost {

std::string safeRelativePath(std::string_view path) {
    std::string out(path);
    // Done first, so that the checks below see "..\x" as "../x".
    for (char& c : out)
        if (c == '\\') c = '/';
    if (out.empty() || out[0] == '/' || out.find(':') != std::string::npos) return {};
    for (char c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
    std::size_t start = 0;
    // The bound includes size(): for "a/" the second round starts at 2, finds an empty piece and
    // refuses the path.
    while (start <= out.size()) {
        const std::size_t end = std::min(out.find('/', start), out.size());
        const std::string_view piece = std::string_view(out).substr(start, end - start);
        if (piece.empty() || piece == "." || piece == "..") return {};
        start = end + 1;
    }
    return out;
}

std::filesystem::path pathFromUtf8(const std::string& utf8) {
    // Text of char8_t is taken as UTF-8, whereas plain char text would be read in the platform's
    // own narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string withoutByteOrderMark(std::string text) {
    // Searching back from position 0 can match only at the start.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

}  // namespace zohost
