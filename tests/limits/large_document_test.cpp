// Deep and large documents: a post list over 100,000 posts, and page and post
// documents nested far deeper than any page file the host reads may be, attached,
// serialized and converted on a 1 MiB stack (the main thread of a Windows process
// gets that much). The tree code of the host framework and of the parts keeps no
// recursion per level of a document, so the depth is bounded by memory alone.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pthread.h>
#endif

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/ErrorInfo.h"
#include "host/KavCommon.h"
#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoSite.h"
#include "host/ZoWordPressConverter.h"
#include "parts/postlist/ZoPartPostList.h"
#include "parts/widgetarea/ZoPartWpWidgetArea.h"
#include "plugin/src/function_table.h"

namespace {

constexpr std::size_t kStackBytes = 1024 * 1024;
constexpr int kPostCount = 100000;
constexpr int kDepth = 100000;

// Runs body on a 1 MiB stack; a stack overflow ends the program. The Windows build
// links this program with a 1 MiB main-thread stack, as the host's process has.
void onSmallStack(const std::function<void()>& body) {
#ifdef _WIN32
    body();
#else
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, kStackBytes), 0);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
#endif
}

// A chain of depth nested divs under parent; answers the innermost.
dom::Element* nest(dom::Element* parent, int depth) {
    for (int i = 0; i < depth; ++i) parent = CZoDomUtil::addElement(parent, u"div");
    return parent;
}

int countElements(const dom::Element* parent, const CString& tag) {
    int count = 0;
    for (const dom::Element* e = CZoDomUtil::getFirstChild(parent); e; e = CZoDomUtil::getNextSibling(e))
        if (CZoDomUtil::getName(e) == tag) ++count;
    return count;
}

class LargeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        CZoEngineer::destroyInstance();
        engineer = CZoEngineer::createInstance();
        zowp::registerPartTemplates();
        engineer->addUserPostType(u"news", u"ニュース", u"area");
        engineer->addUserTaxonomy(u"news", u"area", u"地域", CategoryMap(), true);
        CKavCommon::setProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, u"C:\\zo\\");
        CZoWordPressConverter::setThemeFolder(CString::fromUtf8(ZOWP_THEME_DIR));
        body = CZoDomUtil::addElement(&document, u"body");
    }
    void TearDown() override {
        if (part) {
            part->detach();
            part->release();
        }
        CZoEngineer::destroyInstance();
    }

    void addListPage() {
        auto page = std::make_unique<CZoPage>();
        page->setHtmlFileName(u"news.html");
        site.postList(u"news").addPage(site.addPage(std::move(page)));
    }

    // A post whose content is a chain of contentDepth elements around its text.
    void addPost(int i, int contentDepth) {
        auto post = std::make_unique<CZoPost>();
        const std::string n = std::to_string(i);
        post->setTitle(CString::fromUtf8("post " + std::to_string((i * 7919LL) % kPostCount)));
        post->setHtmlFileName(CString::fromUtf8("news/" + n + ".html"));
        post->setDate(1584273600LL + 60LL * ((i * 104729LL) % kPostCount));
        post->setPostType(u"news");
        post->setTaxonomyValues(u"area", i % 2 ? u"east" : u"east,west");
        auto postDoc = std::make_unique<dom::Document>();
        dom::Element* content = CZoDomUtil::addElement(postDoc.get(), u"div");
        CZoDomUtil::addText(nest(content, contentDepth), CString::fromUtf8("body " + n));
        post->setContentElement(content);
        post->setDocument(std::move(postDoc));
        site.postList(u"news").addPage(site.addPage(std::move(post)));
    }

    bool attachList(dom::Element* parent, const char16_t* viewType, const char16_t* orderby) {
        partElement = CZoDomUtil::addElement(parent, u"div");
        dom::Element* settings = CZoDomUtil::addElement(partElement, u"post-list");
        settings->setAttribute(u"post-type", u"news");
        settings->setAttribute(u"view-type", viewType);
        settings->setAttribute(u"title", u"ニュース");
        settings->setAttribute(u"orderby", orderby);
        settings->setAttribute(u"order", u"ASC");
        settings->setAttribute(u"category-name", u"west");
        part = static_cast<CZoPartPostList*>(engineer->getPartTemplate(u"wp-post-list")->createPart(nullptr));
        return part->attach(partElement, &document, &site, &errors);
    }

    CString convert(CZoPart* converted, bool hostForm) {
        CString out;
        std::map<CString, CString> values;
        converted->wpConvert(out, hostForm, u"theme", values);
        return out;
    }

    CZoEngineer* engineer = nullptr;
    CZoSite site;
    dom::Document document;
    dom::Element* body = nullptr;
    dom::Element* partElement = nullptr;
    CErrorInfo errors;
    CZoPartPostList* part = nullptr;
};

