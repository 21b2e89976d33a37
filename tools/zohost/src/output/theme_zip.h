// The theme as one zip file, in the form WordPress's theme upload takes: a single
// folder (the theme's slug) holding the theme's files. Only in builds with libzip
// (the native one); elsewhere both functions throw, saying so.
#pragma once

#include <filesystem>
#include <string>

namespace zohost {

// Throws std::runtime_error when file cannot become the theme's zip: it is a
// folder, or a file zohost did not write (a mistyped --zip never replaces a file).
// Called before anything is written.
void checkThemeZipTarget(const std::filesystem::path& file);
// Writes the files under folder (zohost's output marker left out) into file, inside
// the folder name; the file appears complete or not at all.
void writeThemeZip(const std::filesystem::path& folder, const std::string& name, const std::filesystem::path& file);

}  // namespace zohost
