#include "SiteIoFloor.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::uintmax_t copySiteThroughStaging(const fs::path& site, const fs::path& out) {
    const fs::path staging = out.parent_path() / (out.filename().string() + ".staging");
    fs::remove_all(staging);
    fs::create_directories(staging);
    std::uintmax_t written = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(site)) {
        const fs::path target = staging / fs::relative(entry.path(), site);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.is_regular_file()) {
            const std::string bytes = readAll(entry.path());
            writeAll(target, bytes);
            written += bytes.size();
        }
    }
    fs::remove_all(out);
    fs::rename(staging, out);
    return written;
}
