// A post content part attached to a post's content element, with an optional parent
// that records the design commands it receives.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/ErrorInfo.h"
#include "host/ZoDomUtil.h"
#include "host/ZoSite.h"
#include "parts/postcontent/ZoPartPostContent.h"
#include "plugin/src/templates/part_templates.h"

// Stands in for the parent post list: counts changeDesign and answers as told.
class DesignRecorder : public CZoPart {
public:
    DesignRecorder() : CZoPart(nullptr, nullptr) {}
    bool changeDesign() override {
        ++calls;
        return answer;
    }
    int calls = 0;
    bool answer = true;
};

class PostContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = document.createElement(u"div");
        document.appendChild(content);
    }
    void TearDown() override {
        if (part) {
            part->detach();
            part->release();
        }
    }

    // Creates the part through its template, under parentPart (may be null), and attaches it.
    CZoPartPostContent* attachPart(CZoPart* parentPart) {
        CZoPart* created = partTemplate.createPart(parentPart);
        part = dynamic_cast<CZoPartPostContent*>(created);
        if (!part) {
            ADD_FAILURE() << "the template did not create a post content part";
            if (created) created->release();
            return nullptr;
        }
        EXPECT_TRUE(part->attach(content, &document, &site, &errors));
        return part;
    }

    // Replaces the post's body: no text for null, an empty "p" for "<p>", else a text.
    void setBody(const char16_t* body) {
        content->removeAllChildren();
        if (!body) return;
        if (CString(body) == u"<p>")
            CZoDomUtil::addElement(content, u"p");
        else
            CZoDomUtil::addText(content, body);
    }

    dom::Document document;
    dom::Element* content = nullptr;
    CZoSite site;
    CErrorInfo errors;
    CZoPartTemplatePostContent partTemplate;
    DesignRecorder parent;
    CZoPartPostContent* part = nullptr;
};
