// The files zohost reads from a site folder and writes back into it. A site is
// someone else's folder: a link in it may point anywhere, and a name may stand for a
// pipe or a device. So a file is read only when it is a regular file whose real
// place, every link resolved, lies inside the folder, and a write-back replaces the
// file with a new one (written beside it and renamed over it), never writing into
// whatever a link at its place points to.
#pragma once

#include <filesystem>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zohost {

// folder/relative with the system's separators in relative (folder stays as given).
std::filesystem::path siteFilePath(const std::filesystem::path& folder, const std::string& relative);
// The bytes of the regular file folder/relative (relative: "/" separators, no "..").
// Throws SiteError naming the file when it is missing, not a regular file (a folder,
// a pipe, a device: refused before anything waits on it) or, links resolved, lies
// outside folder.
std::string readSiteFile(const std::filesystem::path& folder, const std::string& relative);
// The same, folder's real place (realSiteFolder) known: a reader of many files asks
// for it once.
std::string readSiteFile(const std::filesystem::path& folder, const std::string& realFolder,
                         const std::string& relative);
// The real place of folder, every link resolved; throws SiteError when it cannot be
// opened as a folder.
std::string realSiteFolder(const std::filesystem::path& folder);
// The bytes of a file read whole into a buffer of its own, one NUL after them.
class SiteText {
public:
    SiteText(std::unique_ptr<char[]> bytes, std::size_t size) : m_bytes(std::move(bytes)), m_size(size) {}
    std::string_view view() const { return {m_bytes.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};
// As readSiteFile, for a file that may be large (the manifest): its buffer is not
// filled before it is read, and a large file is read in parts on threads.
SiteText readLargeSiteFile(const std::filesystem::path& folder, const std::string& relative);
// True when folder/relative names something (a dangling link too).
bool siteFileExists(const std::filesystem::path& folder, const std::string& relative);

// Replaces folder/relative with content: a new file beside it, renamed over it, so
// that the old or the new text is there at every moment. A link at that place is
// itself replaced. Refused when the file's folder lies outside folder, links
// resolved. False with the file and the system's reason in error.
bool replaceSiteFile(const std::filesystem::path& folder, const std::string& relative, const std::string& content,
                     std::string& error);

}  // namespace zohost
