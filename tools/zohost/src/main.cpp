// zohost: the reference host. Loads the plug-in, reads a site folder and runs one
// command on it: preview, theme, parts, or templates (what the plug-in registered).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "host_session.h"
#include "plugin_module.h"
#include "serve_command.h"
#include "site_paths.h"
#include "site_reader.h"

namespace {

// Printed by usage() ahead of serveUsage() and kUsageNotes with no separator, so the last line has
// to keep its newline.
const char* const kUsage =
    "usage: zohost COMMAND [SITE] [options]\n"
    "  preview [SITE] [--out DIR]     editor views of every page and an index (default DIR: zohost-preview)\n"
    "  theme [SITE] --out DIR         a WordPress theme folder\n"
    "  theme [SITE] --zip FILE        a zip WordPress installs (with --out too; not in the 32-bit build)\n"
    "  parts [SITE] [PAGE] [--json]   the parts of a page (default: every page) and their style targets\n"
    "  templates                      the part templates the plug-in registered\n"
    "  properties [SITE] PAGE PART [--do ACTION]...\n"
    "                                 the property dialog of a part (its id or place on the page);\n"
    "                                 closing it writes the page back. ACTION: type:ID:TEXT,\n"
    "                                 pick:ID:INDEX, click:ID, select:ID:ROW, menu:COMMAND\n"
    "  manage post-types [SITE] [--do ACTION]...\n"
    "  manage taxonomies POSTTYPE [SITE] [--do ACTION]...\n"
    "                                 the plug-in's post type or taxonomy manager; closing it writes\n"
    "                                 the changes into site.json. ACTION: type:ID:TEXT, click:ID,\n"
    "                                 radio:ID, pick:ID:INDEX, select:ID:ROW, dblclick:ID:ROW,\n"
    "                                 box:ANSWER (ok, cancel, yes, no: the next message box),\n"
    "                                 shot:FILE (a picture), dialog:TEMPLATE ... end (the actions\n"
    "                                 in the next dialog that opens, an editor)\n";
const char* const kUsageNotes =
    "SITE is a site folder (docs/site-format.md); without it the bundled sample\n"
    "examples/wp-site is used. --module PATH loads another plug-in module.\n";

// Reports a wrong command line on standard error and gives exit code 2, which main returns
// directly; a failed start or an exception gives 1 instead. The reason is passed as an argument of
// the format, never as the format itself, because it can hold user text with a percent sign.
int usage(const std::string& why) {
    std::fprintf(stderr, "zohost: %s\n%s%s%s", why.c_str(), kUsage, zohost::serveUsage(), kUsageNotes);
    return 2;
}

// The site used when the command line names none: the examples folder fixed at build time if it
// exists, otherwise the one beside the program. The second path is returned without a check.
std::string defaultSite() {
    namespace fs = std::filesystem;
    // With an error code, is_directory answers false for a path it cannot examine instead of
    // throwing; this function is also called outside main's try block.
    std::error_code ec;
    const fs::path bundled = zohost::pathFromUtf8(ZOHOST_EXAMPLES_DIR) / "wp-site";
    if (fs::is_directory(bundled, ec)) return zohost::pathToUtf8(bundled);
    return zohost::pathToUtf8(zohost::pathFromUtf8(zohost::PluginModule::programFolder()) / "examples" / "wp-site");
}

// Needs a started session, since it asks the engineer what is registered. The count covers
// everything registered, while the list below checks four fixed names; one missing name makes the
// exit code 1, but the rest are still printed.
int listTemplates(const std::string& modulePath) {
    CZoEngineer* engineer = CZoEngineer::getInstance();
    std::printf("plug-in %s registered %d part templates:\n", modulePath.c_str(), engineer->getPartTemplateCount());
    int status = 0;
    for (const char16_t* name : {u"wp-post-list", u"entry-content", u"wp-widget-area", u"wp-login-button"}) {
        const CZoPartTemplate* t = engineer->getPartTemplate(name);
        std::printf("  %s%s\n", CString(name).toUtf8().c_str(), t ? "" : " (missing)");
        if (!t) status = 1;
    }
    return status;
}

}  // namespace

