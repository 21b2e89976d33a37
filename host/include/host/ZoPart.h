// CZoPart: the base of every part placed on a page. The host creates a part from its
// template, attaches it to the part's element, asks it for its view, its style
// targets, its theme code and its property dialog, and releases it.
//
// The virtual operations stand in the order of the host's own table. Queries whose
// meaning belongs to the host have plain descriptive names; what the host does with
// them is described in docs/architecture.md.
#pragma once

#include <map>
#include <vector>

#include "host/ErrorInfo.h"
#include "host/ZoStyleHelper.h"
#include "host/ZoUpdateState.h"
#include "host/dom.h"

class CWnd;
class CZoPart;
class CZoPartDlg;
class CZoPartTemplate;
class CZoSite;

// What a command carries besides its number.
struct CZoPartCommandParam {
    CString text;
    int value = 0;
};

// Visits a part and, through the parts' accept, their child parts.
class CZoPartVisitor {
public:
    virtual ~CZoPartVisitor() = default;
    virtual void visit(CZoPart* part) = 0;
};

class CZoPart : public dom::EventListener {
public:
    // Command numbers the base handles.
    static constexpr unsigned CMD_SHOW_STYLE = 7901;   // open the style dialog of the part top
    static constexpr unsigned CMD_CHANGE_DESIGN = 7922;

    CZoPart(const CZoPartTemplate* partTemplate, CZoPart* parent);
    CZoPart(const CZoPart&) = delete;
    CZoPart& operator=(const CZoPart&) = delete;

    ~CZoPart() override;
    void handleEvent(dom::Event* event) override;
    virtual void captureChanged(bool captured);
    virtual void onNotify(int code, int value, void* data);  // does nothing

    // Host queries (defaults: 1, 2 and 5 true; 4 and 6 to 10 false; 3 true).
    virtual bool isSelectable() const;         // 1
    virtual bool isRemovable() const;          // 2
    virtual bool isCopyable() const;           // 3
    virtual bool isResizable() const;          // 4
    virtual bool canContain(const CZoPart* part) const;  // the one-argument query (default false)
    virtual bool isMovable() const;            // 5
    virtual bool isInline() const;             // 6
    virtual bool isTextPart() const;           // 7
    virtual bool isContainer() const;          // 8
    virtual bool isLocked() const;             // 9
    virtual bool isHiddenInOutline() const;    // 10

    virtual void accept(CZoPartVisitor* visitor);
    // Records element, document and site, runs _attach and answers its result. The
    // view of the part's previous attach, when it was detached since and lives in
    // document, is freed first (with the views of child parts placed inside it).
    virtual bool attach(dom::Element* element, dom::Document* document, CZoSite* site, CErrorInfo* errorInfo);
    virtual void detach();
    // Base: when the part's element changed, rebuilds the view.
    virtual void update(CZoUpdateState* state);
    // Base (the host's default conversion): appends the part's view as markup.
    virtual void wpConvert(CString& out, bool flag, const CString& themeName, std::map<CString, CString>& values);
    virtual void onNotify(int code, void* data);  // does nothing

