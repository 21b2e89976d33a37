// PreviewBuild: one build of the preview that zohost serve shows. Each build runs
// "zohost preview" in a process of its own, so that no state of the plug-in or of
// the engineer (post types, taxonomies) outlives the build that read it, and a
// site that crashes the plug-in cannot take the server down.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace zohost {

struct BuildResult {
    int status = -1;     // the preview command's exit status (-1: it did not run)
    bool written = false;  // the preview folder holds this build (status 0 or 3)
    int pages = 0;         // the pages the preview wrote
    // When the site does not read: the file (relative to the site folder when it is
    // inside it), its line (0 when unknown) and the message; text is all the
    // command said on its error stream.
    std::string file, message, text;
    int line = 0;
    std::chrono::milliseconds took{0};
};

class PreviewBuild {
public:
    // program: the zohost program itself; work: a folder of the server's own that
    // receives the preview (work/preview) and the build's output.
    PreviewBuild(std::filesystem::path program, std::string modulePath, std::filesystem::path site,
                 std::filesystem::path work);

    BuildResult run() const;
    std::filesystem::path previewFolder() const { return m_work / "preview"; }

private:
    std::filesystem::path m_program;
    std::string m_module;
    std::filesystem::path m_site;
    std::filesystem::path m_work;
};

// The page that stands in for every page while the site does not read.
std::string buildErrorPage(const BuildResult& result);

}  // namespace zohost