// Goes from cheap to costly: parse the arguments, reject wrong usage, start the session, then read
// the site. A mistyped command line therefore ends with code 2 before the plug-in is loaded.
// Otherwise the exit code is the command's own, or 1 when the session does not start or an
// exception is caught.
int main(int argc, char** argv) {
    const std::vector<std::string> args = zohost::commandArguments(argc, argv);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") return usage("no command");
    const std::string command = args[0];
    std::string modulePath = zohost::PluginModule::defaultPath();
    zohost::CommandOptions options;
    std::vector<std::string> positional;
    // Options and positional arguments may be mixed in any order. An option that takes a value
    // consumes the next argument through ++i whatever it looks like, so "--out --json" writes to a
    // folder named "--json". A repeated --out, --zip or --module keeps the last value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out" || a == "--module") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            (a == "--out" ? options.out : modulePath) = args[++i];
        } else if (a == "--zip") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            options.zip = args[++i];
        } else if (a == "--port") {
            // The bounds test must come first, as parsePort reads args[i + 1]. The index moves on
            // only after the port was accepted.
            if (i + 1 >= args.size() || !zohost::parsePort(args[i + 1], options.port)) return usage("--port needs 0 to 65535");
            ++i;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--do") {
            if (i + 1 >= args.size()) return usage(a + " needs a value");
            // Actions add up instead of replacing each other, and keep the order in which they
            // were given.
            options.actions.push_back(args[++i]);
        } else if (a.rfind("--", 0) == 0) {
            // Stands after the known options, so it catches just the ones that no branch above
            // took.
            return usage("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    // serve and manage get the raw positional list and the module path, because they leave before
    // the session is started here and before the argument counts below are applied.
    if (command == "serve") return zohost::runServe(positional, modulePath, options, defaultSite(), std::cout, std::cerr);
    if (command == "manage") return zohost::runManage(positional, modulePath, options, defaultSite(), std::cout, std::cerr);
    // The most each command takes: SITE PAGE PART for properties, SITE PAGE for parts, none for
    // templates, SITE for the others. An unknown command also gets 1 here, but is rejected before
    // the number is used.
    const std::size_t maxPositional =
        command == "properties" ? 3 : command == "parts" ? 2 : command == "templates" ? 0 : 1;
    if (command != "preview" && command != "theme" && command != "parts" && command != "templates" &&
        command != "properties")
        return usage("unknown command " + command);
    // Two are enough because SITE may be left out; it is filled in further down.
    if (command == "properties" && positional.size() < 2) return usage("properties needs PAGE and PART");
    if (positional.size() > maxPositional) return usage("too many arguments for " + command);
    // runTheme tests the same condition by throwing, which would end in code 1 after the plug-in
    // and the site were loaded. Here it is a usage error.
    if (command == "theme" && options.out.empty() && options.zip.empty()) return usage("theme needs --out DIR or --zip FILE");

    std::string error;
    // Declared outside the try block so that it outlives the site read inside it: the site is
    // destroyed first, also when a command throws.
    auto session = zohost::HostSession::start(modulePath, error);
    if (!session) {
        std::fprintf(stderr, "zohost: %s\n", error.c_str());
        return 1;
    }
    // Needs the plug-in but no site, so it leaves before a site path is worked out.
    if (command == "templates") return listTemplates(modulePath);

    // "parts PAGE" alone: a PAGE that is no folder names a page of the bundled site.
    std::error_code ec;
    // With a single argument "about" that is no folder, the list becomes the bundled site and
    // "about", so "about" ends up as the page. If a folder of that name exists, it is taken as the
    // site and no page is set.
    if (command == "parts" && positional.size() == 1 &&
        !std::filesystem::is_directory(zohost::pathFromUtf8(positional[0]), ec))
        positional.insert(positional.begin(), defaultSite());
    // "properties PAGE PART": the bundled site.
    if (command == "properties" && positional.size() == 2) positional.insert(positional.begin(), defaultSite());
    const std::string sitePath = positional.empty() ? defaultSite() : positional[0];
    // Index 2 exists here: fewer than two arguments were refused above, and exactly two have just
    // become three.
    if (command == "properties") options.part = positional[2];
    if (positional.size() > 1) options.page = positional[1];
    try {
        auto site = zohost::readSite(zohost::pathFromUtf8(sitePath));
        if (command == "preview") return zohost::runPreview(*site, options, std::cout, std::cerr);
        if (command == "theme") return zohost::runTheme(*site, options, std::cout, std::cerr);
        if (command == "properties") return zohost::runProperties(*site, options, std::cout, std::cerr);
        // The one command left at this point is parts; the others have returned or were refused.
        return zohost::runParts(*site, options, std::cout, std::cerr);
    } catch (const std::exception& e) {  // a SiteError names the file and line
        std::fprintf(stderr, "zohost: %s\n", e.what());
    }
    return 1;
}
