// Pages of the site: CZoPage (an ordinary page), CZoPost (a post) and CZoArchive
// (the archive page of a post type). The site owns them. Every constructor, destructor
// and setter moves CZoModelRevision on; the constructor and each setter also stamp the
// page with the revision of that change (changeStamp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "host/ZoModelRevision.h"
#include "host/dom.h"

// Makes a page's content element when it is first asked for, for a host that reads
// the contents of many posts and would rather not build each one's document up
// front. The host keeps the document the element belongs to. It must not throw
// (parts call it): a content it cannot make is an empty element, or null.
class CZoContentLoader {
public:
    virtual dom::Element* loadContentElement(std::size_t key) noexcept = 0;

protected:
    ~CZoContentLoader() = default;
};

class CZoPage {
public:
    CZoPage() : m_changeStamp(CZoModelRevision::advance()) {}
    CZoPage(const CZoPage&) = delete;
    CZoPage& operator=(const CZoPage&) = delete;
    virtual ~CZoPage() { CZoModelRevision::advance(); }

    // The model revision of the page's last change (made, or a setter called).
    unsigned long long changeStamp() const { return m_changeStamp; }

    const CString& getTitle() const { return m_title; }
    void setTitle(CString title) { m_title = std::move(title); changed(); }
    // File name of the page in the exported site, as the host stores it (may use "\").
    const CString& getHtmlFileName() const { return m_htmlFileName; }
    void setHtmlFileName(CString name) { m_htmlFileName = std::move(name); changed(); }

    // The page's document, owned by the page (may be absent).
    dom::Document* getDocument() const { return m_document.get(); }
    void setDocument(std::unique_ptr<dom::Document> document) {
        m_document = std::move(document);
        changed();
    }
    // The element that holds the page's own content (a post's body); may be null.
    // A page given a loader asks it, once, on the first call (making the element
    // that was promised changes nothing a part sees, so the revision stays).
    dom::Element* getContentElement() const {
        if (CZoContentLoader* loader = m_contentLoader) {
            m_contentLoader = nullptr;
            m_contentElement = loader->loadContentElement(m_contentKey);
        }
        return m_contentElement;
    }
    void setContentElement(dom::Element* element) {
        m_contentElement = element;
        m_contentLoader = nullptr;
        changed();
    }
    // The content element is loader's for key; loader must outlive the page.
    void setContentLoader(CZoContentLoader* loader, std::size_t key) {
        m_contentElement = nullptr;
        m_contentLoader = loader;
        m_contentKey = key;
        changed();
    }

    // True when the page is shown with sample posts rather than one concrete post.
    bool isTemplate() const { return m_template; }
    void setTemplate(bool flag) { m_template = flag; changed(); }
    // Identifier of the post type the page shows or belongs to.
    const CString& getPostType() const { return m_postType; }
    void setPostType(CString postType) { m_postType = std::move(postType); changed(); }
    // A hidden page is left out of post lists.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; changed(); }

protected:
    void changed() { m_changeStamp = CZoModelRevision::advance(); }

private:
    // First, beside the object's type: a pass that looks only for changed pages
    // reads one line of each.
    unsigned long long m_changeStamp;
    CString m_title;
    CString m_htmlFileName;
    std::unique_ptr<dom::Document> m_document;
    mutable dom::Element* m_contentElement = nullptr;
    mutable CZoContentLoader* m_contentLoader = nullptr;
    std::size_t m_contentKey = 0;
    bool m_template = false;
    CString m_postType;
    bool m_hidden = false;
};

class CZoPost : public CZoPage {
public:
    // Seconds since 1970-01-01 UTC.
    std::int64_t getDate() const { return m_date; }
    void setDate(std::int64_t date) { m_date = date; changed(); }
    // Path of the featured image; empty when the post has none.
    const CString& getThumbnail() const { return m_thumbnail; }
    void setThumbnail(CString path) { m_thumbnail = std::move(path); changed(); }

    // Taxonomy identifier -> the post's values of it, separated by commas; pairs in
    // ascending order of identifier. Answers the number of pairs.
    int getTaxonomyMap(std::map<CString, CString>& map) const {
        map = m_taxonomies;
        return static_cast<int>(map.size());
    }
    const std::map<CString, CString>& taxonomies() const { return m_taxonomies; }
    void setTaxonomyValues(CString taxonomy, CString values) {
        // Given in the map's order, as a reader gives them, each goes at the end.
        m_taxonomies.insert_or_assign(m_taxonomies.end(), std::move(taxonomy), std::move(values));
        changed();
    }

private:
    std::int64_t m_date = 0;
    CString m_thumbnail;
    std::map<CString, CString> m_taxonomies;
};

class CZoArchive : public CZoPage {};