TEST_F(LargeDocumentTest, PostListOverAHundredThousandPosts) {
    addListPage();
    for (int i = 0; i < kPostCount; ++i) addPost(i, 1);
    struct Case {
        const char16_t* viewType;
        const char16_t* orderby;
        const char16_t* container;  // the element the entries are in, under the view
        const char16_t* entry;
    };
    const Case cases[] = {{u"title", u"title", u"ul", u"li"}, {u"full", u"date", nullptr, u"article"}};
    for (const Case& c : cases) {
        onSmallStack([&] {
            ASSERT_TRUE(attachList(body, c.viewType, c.orderby));
            const dom::Element* view = part->getViewElement();
            const dom::Element* entries = c.container ? CZoDomUtil::getFirstChild(view, c.container) : view;
            EXPECT_EQ(countElements(entries, c.entry), kPostCount / 2) << "view type " << CString(c.viewType).toUtf8();
            EXPECT_GT(dom::serialize(view).GetLength(), kPostCount / 2 * 20);
            EXPECT_GT(convert(part, true).GetLength(), kPostCount / 2 * 20);
            EXPECT_NE(convert(part, false).Find(u"'news'"), -1);
            part->detach();
            part->release();
            part = nullptr;
            body->removeChild(partElement);
        });
    }
}

TEST_F(LargeDocumentTest, DeepPageAndPostDocuments) {
    addListPage();
    for (int i = 0; i < 3; ++i) addPost(i, kDepth);
    onSmallStack([&] {
        dom::Element* deepest = nest(body, kDepth);
        ASSERT_TRUE(attachList(deepest, u"full", u"date"));
        ASSERT_EQ(part->getChildParts().size(), 2u);  // the posts in "west" alone (0 and 2)
        EXPECT_GT(dom::serialize(&document).GetLength(), kDepth * 11);  // the page's own chain
        const CString view = dom::serialize(part->getViewElement());
        EXPECT_GT(view.GetLength(), 2 * kDepth * 11);  // the copies of the two posts' chains
        EXPECT_NE(view.Find(u"body 2"), -1);
        const CString content = convert(part->getChildParts()[0], false);
        EXPECT_NE(content.Find(u"body 0"), -1);
        EXPECT_GT(convert(part, true).GetLength(), 2 * kDepth * 11);
        EXPECT_NE(convert(part, false).Find(u"'news'"), -1);

        // A widget area whose name element lies at the bottom of its own chain.
        dom::Element* area = CZoDomUtil::addElement(deepest, u"div");
        CZoDomUtil::addText(nest(CZoDomUtil::addElement(area, u"name"), kDepth), u"サイド");
        auto* widgetArea = static_cast<CZoPartWpWidgetArea*>(engineer->getPartTemplate(u"wp-widget-area")->createPart(nullptr));
        ASSERT_TRUE(widgetArea->attach(area, &document, &site, &errors));
        EXPECT_NE(convert(widgetArea, false).Find(u"'サイド'"), -1);
        widgetArea->detach();
        widgetArea->release();
        part->detach();
        part->release();
        part = nullptr;
    });
}

}  // namespace
