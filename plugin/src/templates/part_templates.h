// The library's four part templates. Each answers its name, creates its part and
// answers the host's six queries with constants; they hold no state.
#pragma once

#include "host/ZoPartTemplate.h"

// The answers of one template to the host's six queries, in the host's order.
struct PartTemplateAnswers {
    bool insertable, copyable, inlinePart, designable, textPart, wordPressPart;
};

// Shared base: the constant answers.
template <PartTemplateAnswers A>
class CZoPartTemplateFixed : public CZoPartTemplate {
public:
    bool isInsertable() const override { return A.insertable; }
    bool isCopyable() const override { return A.copyable; }
    bool isInlinePart() const override { return A.inlinePart; }
    bool isDesignable() const override { return A.designable; }
    bool isTextPart() const override { return A.textPart; }
    bool isWordPressPart() const override { return A.wordPressPart; }
};

class CZoPartTemplatePostList : public CZoPartTemplateFixed<PartTemplateAnswers{true, true, false, false, false, true}> {
public:
    CString getName() const override { return u"wp-post-list"; }
    CZoPart* createPart(CZoPart* parent) const override;
};

class CZoPartTemplatePostContent : public CZoPartTemplateFixed<PartTemplateAnswers{true, false, false, false, true, true}> {
public:
    CString getName() const override { return u"entry-content"; }
    CZoPart* createPart(CZoPart* parent) const override;
};

class CZoPartTemplateWpWidgetArea : public CZoPartTemplateFixed<PartTemplateAnswers{true, true, false, true, false, true}> {
public:
    CString getName() const override { return u"wp-widget-area"; }
    CZoPart* createPart(CZoPart* parent) const override;
};

class CZoPartTemplateWpLoginButton : public CZoPartTemplateFixed<PartTemplateAnswers{true, true, false, true, false, true}> {
public:
    CString getName() const override { return u"wp-login-button"; }
    CZoPart* createPart(CZoPart* parent) const override;
};
