// Fuzz target: a post list attached to a page document grown from the input (any
// element names, attributes, values and nesting, in the list placement or in an
// element named "content"), on a site with or without the WordPress flag that holds
// a few posts with taxonomies; then updated, notified, serialized, stored and detached.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "FuzzDocument.h"
#include "FuzzInput.h"
#include "host/ErrorInfo.h"
#include "host/KavCommon.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoSite.h"
#include "host/ZoStyleHelper.h"
#include "host/ZoUpdateState.h"
#include "host/ZoWordPressConverter.h"
#include "parts/postlist/ZoPartPostList.h"
#include "plugin/src/function_table.h"

namespace {

// Built once on the first input and shared by all later ones, so the registered types and
// templates stay the same from input to input. createInstance has to come before
// registerPartTemplates, which fetches the instance itself and returns without registering when
// there is none; the getPartTemplate call in the target relies on that registration.
CZoEngineer* engineer() {
    static CZoEngineer* instance = [] {
        CZoEngineer* e = CZoEngineer::createInstance();
        zowp::registerPartTemplates();
        e->addUserPostType(u"news", u"ニュース", u"area");
        e->addUserTaxonomy(u"news", u"area", u"地域", CategoryMap(), true);
        e->addUserTaxonomy(u"news", u"topic", u"話題", CategoryMap(), false);
        CKavCommon::setProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, u"C:\\zo\\");
        CZoWordPressConverter::setThemeFolder(CString::fromUtf8(ZOWP_THEME_DIR));
        return e;
    }();
    return instance;
}

CString postType(FuzzInput& in) { return in.word({u"post", u"news", u"page"}, 12); }

// Fills the site with up to eight entries, about a quarter of them list pages or archives and the
// rest posts. The last entry that draws the current-page choice wins, and the site may end up with
// none chosen.
void addPosts(FuzzInput& in, CZoSite& site) {
    for (int n = in.number<int>(0, 8); n > 0; --n) {
        const CString type = postType(in);
        if (in.number<int>(0, 3) == 0) {  // a list page or archive
            std::unique_ptr<CZoPage> page = in.flag() ? std::make_unique<CZoArchive>() : std::make_unique<CZoPage>();
            page->setHtmlFileName(in.text(16));
            page->setHidden(in.flag());
            page->setPostType(type);
            // The move leaves page empty, so the pointer that addPage returns is the one to use
            // for the post list and the current page.
            CZoPage* added = site.addPage(std::move(page));
            site.postList(type).addPage(added);
            if (in.flag()) site.setCurrentPage(added);
            continue;
        }
        auto post = std::make_unique<CZoPost>();
        post->setTitle(in.text(24));
        post->setHtmlFileName(in.text(16));
        // Half of the dates span the whole signed 64-bit range, negatives included; the others
        // stay within 0 to 2000000000.
        post->setDate(in.flag() ? in.number<std::int64_t>() : in.number<std::int64_t>(0, 2000000000));
        post->setPostType(type);
        post->setHidden(in.flag());
        if (in.flag()) post->setThumbnail(in.text(16));
        for (int t = in.number<int>(0, 3); t > 0; --t)
            post->setTaxonomyValues(in.word({u"area", u"topic", u"category", u"post_tag"}, 8),
                                    in.word({u"a", u"b", u"a,b", u" a , b ", u""}, 16));
        if (in.flag()) {
            auto document = std::make_unique<dom::Document>();
            dom::Element* content = document->createElement(u"div");
            document->appendChild(content);
            // The budget is passed by reference and shared by the whole recursion: at most 12
            // nodes in total, and with depth 3 at most four levels below content.
            int nodes = 12;
            fuzzdoc::grow(in, *document, content, 3, nodes);
            post->setContentElement(content);
            // Moving the unique_ptr hands over the document without relocating it, so the content
            // pointer set just before stays valid.
            post->setDocument(std::move(document));
        }
        CZoPage* added = site.addPage(std::move(post));
        site.postList(type).addPage(added);
        if (in.number<int>(0, 3) == 0) site.setCurrentPage(added);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only the engineer outlives an input; site, document and part are made anew. Exhausted input
    // yields the lower bound of each range and false for flags, so an empty input gives no posts,
    // an element named "post-list" directly under body, and no settings element.
    CZoEngineer* e = engineer();
    FuzzInput in(data, size);

    CZoSite site;
    site.setWordPress(in.flag());
    site.setClassQuery(in.flag());
    addPosts(in, site);

    dom::Document document;
    dom::Element* body = document.createElement(u"body");
    document.appendChild(body);
    dom::Element* element = document.createElement(in.flag() ? CString(u"content") : fuzzdoc::elementName(in));
    dom::Element* container = body;
    if (in.number<int>(0, 15) == 0)  // now and then deep in the page
        for (int depth = in.number<int>(0, 3000); depth > 0; --depth) container = CZoDomUtil::addElement(container, u"div");
    container->appendChild(element);
    if (in.flag()) CZoDomUtil::addText(CZoDomUtil::addElement(element, u"style"), in.text(16));
    if (in.number<int>(0, 7) != 0) {  // mostly a settings element the reader can use
        dom::Element* settings = CZoDomUtil::addElement(element, u"post-list");
        if (in.number<int>(0, 7) != 0) settings->setAttribute(u"post-type", postType(in));
        // The drawn names include post-type, so this loop can also touch the attribute set above.
        for (int a = in.number<int>(0, 10); a > 0; --a) settings->setAttribute(fuzzdoc::attributeName(in), fuzzdoc::attributeValue(in));
    }
    int nodes = 48;
    fuzzdoc::grow(in, document, element, 6, nodes);

    CErrorInfo errors;
    errors.setFlag(in.flag());
    auto* part = static_cast<CZoPartPostList*>(e->getPartTemplate(u"wp-post-list")->createPart(nullptr));
    const bool attached = part->attach(element, &document, &site, &errors);
    (void)dom::serialize(&document);
    if (attached) {
        CZoUpdateState state;
        // The same state goes to the site's listeners first and then to update, with the settings
        // element marked in it.
        state.markElement(CZoDomUtil::getFirstChild(element, u"post-list"));
        site.notifySiteListeners(CZoSite::CHANGE_PAGE_CONTENT, &state, site.getCurrentPage());
        part->update(&state);
        CZoStyleHelperArray helpers;
        part->getStyleHelpers(helpers);
        if (in.flag()) part->storeSettings();
        (void)dom::serialize(&document);
        CString code;
        std::map<CString, CString> values;
        part->wpConvert(code, in.flag(), u"theme", values);
    }
    // Runs whether or not attach succeeded, and while the site and document the part was given are
    // still alive.
    part->detach();
    part->release();
    return 0;
}
