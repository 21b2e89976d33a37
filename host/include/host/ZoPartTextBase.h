// CZoPartTextBase: a part whose content is edited as text in place. It attaches to
// a content element, shows a copy of its content in a view element and writes that
// content as its theme code.
#pragma once

#include "host/ZoPart.h"

class CZoPartTextBase : public CZoPart {
public:
    CZoPartTextBase(const CZoPartTemplate* partTemplate, CZoPart* parent) : CZoPart(partTemplate, parent) {}

    bool isTextPart() const override { return true; }
    bool execute(unsigned id, CZoPartCommandParam* param) override;
    void update(CZoUpdateState* state) override;
    // Appends the text's markup.
    void wpConvert(CString& out, bool flag, const CString& themeName, std::map<CString, CString>& values) override;
    CString getPartId() const override { return m_id; }

    // Text-editing commands handled by the base.
    static constexpr unsigned CMD_SET_TEXT = 7801;  // param->text replaces the content
    static constexpr unsigned CMD_CLEAR = 7802;

protected:
    bool _attach(dom::Document* document, CErrorInfo* errorInfo) override;
    // The part's id, from the site.
    virtual CString _makeId();
    // Creates the view element (base: a "div").
    virtual dom::Element* _createViewElement(dom::Document* document);
    // Called after the view's content changed.
    virtual void _updateEmptyState(CZoUpdateState* state);

    // Copies the content element's children into the view element.
    void _copyContentToView();

private:
    CString m_id;
};
