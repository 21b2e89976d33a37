// zohost's usage: asked for, it goes to standard output with status 0; after a
// mistake, to the error stream with status 2.
#include <gtest/gtest.h>

#include "zohost_runner.h"

namespace {

// One command line with the status and texts it must give; an empty text is a strict demand that
// the stream stays empty.
struct UsageCase {
    std::vector<std::string> args;
    int status;
    const char* out;  // in standard output ("" : nothing there)
    const char* err;  // in the error stream ("" : nothing there)
};

TEST(ZohostUsage, HelpGoesToStandardOutputAndMistakesToTheErrorStream) {
    // Help is answered even after arguments that name no real site or page, but not for an unknown
    // command: "nope --help" is a mistake with status 2, just like "help nope".
    const UsageCase cases[] = {
        {{"--help"}, 0, "usage: zohost COMMAND", ""},
        {{"-h"}, 0, "manage taxonomies POSTTYPE", ""},
        {{"help"}, 0, "properties [SITE] PAGE PART", ""},
        {{"help", "theme"}, 0, "theme [SITE] --out DIR", ""},
        {{"preview", "--help"}, 0, "preview [SITE] [--out DIR]", ""},
        {{"properties", "site", "page", "--help"}, 0, "menu:COMMAND", ""},
        {{"manage", "taxonomies", "--help"}, 0, "dialog:TEMPLATE", ""},
        {{"help", "nope"}, 2, "", "unknown command nope"},
        {{"nope", "--help"}, 2, "", "unknown command nope"},
        {{}, 2, "", "no command"},
        {{"preview", "--bogus"}, 2, "", "unknown option --bogus"},
        {{"theme"}, 2, "", "theme needs --out DIR"},
    };
    for (const UsageCase& c : cases) {
        // The arguments joined, such as " help nope", tell in a failure message which row it was.
        std::string name;
        for (const std::string& a : c.args) name += " " + a;
        const auto run = zohost_test::runZohost(c.args);
        EXPECT_EQ(run.status, c.status) << name << "\n" << run.out << run.err;
        // Pairs each stream with its expected text, so both go through the same check.
        for (const auto& [stream, text] : {std::pair{&run.out, c.out}, std::pair{&run.err, c.err}}) {
            if (*text) {
                EXPECT_NE(stream->find(text), std::string::npos) << name << ": expected " << text << "\n" << *stream;
            } else {
                EXPECT_EQ(*stream, "") << name;
            }
        }
        if (c.status == 0) {
            // "zohost: " is the prefix of a complaint; the usage text's own "usage: zohost
            // COMMAND" does not contain it.
            EXPECT_EQ(run.out.find("zohost: "), std::string::npos) << name << ": no complaint";
        }
    }
}

}  // namespace
