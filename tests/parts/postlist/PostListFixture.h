// A small site for the post list tests: the engineer with the library's templates,
// a user post type "news" whose categories live in "area", and a page document
// holding the part's element. Posts get noon UTC dates so that their local date is
// the same day in every time zone the tests run in.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "host/KavCommon.h"
#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoSite.h"
#include "parts/postlist/ZoPartPostList.h"
#include "plugin/src/function_table.h"

using Attributes = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

// 2020-03-15 12:00 UTC, and whole days after it.
inline std::int64_t noonOfDay(int daysAfter15March2020) { return 1584273600LL + 86400LL * daysAfter15March2020; }

inline std::string utf8(const CString& s) { return s.toUtf8(); }

// Whether a part rebuilt its view: a rebuild frees the old view, and the new one may
// be placed where the old one was, so the address tells nothing; a mark on the old
// view does.
inline void markView(dom::Element* view) { view->setAttribute(u"data-test-old-view", u"1"); }
inline bool viewRebuilt(const dom::Element* view) { return !view || !view->hasAttribute(u"data-test-old-view"); }

class PostListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CZoEngineer::destroyInstance();
        engineer = CZoEngineer::createInstance();
        zowp::registerPartTemplates();
        engineer->addUserPostType(u"news", u"ニュース", u"area");
        engineer->addUserTaxonomy(u"news", u"area", u"地域", CategoryMap(), true);
        engineer->addUserTaxonomy(u"news", u"topic", u"話題", CategoryMap(), false);
        CKavCommon::setProductFolder(CKavCommon::FOLDER_PRODUCT_DATA, u"C:\\zo\\");
        body = doc.createElement(u"body");
        doc.appendChild(body);
    }

    void TearDown() override {
        resetPart();
        CZoEngineer::destroyInstance();
    }

    // Detaches and releases the part of the previous case, as the host would.
    void resetPart() {
        if (!part) return;
        part->detach();
        part->release();
        part = nullptr;
    }

    // <tag>[<style>][<post-list attributes>]</tag> under the body.
    dom::Element* makePartElement(Attributes attributes, const CString& tag = u"div", bool withStyle = false) {
        partElement = CZoDomUtil::addElement(body, tag);
        if (withStyle) CZoDomUtil::addText(CZoDomUtil::addElement(partElement, u"style"), u"color: red");
        settings = CZoDomUtil::addElement(partElement, u"post-list");
        for (const auto& [name, value] : attributes) settings->setAttribute(name, value);
        return partElement;
    }

    // The list page of a post type, added first to its page list.
    CZoPage* addListPage(const CString& postType, const CString& file) {
        auto page = std::make_unique<CZoPage>();
        page->setHtmlFileName(file);
        CZoPage* added = site.addPage(std::move(page));
        site.postList(postType).addPage(added);
        return added;
    }

    // A post with a body "<p>body</p>" in its own document.
    CZoPost* addPost(const CString& postType, const CString& title, const CString& file, std::int64_t date,
                     Attributes taxonomies = {}, bool hidden = false) {
        auto post = std::make_unique<CZoPost>();
        post->setTitle(title);
        post->setHtmlFileName(file);
        post->setDate(date);
        post->setPostType(postType);
        post->setHidden(hidden);
        for (const auto& [taxonomy, values] : taxonomies) post->setTaxonomyValues(taxonomy, values);
        auto postDoc = std::make_unique<dom::Document>();
        dom::Element* content = postDoc->createElement(u"div");
        postDoc->appendChild(content);
        CZoDomUtil::addText(CZoDomUtil::addElement(content, u"p"), u"body " + title);
        post->setContentElement(content);
        post->setDocument(std::move(postDoc));
        CZoPost* added = static_cast<CZoPost*>(site.addPage(std::move(post)));
        site.postList(postType).addPage(added);
        return added;
    }

    // Creates the part through its template and attaches it to partElement.
    bool attachPart() {
        part = static_cast<CZoPartPostList*>(engineer->getPartTemplate(u"wp-post-list")->createPart(nullptr));
        return part->attach(partElement, &doc, &site, &errors);
    }

    CString viewText() const { return part ? dom::serialize(part->getViewElement()) : CString(); }

    CZoEngineer* engineer = nullptr;
    CZoSite site;
    dom::Document doc;
    dom::Element* body = nullptr;
    dom::Element* partElement = nullptr;
    dom::Element* settings = nullptr;
    CErrorInfo errors;
    CZoPartPostList* part = nullptr;
};
