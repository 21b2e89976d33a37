// Fixture of the post list panel tests: the engineer with the library's templates
// and a user post type "news" (label ニュース) whose categories live in "area"
// (地域: 東京, 大阪) and which also has the tag taxonomy "topic" (話題); a WordPress
// site unless a test says otherwise; a post list attached to a page element whose
// "post-list" element holds the attributes a test gives; its panel under a frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/ZoDomUtil.h"
#include "host/ZoEngineer.h"
#include "host/ZoPartTemplate.h"
#include "parts/postlist/ZoPartPostList.h"
#include "parts/postlist/ZoPartPostListDlg.h"
#include "plugin/src/function_table.h"
#include "resources/resource.h"
#include "support/WindowTexts.h"
#include "support/PropertyPanelTest.h"

using Attributes = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;

inline CategoryMap categoriesNamed(std::initializer_list<const char16_t*> names) {
    CategoryMap map;
    for (const char16_t* name : names) map[name] = CZoCategory{name, CString(), CString()};
    return map;
}

class PostListPanelTest : public PropertyPanelTest {
protected:
    void SetUp() override {
        PropertyPanelTest::SetUp();
        CZoEngineer::destroyInstance();
        engineer = CZoEngineer::createInstance();
        zowp::registerPartTemplates();
        engineer->addUserPostType(u"news", u"ニュース", u"area");
        engineer->addUserTaxonomy(u"news", u"area", u"地域", categoriesNamed({u"東京", u"大阪"}), true);
        engineer->addUserTaxonomy(u"news", u"topic", u"話題", CategoryMap(), false);
        body = doc.createElement(u"body");
        doc.appendChild(body);
        site.setWordPress(true);
    }

    void TearDown() override {
        PropertyPanelTest::TearDown();  // the panel goes before its part
        releasePart();
        CZoEngineer::destroyInstance();
    }

    void releasePart() {
        if (!part) return;
        part->detach();
        part->release();
        part = nullptr;
    }

    // Attaches a post list whose settings are attributes and opens its panel.
    CZoPartPostListDlg& open(Attributes attributes) {
        dom::Element* element = CZoDomUtil::addElement(body, u"div");
        settings = CZoDomUtil::addElement(element, u"post-list");
        for (const auto& [name, value] : attributes) settings->setAttribute(name, value);
        part = static_cast<CZoPartPostList*>(engineer->getPartTemplate(u"wp-post-list")->createPart(nullptr));
        EXPECT_TRUE(part->attach(element, &doc, &site, &errors));
        panel = part->createPropertyDialog(frame.get());
        EXPECT_NE(panel, nullptr);
        dialog = dynamic_cast<CZoPartPostListDlg*>(panel);
        EXPECT_NE(dialog, nullptr);
        dialog->ShowWindow(SW_SHOW);
        edits = doc.getCompletedEdits();
        return *dialog;
    }

    // What the page holds now.
    std::string stored(const char16_t* attribute) const { return settings->getAttribute(attribute).toUtf8(); }
    // Edits of the page since the panel opened (or since the last call).
    int newEdits() {
        const int now = doc.getCompletedEdits();
        const int made = now - edits;
        edits = now;
        return made;
    }

    std::vector<std::vector<std::string>> filterRows() const {
        return utf8(zo::testing::rows(*dialog, IDC_FILTER_LIST));
    }
    std::string shown(int id) const { return zo::testing::text(*dialog, id).toUtf8(); }
    // The text of the selected entry of a combo ("" when none).
    std::string comboSelection(int id) const {
        const int selected = zo::testing::selection(*dialog, id);
        const auto entries = zo::testing::items(*dialog, id);
        return selected < 0 ? std::string() : entries.at(static_cast<std::size_t>(selected)).toUtf8();
    }
    int entryIndex(int id, const CString& label) const {
        const auto entries = zo::testing::items(*dialog, id);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == label) return static_cast<int>(i);
        return -1;
    }
    bool pick(int id, const CString& label) {
        const int index = entryIndex(id, label);
        return index >= 0 && zo::testing::pickComboEntry(*dialog, id, index);
    }

    // The next pop-up menu is answered with command; *grayed receives whether the
    // row commands were grayed when it was shown.
    void expectMenu(UINT command, bool* grayed = nullptr) {
        session.expectPopupMenu([command, grayed](CMenu& menu) {
            EXPECT_EQ(menu.GetMenuState(ID_FILTER_ADD) & MF_GRAYED, 0u) << "adding is always offered";
            const bool change = (menu.GetMenuState(ID_FILTER_CHANGE) & MF_GRAYED) != 0;
            const bool remove = (menu.GetMenuState(ID_FILTER_DELETE) & MF_GRAYED) != 0;
            EXPECT_EQ(change, remove) << "change and delete are grayed together";
            if (grayed) *grayed = change;
            return command;
        });
    }

    // The next message box must show string id with flags.
    void expectBox(unsigned id, UINT flags) {
        session.expectMessageBox([id, flags](const zo::testing::MessageBoxCall& box) {
            EXPECT_EQ(box.text.toUtf8(), loadString(id).toUtf8()) << "message box, expected string " << id;
            EXPECT_EQ(box.flags, flags) << "flags of the box of string " << id;
            return IDOK;
        });
    }

    CZoEngineer* engineer = nullptr;
    CZoSite site;
    dom::Document doc;
    dom::Element* body = nullptr;
    dom::Element* settings = nullptr;
    CErrorInfo errors;
    CZoPartPostList* part = nullptr;
    CZoPartPostListDlg* dialog = nullptr;
    int edits = 0;
};
