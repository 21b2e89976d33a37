// The I/O floors of a zohost command on a site. Nothing is parsed or built.
// - copySiteThroughStaging: read every file of the site folder and write the same
//   bytes into a staging folder beside out, which then replaces out, as the commands
//   publish their output.
// - writeOutputThroughStaging: read every file of the site folder, then write the
//   files a command wrote (read beforehand) through the staging folder: the reading
//   and writing a command cannot avoid when its output holds more files than the
//   site (the preview writes a page per post).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// A folder's files: the path relative to the folder -> the bytes.
using FolderFiles = std::map<std::filesystem::path, std::string>;

// Every file below folder. Throws std::runtime_error when one cannot be read.
FolderFiles readFolderFiles(const std::filesystem::path& folder);

// Return the bytes written. Throw std::runtime_error when a file cannot be read or
// written.
std::uintmax_t copySiteThroughStaging(const std::filesystem::path& site, const std::filesystem::path& out);
std::uintmax_t writeOutputThroughStaging(const std::filesystem::path& site, const FolderFiles& output,
                                         const std::filesystem::path& out);
