// CZoPartPostList: the post list part ("wp-post-list"). It keeps its settings in
// the attributes of a "post-list" element inside its element, shows a preview of
// the listed posts (or, placed in an element named "content", the archive or entry
// of the site's current page), offers its style targets and writes its theme code.
#pragma once

#include <vector>

#include "host/ZoPart.h"
#include "host/ZoSite.h"

class CZoPage;

class CZoPartPostList : public CZoPart, public CZoSiteListener {
public:
    enum ViewType { VIEW_FULL = 0, VIEW_SIMPLE = 1, VIEW_THUMBNAIL = 2, VIEW_DATE = 3, VIEW_CONTENT = 4, VIEW_TITLE = 5 };

    CZoPartPostList(const CZoPartTemplate* partTemplate, CZoPart* parent);
    ~CZoPartPostList() override;

    // ---- host operations -------------------------------------------------
    bool isCopyable() const override;                     // !isArchiveOrEntry()
    bool canContain(const CZoPart* part) const override;  // !isArchiveOrEntry()
    void accept(CZoPartVisitor* visitor) override;
    void detach() override;
    void update(CZoUpdateState* state) override;
    void wpConvert(CString& out, bool flag, const CString& themeName, std::map<CString, CString>& values) override;
    bool execute(unsigned id, CZoPartCommandParam* param) override;
    CZoPartDlg* createPropertyDialog(CWnd* parent) override;
    void getStyleHelpers(CZoStyleHelperArray& helpers) override;
    CString getPartTopSelector() const override;  // "&.zo-wp-post-list> article> .entry-content"
    CString getPartId() const override;

    // ---- site listener ---------------------------------------------------
    void onSiteChanged(int reserved, int kind, CZoUpdateState* state, CZoPage* page) override;

    // ---- settings ----------------------------------------------------------
    const CString& getPostType() const { return m_postType; }
    void setPostType(const CString& postType) { m_postType = postType; }
    const CString& getTarget() const { return m_target; }
    int getViewType() const { return m_viewType; }
    void setViewType(int viewType) { m_viewType = viewType; }
    // The view-type keyword as read from the page (kept even when unknown).
    const CString& getViewTypeKeyword() const { return m_viewTypeKeyword; }
    const CString& getTitle() const { return m_title; }
    void setTitle(const CString& title) { m_title = title; }
    int getPostsPerPage() const { return m_postsPerPage; }
    void setPostsPerPage(int count) { m_postsPerPage = count; }
    bool getPagination() const { return m_pagination; }
    void setPagination(bool pagination) { m_pagination = pagination; }
    const CString& getOrder() const { return m_order; }
    void setOrder(const CString& order) { m_order = order; }
    const CString& getOrderKey() const { return m_orderKey; }
    void setOrderKey(const CString& orderKey) { m_orderKey = orderKey; }
    const CString& getDisplayFilter() const { return m_displayFilter; }
    void setDisplayFilter(const CString& filter) { m_displayFilter = filter; }

    const std::vector<CZoPart*>& getChildParts() const { return m_childParts; }
    bool isListening() const { return m_listening; }

    // True when the target is exactly "archive" or "entry".
    bool isArchiveOrEntry() const;
    // True when the part's element is named "content": the part stands in the content
    // area of an archive or a post's page and shows that page (not a list).
    bool isInContentArea() const;
    // True for the content-area preview of a post: it follows its page, not settings.
    bool showsEntry() const;
    // Writes the settings into the "post-list" element, inside one edit bracket.
    void storeSettings();
    // The keyword of a view-type number; "full" outside 0 to 5.
    static CString viewTypeKey(int viewType);
    // The number of a keyword; -1 when unknown.
    static int viewTypeFromKey(const CString& keyword);

protected:
    bool _attach(dom::Document* document, CErrorInfo* errorInfo) override;

private:
    void stopListening();

private:
    friend class PostListPreview;  // the preview builders fill the view and the child parts
    friend class PostListSettingsReader;
    friend class ArchiveEntryPreview;

    CZoPart* m_parentPart;
    CString m_partId;
    CString m_postType;
    CString m_target;
    int m_viewType = 0;
    CString m_title;
    int m_postsPerPage = 0;
    bool m_pagination = false;
    CString m_order;
    CString m_orderKey;
    CString m_displayFilter;
    std::vector<CZoPart*> m_childParts;
    bool m_listening = false;
    CZoSite* m_listeningSite = nullptr;  // the site registered with while listening
    CString m_viewTypeKeyword;  // as read, for the preview's class
    CString m_storedPagination = u"0";  // "pagenation" as read, written back while not in use
};
