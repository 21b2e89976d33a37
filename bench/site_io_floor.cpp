// site_io_floor SITE OUT [--output-of FOLDER]: the I/O floors of zohost's preview and
// theme (SiteIoFloor.h), as a program to time beside zohost. Without --output-of, the
// site floor; with it, the output floor of the command that wrote FOLDER (its files
// are read before the timed part starts, as the benchmark does).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "SiteIoFloor.h"

int main(int argc, char** argv) {
    const bool output = argc == 5 && std::strcmp(argv[3], "--output-of") == 0;
    if (argc != 3 && !output) {
        std::fprintf(stderr, "usage: site_io_floor SITE OUT [--output-of FOLDER]\n");
        return 2;
    }
    try {
        if (!output) {
            copySiteThroughStaging(argv[1], argv[2]);
            return 0;
        }
        const FolderFiles files = readFolderFiles(argv[4]);
        const auto start = std::chrono::steady_clock::now();
        writeOutputThroughStaging(argv[1], files, argv[2]);
        std::printf("%.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "site_io_floor: %s\n", e.what());
        return 1;
    }
    return 0;
}
