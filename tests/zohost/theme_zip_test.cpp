// zohost theme --zip: one folder inside, named as the theme's text domain, holding
// the theme's files with the header WordPress's upload reads; a file zohost did not
// write is never replaced. Where the build has no zip library, the option says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "zohost_runner.h"

#if defined(ZOHOST_HAS_ZIP)
#include <zip.h>
#endif

namespace fs = std::filesystem;
using zohost_test::runZohost;

namespace {

// Runs zohost on the small-site fixture and judges the zip by reading it back with libzip into a
// map of entry name to bytes. The expected bytes come from the theme folder that the same run
// writes, so zip and folder are checked against each other and no stored copy needs upkeep.
// ZOHOST_HAS_ZIP picks the one test that is compiled: contents and the overwrite rule with it, the
// refusal without it.
const fs::path kSmallSite = fs::path(ZOHOST_FIXTURES) / "small-site";

std::string describe(const zohost_test::Run& run) { return "stdout:\n" + run.out + "\nstderr:\n" + run.err; }

#if defined(ZOHOST_HAS_ZIP)

// The zip's entries and their contents.
std::map<std::string, std::string> entries(const fs::path& file) {
    std::map<std::string, std::string> out;
    int error = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive that fails them does
    // not open. The result is then an empty map, which the caller reports as "not a zip".
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string content(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (entry) {
            zip_fread(entry, content.data(), stat.size);
            zip_fclose(entry);
        }
        // The key is a copy of the name, which libzip owns, so the map stays valid after the
        // archive is discarded.
        out[stat.name] = content;
    }
    zip_discard(archive);
    return out;
}

TEST(ZohostThemeZip, OneFolderWithTheCompleteHeader) {
    const fs::path out = zohost_test::scratchFolder("theme-zip");
    const fs::path zip = out / "theme.zip";
    // Passing --zip and --out together gives the folder that the entries are compared with below.
    const auto run = runZohost({"theme", kSmallSite.string(), "--zip", zip.string(), "--out", (out / "theme").string()});
    ASSERT_EQ(run.status, 0) << describe(run);
    const auto files = entries(zip);
    ASSERT_FALSE(files.empty()) << "not a zip";
    // rfind with position 0 matches only at the start of the name, so a folder of that name deeper
    // in the path does not count.
    for (const auto& [name, content] : files)
        EXPECT_EQ(name.rfind("fixture-theme/", 0), 0u) << name << " is not inside the theme's folder";
    EXPECT_EQ(files.count("fixture-theme/.zohost-output"), 0u) << "zohost's marker stays out";
    for (const char* file : {"style.css", "functions.php", "index.php"}) {
        ASSERT_EQ(files.count(std::string("fixture-theme/") + file), 1u) << file;
        EXPECT_EQ(files.at(std::string("fixture-theme/") + file), zohost_test::readFile(out / "theme" / file))
            << file << " as in the theme folder";
    }
    const std::string& style = files.at("fixture-theme/style.css");
    // Fields ending in a line break are checked with their whole value, the others only for their
    // label.
    for (const char* field : {"Theme Name: Fixture Theme\n", "Version: 0.1\n", "Requires at least: ", "Tested up to: ",
                              "Requires PHP: ", "License: ", "Text Domain: fixture-theme\n"})
        EXPECT_NE(style.find(field), std::string::npos) << field << " in\n" << style;

    // Again over its own zip; never over another file.
    EXPECT_EQ(runZohost({"theme", kSmallSite.string(), "--zip", zip.string()}).status, 0);
    const fs::path foreign = out / "notes.zip";
    zohost_test::writeFile(foreign, "someone's file");
    const auto refused = runZohost({"theme", kSmallSite.string(), "--zip", foreign.string()});
    EXPECT_EQ(refused.status, 1) << describe(refused);
    EXPECT_NE(refused.err.find("was not written by zohost"), std::string::npos) << describe(refused);
    // The refusal must also leave the bytes untouched, which the exit status alone would not show.
    EXPECT_EQ(zohost_test::readFile(foreign), "someone's file");
}

#else

TEST(ZohostThemeZip, SaysItIsNotInThisBuild) {
    const fs::path out = zohost_test::scratchFolder("theme-zip");
    const auto run = runZohost({"theme", kSmallSite.string(), "--zip", (out / "t.zip").string(), "--out",
                                (out / "theme").string()});
    EXPECT_EQ(run.status, 1) << describe(run);
    EXPECT_NE(run.err.find("theme --zip is not available in this build"), std::string::npos) << describe(run);
    // The refusal has to come before the theme folder is written, even though --out was given.
    EXPECT_FALSE(fs::exists(out / "theme")) << "nothing is written";
}

#endif

}  // namespace
