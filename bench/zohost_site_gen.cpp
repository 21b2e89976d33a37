// zohost_site_gen FOLDER [--pages N] [--posts N] [--wordpress]: writes a generated
// site folder (ZohostSiteGenerator.h) for timing zohost's commands by hand.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "ZohostSiteGenerator.h"

// Reads the folder and options into a shape, checks it, and only then has the site written, so a
// bad command line exits with 2 before writeZohostSite is called.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zohost_site_gen FOLDER [--pages N] [--posts N] [--wordpress]\n");
        return 2;
    }
    ZohostSiteShape shape;
    // An option as the last argument has no value to take and ends as unknown; a repeated one
    // overrides the earlier.
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--wordpress")) shape.wordpress = true;
        else if (!std::strcmp(argv[i], "--pages") && i + 1 < argc) shape.pages = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--posts") && i + 1 < argc) shape.posts = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "zohost_site_gen: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    // atoi gives 0 for text without digits, so "--pages x" stops here.
    if (shape.pages < 2 || shape.posts < 0) {
        std::fprintf(stderr, "zohost_site_gen: at least 2 pages (the first page and the list page)\n");
        return 2;
    }
    try {
        writeZohostSite(argv[1], shape);
    } catch (const std::exception& e) {
        // Status 1 tells a failed write from wrong usage.
        std::fprintf(stderr, "zohost_site_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
