// The build without libzip (the 32-bit Windows one).
#include <stdexcept>

#include "output/theme_zip.h"

namespace zohost {

namespace {

[[noreturn]] void unavailable() {
    throw std::runtime_error("theme --zip is not available in this build (it needs libzip; the native build has it)");
}

}  // namespace

void checkThemeZipTarget(const std::filesystem::path&) { unavailable(); }
void writeThemeZip(const std::filesystem::path&, const std::string&, const std::filesystem::path&) { unavailable(); }

}  // namespace zohost
