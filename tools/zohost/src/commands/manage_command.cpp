// zohost manage: the plug-in's post-type manager, or the taxonomy manager of one post
// type, run modally through the function table's entries as the host's menu runs
// them. When the manager closes, what the user changed (user post types, taxonomies
// and their categories) is written back into the site's manifest.
//
// Used by hand in the Windows build (a real window; under Wine on Linux). With --do
// actions the dialogs are driven as a user would drive them, in either build.
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands/commands.h"
#include "host/ZoEngineer.h"
#include "session/host_session.h"
#include "commands/manage_script.h"
#include "platform/testing.h"
#include "site/site_files.h"
#include "site/site_paths.h"
#include "site/site_reader.h"
#include "output/site_writer.h"

namespace zohost {

namespace {

struct ManageRequest {
    bool taxonomies = false;
    std::string postType;  // taxonomies: the post type whose taxonomies are managed
    std::string site;
};

// "post-types [SITE]" or "taxonomies POSTTYPE [SITE]"; false with a message in error.
bool parseRequest(const std::vector<std::string>& positional, const std::string& bundledSite, ManageRequest& request,
                  std::string& error) {
    if (positional.empty() || (positional[0] != "post-types" && positional[0] != "taxonomies")) {
        error = "manage needs post-types or taxonomies POSTTYPE";
        return false;
    }
    request.taxonomies = positional[0] == "taxonomies";
    const std::size_t leading = request.taxonomies ? 2 : 1;
    if (positional.size() < leading) {
        error = "manage taxonomies needs POSTTYPE";
        return false;
    }
    if (positional.size() > leading + 1) {
        error = "too many arguments for manage";
        return false;
    }
    if (request.taxonomies) request.postType = positional[1];
    request.site = positional.size() > leading ? positional[leading] : bundledSite;
    return true;
}

// The manifest exactly as it is on disk (a byte-order mark included).
std::string manifestBytes(const std::filesystem::path& folder) {
    return readSiteFile(folder, kManifestName);
}

// Runs the manager; false when the plug-in wrote no entry for it.
bool openManager(const HostSession& session, CZoPostType* postType, bool taxonomies) {
    if (taxonomies) return session.module().openTaxonomyManager(session.table(), postType, nullptr);
    return session.module().openPostTypeManager(session.table(), nullptr);
}

int writeBack(const HostSite& site, const std::string& before, std::ostream& out, std::ostream& err) {
    const CZoEngineer& engineer = *CZoEngineer::getInstance();
    const std::vector<std::string> stale = staleReferences(site, engineer);
    if (!stale.empty()) {
        for (const std::string& problem : stale) err << "zohost: " << problem << "\n";
        err << "zohost: " << kManifestName << " is left as it was: the site could not be read with these changes\n";
        return 1;
    }
    const std::string after = rewriteManifest(before, engineer);
    if (after == before) {
        out << kManifestName << ": nothing changed\n";
        return 0;
    }
    std::string error;
    if (!replaceManifest(site.folder, after, error)) {
        err << "zohost: " << error << "\n";
        return 1;
    }
    out << "wrote " << pathToUtf8(site.folder / kManifestName) << "\n";
    return 0;
}

}  // namespace

int runManage(const std::vector<std::string>& positional, const std::string& modulePath, const CommandOptions& options,
              const std::string& bundledSite, std::ostream& out, std::ostream& err) {
    ManageRequest request;
    std::string error;
    if (!parseRequest(positional, bundledSite, request, error)) {
        err << "zohost: " << error << " (zohost --help)\n";
        return 2;
    }
    std::vector<DialogScript> scripts;
    if (!splitScript(options.actions, scripts, error)) {
        err << "zohost: " << error << "\n";
        return 2;
    }
#if !defined(_WIN32)
    if (options.actions.empty()) {
        err << "zohost: manage needs the Windows build to be used by hand (this build has no windows); --do runs actions\n";
        return 1;
    }
#endif
    auto session = HostSession::start(modulePath, error);
    if (!session) {
        err << "zohost: " << error << "\n";
        return 1;
    }
    std::unique_ptr<HostSite> site;
    std::string before;
    try {
        site = readSite(pathFromUtf8(request.site));
        before = manifestBytes(site->folder);
    } catch (const std::exception& e) {  // a SiteError names the file and line
        err << "zohost: " << e.what() << "\n";
        return 1;
    }
    CZoPostType* postType = nullptr;
    if (request.taxonomies) {
        postType = CZoEngineer::getInstance()->getPostType(CString::fromUtf8(request.postType));
        if (!postType) {
            err << "zohost: the site has no post type " << request.postType << "\n";
            return 1;
        }
    }

    bool opened = false;
    if (options.actions.empty()) {
        opened = openManager(*session, postType, request.taxonomies);
    } else {
        // A scripted user; whatever goes other than the script says leaves the site as it was.
        std::vector<std::string> failures;
        {
            zo::testing::Session user([&](const std::string& what) {
                failures.push_back(what);
                err << "zohost: " << what << "\n";
            });
            expectScripts(user, scripts, failures, err);
            opened = openManager(*session, postType, request.taxonomies);
            for (const zo::testing::MessageBoxCall& box : user.messageBoxes())
                out << "message: " << box.text.toUtf8() << "\n";
        }
        if (!failures.empty()) {
            err << "zohost: " << kManifestName << " is left as it was\n";
            return 1;
        }
    }
    if (!opened) {
        err << "zohost: " << modulePath << " wrote no entry for the " << (request.taxonomies ? "taxonomy" : "post type")
            << " manager\n";
        return 1;
    }
    return writeBack(*site, before, out, err);
}

}  // namespace zohost
