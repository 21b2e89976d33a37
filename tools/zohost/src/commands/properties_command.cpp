// zohost properties: one part's property dialog, shown as the editor's property
// panel shows it, on a page attached as the editor attaches it. When the panel's
// window closes, the page document is written back into the site folder with the
// settings the dialog stored.
//
// Interactive in the Windows build. With --do actions the dialog is driven as a
// user would drive it (in either build) and closed after the last action.
#include <stdexcept>
#include <string>

#include "commands/commands.h"
#include "host/ZoPart.h"
#include "session/page_parts.h"
#include "output/page_writer.h"
#include "session/pane_loop.h"
#include "platform/afx.h"
#include "platform/testing.h"
#include "session/property_pane.h"
#include "commands/resource_names.h"
#include "site/site_files.h"
#include "site/site_paths.h"

namespace zohost {

namespace {

// The part named by part id ("zo-part-3") or by its 1-based place on the page.
const PlacedPart* findPart(const AttachedPage& page, const std::string& name) {
    int position = 0;
    for (const PlacedPart& placed : page.parts()) {
        ++position;
        if (placed.part && placed.part->getPartId().toUtf8() == name) return &placed;
        if (std::to_string(position) == name) return &placed;
    }
    return nullptr;
}

// One action "kind:id[:argument]" on the dialog; false when the user could not do it.
bool perform(CWnd& dialog, zo::testing::Session& session, const std::string& action) {
    const std::size_t first = action.find(':');
    const std::string kind = action.substr(0, first);
    const std::size_t second = first == std::string::npos ? std::string::npos : action.find(':', first + 1);
    const std::string idText = first == std::string::npos ? std::string() : action.substr(first + 1, second - first - 1);
    const std::string argument = second == std::string::npos ? std::string() : action.substr(second + 1);
    try {
        if (kind == "menu") {  // the command the next pop-up menu answers
            const UINT command = static_cast<UINT>(resourceId(idText));
            session.expectPopupMenu([command](CMenu&) { return command; });
            return true;
        }
        const int id = resourceId(idText);
        if (kind == "type") return zo::testing::typeText(dialog, id, CString::fromUtf8(argument));
        if (kind == "pick") return zo::testing::pickComboEntry(dialog, id, wholeNumber(argument));
        if (kind == "click") return zo::testing::click(dialog, id);
        if (kind == "select") return zo::testing::selectListRow(dialog, id, wholeNumber(argument));
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

}  // namespace

int runProperties(HostSite& site, const CommandOptions& options, std::ostream& out, std::ostream& err) {
    const SitePage* target = site.findPage(options.page);
    if (!target) throw std::invalid_argument("the site has no page " + options.page);
    if (!target->page->getDocument() || target->file.empty())
        throw std::invalid_argument("page " + target->id + " has no page document");
    // The pages before it are attached and detached first, as the other commands do,
    // so that its parts get the ids that `zohost parts` lists.
    for (const SitePage& page : site.pages) {
        if (&page == target) break;
        if (page.page->getDocument()) AttachedPage earlier(site, page);
    }
    AttachedPage attached(site, *target);
    const PlacedPart* placed = findPart(attached, options.part);
    if (!placed) throw std::invalid_argument("page " + target->id + " has no part " + options.part);
    if (!placed->part || !placed->attached) {
        err << "zohost: part " << options.part << " is shown as an error view; it has no property dialog\n";
        return 1;
    }
    dom::Document* document = target->page->getDocument();
    const int editsBefore = document->getCompletedEdits();

    // Made hidden and shown once it holds the filled dialog at its size: a person
    // never sees an empty panel of the wrong size first.
    PropertyPane pane;
    if (!pane.CreateTopLevel(CString(u"プロパティ - ") + placed->templateName, 320, 480, FALSE)) {
        err << "zohost: the property panel window cannot be made\n";
        return 1;
    }
    AfxSetMainWnd(&pane);
    CZoPartDlg* dialog = placed->part->createPropertyDialog(&pane);
    if (!dialog) {
        AfxSetMainWnd(nullptr);
        pane.DestroyWindow();
        err << "zohost: " << placed->templateName.toUtf8() << " offers no property dialog\n";
        return 1;
    }
    pane.setDialog(dialog);
    dialog->refresh();
    pane.ShowWindow(SW_SHOW);

    // After every change of the part the host brings the panel up to date.
    int editsSeen = editsBefore;
    const HWND dialogWindow = dialog->GetSafeHwnd();  // the dialog deletes itself with its window
    auto refreshAfterEdits = [&] {
        if (document->getCompletedEdits() == editsSeen || CWnd::FromHandlePermanent(dialogWindow) != dialog) return;
        editsSeen = document->getCompletedEdits();
        dialog->refresh();
    };

    int status = 0;
    if (!options.actions.empty()) {
        // A scripted user: message boxes are answered with their default and shown here.
        zo::testing::Session session([&err](const std::string& what) { err << "zohost: " << what << "\n"; });
        for (const std::string& action : options.actions) {
            if (!perform(*dialog, session, action)) {
                err << "zohost: the action " << action << " cannot be done\n";
                status = 1;
                break;
            }
            refreshAfterEdits();
        }
        for (const zo::testing::MessageBoxCall& box : session.messageBoxes())
            out << "message: " << box.text.toUtf8() << "\n";
        pane.DestroyWindow();
    } else {
        PaneLoopHooks hooks;
        hooks.preTranslate = preTranslateForWindows;
        hooks.afterMessage = refreshAfterEdits;
        if (!runUntilClosed(reinterpret_cast<std::uintptr_t>(pane.GetSafeHwnd()), hooks)) {
            err << "zohost: properties needs the Windows build to be used by hand; --do runs actions\n";
            status = 1;
        }
        if (pane.GetSafeHwnd()) pane.DestroyWindow();
    }
    AfxSetMainWnd(nullptr);

    if (status != 0) return status;
    if (document->getCompletedEdits() == editsBefore) {
        out << "page " << target->id << ": nothing changed\n";
        return 0;
    }
    std::string error;
    if (!replaceSiteFile(site.folder, target->file, xhtmlOf(*document).toUtf8(), error)) {
        err << "zohost: " << error << "\n";
        return 1;
    }
    out << "page " << target->id << ": wrote " << target->file << "\n";
    return 0;
}

}  // namespace zohost
