// site_io_floor SITE OUT: the I/O floor of zohost's preview and theme (SiteIoFloor.h),
// as a program to time beside zohost.
#include <cstdio>
#include <exception>

#include "SiteIoFloor.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: site_io_floor SITE OUT\n");
        return 2;
    }
    try {
        copySiteThroughStaging(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "site_io_floor: %s\n", e.what());
        return 1;
    }
    return 0;
}
