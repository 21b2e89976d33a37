// The I/O floor of a zohost command on a site: read every file of the site folder
// and write the same bytes into a staging folder beside out, which then replaces
// out, as the commands publish their output. Nothing is parsed or built.
#pragma once

#include <cstdint>
#include <filesystem>

// Returns the bytes written. Throws std::runtime_error when a file cannot be read or
// written.
std::uintmax_t copySiteThroughStaging(const std::filesystem::path& site, const std::filesystem::path& out);
