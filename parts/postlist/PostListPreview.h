// PostListPreview: builds the list preview of a post list into the page document,
// either with sample entries (WordPress site) or with the site's own posts, and
// offers the entry builders that the archive and entry preview shares.
#pragma once

#include <vector>

#include "host/dom.h"

class CErrorInfo;
class CZoPage;
class CZoPageList;
class CZoPartPostList;
class CZoPartTemplate;
struct PostListWorkingList;

class PostListPreview {
public:
    // The form follows the site's WordPress flag.
    explicit PostListPreview(CZoPartPostList& part);

    // Creates the view element of the part and fills it; true when it was built.
    bool build(dom::Document* document, CErrorInfo* errorInfo);

    // Entry builders; page is null for a sample entry.
    void addTitleLink(dom::Node* node, CZoPage* page);
    void addThumbnail(dom::Node* node, CZoPage* page);
    void addContent(dom::Node* node, CZoPage* page, CErrorInfo* errorInfo);
    dom::Element* addDate(dom::Node* node, CZoPage* page);
    static void addSeparator(dom::Node* node);
    static void addRichSample(dom::Node* node);

private:
    void addEntries(dom::Element* view, const PostListWorkingList& working, CErrorInfo* errorInfo);
    void addEntry(dom::Element* container, CZoPage* page, CErrorInfo* errorInfo);
    void addFooterItems(dom::Element* footer, CZoPage* page);
    void addNavigation(dom::Element* view);
    void addMoreLink(dom::Element* view, const CZoPageList* pageList);

    CZoPartPostList& m_part;
    bool m_wordPress;
    // The entry content parts' template, looked up for the first entry that asks.
    const CZoPartTemplate* m_contentTemplate = nullptr;
    bool m_contentTemplateKnown = false;
    // A WordPress-form preview's sample texts, the same for every entry: made for the
    // first that needs them (none of them is empty once made).
    CString m_sampleTitle;
    CString m_sampleThumbnail;
    CString m_sampleContent;
};
