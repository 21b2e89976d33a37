// CZoPartPostContent: the post content part ("entry-content"). A post list creates
// one per previewed post with real content; it shows the post's body inside the
// list's article and lets the user edit it in place as text. Its style target, its
// property dialog and the design command belong to the parent post list.
#pragma once

#include "host/ZoPartTextBase.h"

class CZoPartPostContent : public CZoPartTextBase {
public:
    CZoPartPostContent(const CZoPartTemplate* partTemplate, CZoPart* parent);
    ~CZoPartPostContent() override;

    bool canContain(const CZoPart* part) const override;  // false
    // The design command goes to the parent post list; the rest to the text base.
    bool execute(unsigned id, CZoPartCommandParam* param) override;
    // The parent post list's property dialog.
    CZoPartDlg* createPropertyDialog(CWnd* parent) override;
    void getStyleHelpers(CZoStyleHelperArray& helpers) override;
    CString getPartTopSelector() const override;  // "&.zo-wp-post-list> article> .entry-content"
    CZoPart* getStyleOwner() override;            // the parent post list
    CString getPartId() const override;
    CString getAnchor() const override;
    CString getLabel() const override;            // "投稿内容"

protected:
    // A "div" without id, class "entry-content".
    dom::Element* _createViewElement(dom::Document* document) override;
    // Keeps an empty body at a minimum height so it can still be clicked into.
    void _updateEmptyState(CZoUpdateState* state) override;
};