    virtual void drawFocus();
    virtual void drawHover();
    virtual void onSetFocus();
    virtual void onKillFocus();
    virtual void onSetHover();
    virtual void onKillHover();
    virtual void onEditToggle();
    virtual void onContextMenu();
    virtual bool onCaretMove();            // false
    virtual bool isCaretInside() const;    // false
    virtual dom::Element* getViewElement() const;
    virtual void* getMemento();            // null
    virtual bool restore(void* memento);   // false
    virtual void getToolbarCommandIds(std::vector<unsigned>& ids);
    virtual int getToolType(unsigned id);
    virtual int getToolState(unsigned id);
    virtual CString getToolText(unsigned id);
    virtual bool execute(unsigned id, CZoPartCommandParam* param);
    virtual bool canExecute(unsigned id);
    virtual CString getText(const CString& key);  // ""
    virtual bool loadBitmap(unsigned id);
    // The property dialog; null when the part has none.
    virtual CZoPartDlg* createPropertyDialog(CWnd* parent);
    virtual bool changeDesign();
    // Base: one target for the part top with the part-top selector.
    virtual void getStyleHelpers(CZoStyleHelperArray& helpers);
    virtual CString getPartTopSelector() const;  // "&"
    virtual CZoPart* getStyleOwner();            // the part itself
    virtual void onNotify(int code);             // does nothing
    virtual void onNotify();                     // does nothing
    virtual CString getPartId() const;
    virtual CString getAnchor() const;           // "#" + part id
    virtual CString getLabel() const;            // the template's name
    virtual void getBookmarks(std::vector<CString>& bookmarks);
    virtual bool gotoBookmark(const CString& bookmark);

protected:
    // Builds the view element; true when the part is shown.
    virtual bool _attach(dom::Document* document, CErrorInfo* errorInfo);
    virtual void _addCommonAttrToTargetView(dom::Element* view);
    virtual bool _checkRuleSet(const CString& selector);
    virtual bool _checkProperty(const CString& selector, const CString& name, const CString& value, int kind,
                                bool important);
    virtual bool _checkProperty(const CString& selector, const CString& name, const CString& value, int kind);

public:
    virtual int getPartKind() const;  // every part of the library answers 7921
    virtual bool _showStyleDialog(const CString& selector);
    virtual void addEventListener(dom::EventListener* listener);

    // Non-virtual host services.
    const CZoPartTemplate* getTemplate() const { return m_template; }
    CZoPart* getParent() const { return m_parent; }
    dom::Element* getElement() const { return m_element; }
    dom::Document* getDocument() const { return m_document; }
    CZoSite* getSite() const { return m_site; }
    const CString& getStyleText() const { return m_styleText; }
    bool isAttached() const { return m_attached; }

    // True when element is the part's style element (a "style" element); its text
    // becomes the part's style.
    bool createStyle(dom::Element* element, CErrorInfo* errorInfo);
    // Shows the host's error view in place of the part. Answers false: the part has
    // no usable view, but the editor shows the error view.
    bool createErrorView(dom::Document* document);
    bool hasErrorView() const { return m_errorView; }
    void updateStyle(CZoUpdateState* state);
    // Throws the view away and builds it anew with _attach.
    void recreateView(CZoUpdateState* state);
    // Gives up a part made by a template's createPart.
    void release();
    bool execute(const CString& selector, unsigned id, CZoPartCommandParam* param);

    // The host's edit bracket around one change of the part.
    void _startEdit();
    void _endEdit();

    // Style selector and command of the last command the base handled (the host shows them).
    const CString& getLastCommandSelector() const { return m_lastCommandSelector; }

protected:
    void setViewElement(dom::Element* view) { m_view = view; }
    CErrorInfo* getErrorInfo() const { return m_errorInfo; }

private:
    const CZoPartTemplate* m_template;
    CZoPart* m_parent;
    dom::Element* m_element = nullptr;
    dom::Element* m_view = nullptr;
    // The view the last detach let go of, freed when the part is attached again to
    // the same document (the serial tells a new document at the same address apart).
    dom::Element* m_detachedView = nullptr;
    dom::Document* m_detachedViewDocument = nullptr;
    std::uint64_t m_detachedViewSerial = 0;
    dom::Document* m_document = nullptr;
    CZoSite* m_site = nullptr;
    CErrorInfo* m_errorInfo = nullptr;
    CString m_styleText;
    CString m_lastCommandSelector;
    std::vector<dom::EventListener*> m_listeners;
    bool m_attached = false;
    bool m_errorView = false;
    // The part's id, given by the site on the first request and held by the part
    // itself, so that it goes with the part when the part is released.
    friend class CZoSite;
    mutable CString m_siteId;
    mutable int m_childIds = 0;  // the child parts numbered so far
};
