// The usage texts, one block per command.
#include "commands/usage.h"

#include "serve/serve_command.h"

namespace zohost {

namespace {

// A command's name as typed and its block of help text. Both are plain pointers, so what they
// point to must outlive the table; string literals do.
struct CommandUsage {
    const char* command;
    const char* text;
};

// The order here is the order in which programUsage prints the commands. The blocks are joined
// with nothing between them, so each text has to end with its own newline, the one from
// serveUsage() included. A new command needs an entry here to appear in the full text and to be
// found by commandUsage.
const CommandUsage kCommands[] = {
    {"preview",
     "  preview [SITE] [--out DIR]     editor views of every page and an index (default DIR: zohost-preview)\n"},
    {"theme",
     "  theme [SITE] --out DIR         a WordPress theme folder\n"
     "  theme [SITE] --zip FILE        a zip WordPress installs (with --out too; not in the 32-bit build)\n"},
    {"parts", "  parts [SITE] [PAGE] [--json]   the parts of a page (default: every page) and their style targets\n"},
    {"templates", "  templates                      the part templates the plug-in registered\n"},
    {"properties",
     "  properties [SITE] PAGE PART [--do ACTION]...\n"
     "                                 the property dialog of a part (its id, as parts lists it, or its\n"
     "                                 place on the page); closing it writes the page back.\n"
     "                                 ACTION: type:ID:TEXT, pick:ID:INDEX, click:ID, select:ID:ROW,\n"
     "                                 menu:COMMAND\n"},
    {"manage",
     "  manage post-types [SITE] [--do ACTION]...\n"
     "  manage taxonomies POSTTYPE [SITE] [--do ACTION]...\n"
     "                                 the plug-in's post type or taxonomy manager; closing it writes\n"
     "                                 the changes into site.json. ACTION: type:ID:TEXT, click:ID,\n"
     "                                 radio:ID, pick:ID:INDEX, select:ID:ROW, dblclick:ID:ROW,\n"
     "                                 box:ANSWER (ok, cancel, yes, no: the next message box),\n"
     "                                 shot:FILE (a picture), dialog:TEMPLATE ... end (the actions\n"
     "                                 in the next dialog that opens, an editor)\n"},
    {"serve", serveUsage()},
    {"help", "  help [COMMAND]                 this text, or one command's\n"},
};

// Closes the full text and each single command's text alike, so it must read well after any one
// block.
const char* const kShared =
    "SITE is a site folder (docs/site-format.md); without it the bundled sample\n"
    "examples/wp-site is used. ID, TEMPLATE and COMMAND are numbers or the names of the\n"
    "plug-in's resource header (IDC_..., IDD_..., ID_...). --module PATH loads another\n"
    "plug-in module. --help after a command shows that command's usage.\n";

}  // namespace

std::string programUsage() {
    std::string text = "usage: zohost COMMAND [SITE] [options]\n";
    for (const CommandUsage& c : kCommands) text += c.text;
    return text + kShared;
}

// The name must match exactly, case included: "theme" gives the heading, both theme lines and the
// shared notes, while "Theme" gives the empty string.
std::string commandUsage(const std::string& command) {
    for (const CommandUsage& c : kCommands)
        if (command == c.command) return std::string("usage:\n") + c.text + kShared;
    return {};
}

// Compares the whole argument, so "--helpful" is no help option.
bool isHelpOption(const std::string& argument) { return argument == "--help" || argument == "-h"; }

}  // namespace zohost
