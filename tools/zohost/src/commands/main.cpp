// zohost: the reference host. Loads the plug-in, reads a site folder and runs one
// command on it: preview, theme, parts, or templates (what the plug-in registered).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/commands.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "session/host_session.h"
#include "session/plugin_module.h"
#include "serve/serve_command.h"
#include "site/site_paths.h"
#include "site/site_reader.h"
#include "commands/usage.h"
#include "output/staged_folder.h"

namespace {

// A mistake on the command line: the reason and the usage, on the error stream.
int usage(const std::string& why, const std::string& command = "") {
    // An unknown command has an empty usage text, and then the whole program's usage is printed in
    // its place. The status 2 is returned so that callers can end with "return usage(...)".
    const std::string text = command.empty() ? zohost::programUsage() : zohost::commandUsage(command);
    std::fprintf(stderr, "zohost: %s\n%s", why.c_str(), (text.empty() ? zohost::programUsage() : text).c_str());
    return 2;
}

// Asked for: on standard output, and no failure.
int help(const std::string& command) {
    const std::string text = command.empty() ? zohost::programUsage() : zohost::commandUsage(command);
    // The empty text is how an unknown command shows; it turns the request into a mistake, on the
    // error stream and with status 2.
    if (text.empty()) return usage("unknown command " + command);
    std::fputs(text.c_str(), stdout);
    return 0;
}

// The build's examples folder is preferred; where it does not exist, the examples folder beside
// the program is taken, without a check that it is there.
std::string defaultSite() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path bundled = zohost::pathFromUtf8(ZOHOST_EXAMPLES_DIR) / "wp-site";
    // With the error code, a folder that cannot be looked at counts as missing and does not throw.
    if (fs::is_directory(bundled, ec)) return zohost::pathToUtf8(bundled);
    return zohost::pathToUtf8(zohost::pathFromUtf8(zohost::PluginModule::programFolder()) / "examples" / "wp-site");
}

// Needs a started session, since it asks the engineer for what the plug-in registered. It looks
// for four names, prints each one even when it is missing, and answers 1 if one was.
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

// Reads the options first, then hands serve and manage on, and for the other commands checks the
// arguments, starts the session, reads the site and runs the command. Mistakes on the command line
// end with 2 before the plug-in is loaded, failures after that with 1.
int main(int argc, char** argv) {
    const std::vector<std::string> args = zohost::commandArguments(argc, argv);
    if (args.empty()) return usage("no command");
    if (zohost::isHelpOption(args[0])) return help("");
    // "help" alone gives the program's usage, "help theme" that of theme, and a third word is a
    // mistake.
    if (args[0] == "help") return args.size() > 2 ? usage("help takes one COMMAND", "help") : help(args.size() == 2 ? args[1] : "");
    const std::string command = args[0];
    // Only noted here and reported after the options, so that "nope --bogus" complains of the
    // option first.
    const bool known = !zohost::commandUsage(command).empty();
    std::string modulePath = zohost::PluginModule::defaultPath();
    zohost::CommandOptions options;
    std::vector<std::string> positional;
    // An option with a value moves i past it, so the value is never read as an option, even if it
    // starts with "--". A repeated --out replaces the earlier one, while each --do is added to the
    // list.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out" || a == "--module") {
            if (i + 1 >= args.size()) return usage(a + " needs a value", command);
            (a == "--out" ? options.out : modulePath) = args[++i];
        } else if (a == "--zip") {
            if (i + 1 >= args.size()) return usage(a + " needs a value", command);
            options.zip = args[++i];
        } else if (a == "--port") {
            // The test for a next argument must come first, as args[i + 1] is read only when it
            // holds. parsePort stores the number in options.port.
            if (i + 1 >= args.size() || !zohost::parsePort(args[i + 1], options.port)) return usage("--port needs 0 to 65535", command);
            ++i;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--do") {
            if (i + 1 >= args.size()) return usage(a + " needs a value", command);
            options.actions.push_back(args[++i]);
        } else if (zohost::isHelpOption(a)) {
            // Ends the reading at once, so mistakes after --help are not reported; those before it
            // already were.
            return known ? help(command) : usage("unknown command " + command);
        } else if (a.rfind("--", 0) == 0) {
            // Just two dashes make an option here; a word such as -x goes on as a positional
            // argument.
            return usage("unknown option " + a, command);
        } else {
            positional.push_back(a);
        }
    }
    if (command == "serve") return zohost::runServe(positional, modulePath, options, defaultSite(), std::cout, std::cerr);
    // Leaves before the session is started below, because manage starts the host itself. The
    // checks of the argument count below do not cover serve and manage.
    if (command == "manage") return zohost::runManage(positional, modulePath, options, defaultSite(), std::cout, std::cerr);
    // The most that each command takes: SITE PAGE PART for properties, SITE PAGE for parts,
    // nothing for templates and SITE for the others.
    const std::size_t maxPositional =
        command == "properties" ? 3 : command == "parts" ? 2 : command == "templates" ? 0 : 1;
    if (!known) return usage("unknown command " + command);
    if (command == "properties" && positional.size() < 2) return usage("properties needs PAGE and PART", command);
    if (positional.size() > maxPositional) return usage("too many arguments for " + command, command);
    if (command == "theme" && options.out.empty() && options.zip.empty())
        return usage("theme needs --out DIR or --zip FILE", command);

    std::string error;
    // Comes before readSite, which needs the plug-in loaded, and session stays in scope until main
    // returns, so it outlives the site.
    auto session = zohost::HostSession::start(modulePath, error);
    if (!session) {
        std::fprintf(stderr, "zohost: %s\n", error.c_str());
        return 1;
    }
    if (command == "templates") return listTemplates(modulePath);

    // "parts PAGE" alone: a PAGE that is no folder names a page of the bundled site.
    std::error_code ec;
    // Puts the bundled site in front, so that from here on the order is SITE, PAGE, PART: "parts
    // home" with no folder home becomes the bundled site and home.
    if (command == "parts" && positional.size() == 1 &&
        !std::filesystem::is_directory(zohost::pathFromUtf8(positional[0]), ec))
        positional.insert(positional.begin(), defaultSite());
    // "properties PAGE PART": the bundled site.
    if (command == "properties" && positional.size() == 2) positional.insert(positional.begin(), defaultSite());
    const std::string sitePath = positional.empty() ? defaultSite() : positional[0];
    if (command == "properties") options.part = positional[2];
    // Only parts and properties can have a second argument here, after the check against
    // maxPositional.
    if (positional.size() > 1) options.page = positional[1];
    int status = 1;
    try {
        auto site = zohost::readSite(zohost::pathFromUtf8(sitePath));
        if (command == "preview") status = zohost::runPreview(*site, options, std::cout, std::cerr);
        else if (command == "theme") status = zohost::runTheme(*site, options, std::cout, std::cerr);
        else if (command == "properties") status = zohost::runProperties(*site, options, std::cout, std::cerr);
        else status = zohost::runParts(*site, options, std::cout, std::cerr);
        // Only a full success hands the site over; after status 1 or 3 it is destroyed at the end
        // of this block.
        if (status == 0) zohost::leaveSiteToProcessExit(std::move(site));
    } catch (const std::exception& e) {  // a SiteError names the file and line
        std::fprintf(stderr, "zohost: %s\n", e.what());
        status = 1;
    }
    // The output folder a command replaced is removed on a thread of its own while the
    // command ends; the process waits for it.
    zohost::waitForReplacedTrees();
    // Reached after an exception too, so the wait above is not skipped when a command fails.
    return status;
}
