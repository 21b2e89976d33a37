// The scripted user of `zohost manage --do`: which dialog each action goes to.
#include <gtest/gtest.h>

#include "commands/manage_script.h"

namespace {

using zohost::DialogScript;

// A script as "TEMPLATE: action action | TEMPLATE: ..." in the order the dialogs open.
std::string describe(const std::vector<DialogScript>& scripts) {
    std::string out;
    for (const DialogScript& s : scripts) {
        out += (out.empty() ? "" : " | ") + std::to_string(s.templateId) + ":";
        for (const std::string& a : s.actions) out += " " + a;
    }
    return out;
}

struct SplitCase {
    const char* name;
    std::vector<std::string> actions;
    const char* scripts;  // empty: refused
};

TEST(ManageScript, GivesEachDialogItsActionsInTheOrderTheDialogsOpen) {
    const SplitCase cases[] = {
        {"the manager alone", {"click:1"}, "0: click:1"},
        {"no actions", {}, "0:"},
        {"an editor and back to the manager",
         {"click:10", "dialog:25003", "type:5:a", "click:1", "end", "click:2"},
         "0: click:10 click:2 | 25003: type:5:a click:1"},
        {"two levels and a sibling",
         {"click:10", "dialog:25006", "click:11", "dialog:25009", "click:1", "end", "click:11", "dialog:25009",
          "click:2", "end", "click:1", "end", "shot:a.png"},
         "0: click:10 shot:a.png | 25006: click:11 click:11 click:1 | 25009: click:1 | 25009: click:2"},
        {"an editor not ended by end", {"dialog:25003", "click:1"}, "0: | 25003: click:1"},
        {"end without a dialog", {"click:1", "end"}, ""},
        {"a template by its name in the resource header", {"dialog:IDD_ADD_POSTTYPE", "click:1"}, "0: | 25003: click:1"},
        {"a template that is no number", {"dialog:editor"}, ""},
        {"a name the resource header does not define", {"dialog:IDD_NO_SUCH_DIALOG"}, ""},
        {"a number with more after it", {"dialog:25003x"}, ""},
    };
    for (const SplitCase& c : cases) {
        std::vector<DialogScript> scripts;
        std::string error;
        const bool split = zohost::splitScript(c.actions, scripts, error);
        if (std::string(c.scripts).empty()) {
            EXPECT_FALSE(split) << c.name;
            EXPECT_FALSE(error.empty()) << c.name;
        } else {
            ASSERT_TRUE(split) << c.name << ": " << error;
            EXPECT_EQ(describe(scripts), c.scripts) << c.name;
        }
    }
}

}  // namespace
