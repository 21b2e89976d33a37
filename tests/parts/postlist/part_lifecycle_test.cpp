// The post list's life in the host: queries, storing the settings, detach (also
// after a failed attach), update, visiting, commands and the site's notices.
#include <vector>

#include "PostListFixture.h"
#include "host/ZoPartTextBase.h"

namespace {

// A content part that records what the post list does with it.
struct ContentLog {
    // Static because the parts are created through a template, out of the test's reach. The log
    // therefore outlives a test, and SetUp has to clear it.
    static inline std::vector<std::string> events;
};

class LoggingContentPart : public CZoPartTextBase {
public:
    LoggingContentPart(const CZoPartTemplate* t, CZoPart* parent) : CZoPartTextBase(t, parent) {}
    // The body runs before the base destructors, so the element can still be asked for its text
    // here. The tests expect a name in this entry even after detach.
    ~LoggingContentPart() override { ContentLog::events.push_back("destroy " + name()); }
    void detach() override {
        ContentLog::events.push_back("detach " + name());
        CZoPartTextBase::detach();
    }
    void update(CZoUpdateState* state) override {
        ContentLog::events.push_back("update " + name());
        CZoPartTextBase::update(state);
    }

private:
    // Names a part by the text of its element, such as "body A", so that the log tells the parts
    // of the two posts apart. A part without an element is logged as "?".
    std::string name() const { return getElement() ? utf8(getElement()->getTextContent()) : "?"; }
};

class LoggingContentTemplate : public CZoPartTemplate {
public:
    // The post list's content parts are looked up by this name, which is how the logging part gets
    // in without any change to the list itself.
    CString getName() const override { return u"entry-content"; }
    CZoPart* createPart(CZoPart* parent) const override { return new LoggingContentPart(this, parent); }
    bool isInsertable() const override { return true; }
    bool isCopyable() const override { return false; }
    bool isInlinePart() const override { return false; }
    bool isDesignable() const override { return false; }
    bool isTextPart() const override { return true; }
    bool isWordPressPart() const override { return true; }
};

// Keeps the visited parts in call order. The pointers are not owned and hold only while the parts
// live.
class RecordingVisitor : public CZoPartVisitor {
public:
    void visit(CZoPart* p) override { visited.push_back(p); }
    std::vector<CZoPart*> visited;
};

class LifecycleTest : public PostListFixture {
protected:
    // The base SetUp comes first because the engineer is used right after it. The site then holds
    // a list page and two posts a day apart, and these two posts are the source of the two content
    // parts that the tests below count.
    void SetUp() override {
        PostListFixture::SetUp();
        engineer->registerPartTemplate(new LoggingContentTemplate);
        ContentLog::events.clear();
        addListPage(u"news", u"news\\index.html");
        addPost(u"news", u"A", u"a.html", noonOfDay(0));
        addPost(u"news", u"B", u"b.html", noonOfDay(1));
    }

    // Only builds the element. The caller attaches it, so a test can still change attributes
    // before the part reads them.
    void makeList(const char16_t* target = u"") {
        makePartElement({{u"post-type", u"news"}, {u"view-type", u"simple"}, {u"title", u"T"}, {u"target", target}});
    }
};

TEST_F(LifecycleTest, AnswersTheHostsQueries) {
    makeList();
    ASSERT_TRUE(attachPart());
    EXPECT_TRUE(part->isSelectable());
    EXPECT_TRUE(part->isRemovable());
    EXPECT_TRUE(part->isCopyable());
    EXPECT_FALSE(part->isResizable());
    EXPECT_TRUE(part->canContain(nullptr));
    EXPECT_TRUE(part->isMovable());
    // The answers are joined with "or", so a single true one fails the check.
    EXPECT_FALSE(part->isInline() || part->isTextPart() || part->isContainer() || part->isLocked() ||
                 part->isHiddenInOutline());
    EXPECT_EQ(part->getPartKind(), 7921);
    EXPECT_EQ(utf8(part->getPartTopSelector()), "&.zo-wp-post-list> article> .entry-content");
    // The anchor is the part id after "#". The id is also checked not to be empty, since two empty
    // answers would leave a bare "#" that still compares equal.
    EXPECT_EQ(utf8(part->getAnchor()), "#" + utf8(part->getPartId()));
    EXPECT_FALSE(part->getPartId().IsEmpty());
}

TEST_F(LifecycleTest, ArchiveOrEntryOnlyForTheExactTargets) {
    struct Case {
        const char16_t* target;
        bool archiveOrEntry;
    };
    // Only the whole, exact word counts: a capital letter as in "Entry" or a trailing blank as in
    // "archive " makes it an ordinary list. An archive or entry part can neither be copied nor
    // contain another part.
    const Case cases[] = {{u"", false},        {u"archive", true}, {u"entry", true},
                          {u"Entry", false},   {u"archive ", false}, {u"list", false}};
    for (const Case& c : cases) {
        resetPart();
        makeList(c.target);
        ASSERT_TRUE(attachPart()) << utf8(c.target);
        EXPECT_EQ(part->isArchiveOrEntry(), c.archiveOrEntry) << "target \"" << utf8(c.target) << "\"";
        EXPECT_EQ(part->isCopyable(), !c.archiveOrEntry) << "target \"" << utf8(c.target) << "\"";
        EXPECT_EQ(part->canContain(part), !c.archiveOrEntry) << "target \"" << utf8(c.target) << "\"";
    }
}

TEST_F(LifecycleTest, ViewTypeKeys) {
    // The table starts at view type -1, hence the index n + 1. Numbers outside 0 to 5 fall back to
    // "full", so only 0 to 5 can be turned into a key and back. The way back is case-sensitive and
    // gives -1 for an unknown key.
    const char* const expected[] = {"full", "full", "simple", "thumbnail", "date", "content", "title", "full", "full"};
    for (int n = -1; n <= 7; ++n) EXPECT_EQ(utf8(CZoPartPostList::viewTypeKey(n)), expected[n + 1]) << "view type " << n;
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(CZoPartPostList::viewTypeFromKey(CZoPartPostList::viewTypeKey(n)), n);
    EXPECT_EQ(CZoPartPostList::viewTypeFromKey(u"Title"), -1);
}

TEST_F(LifecycleTest, StoreSettingsWritesTheAttributesInOneEdit) {
    // Set before anything else because the pagination setting can be changed only with this flag
    // on.
    site.setWordPress(true);
    partElement = CZoDomUtil::addElement(body, u"div");
    settings = CZoDomUtil::addElement(partElement, u"post-list");
    settings->setAttribute(u"target", u"entry");
    part = static_cast<CZoPartPostList*>(engineer->getPartTemplate(u"wp-post-list")->createPart(nullptr));
    // The attach fails, yet the part keeps the element and document it was given: storeSettings
    // writes to them below.
    EXPECT_FALSE(part->attach(partElement, &doc, &site, &errors));  // no post-type yet
    part->setPostType(u"news");
    // 7 is no view type, so "full" is what gets stored.
    part->setViewType(7);
    part->setTitle(u"");
    part->setPostsPerPage(-3);
    part->setDisplayFilter(u"");
    part->setOrder(u"ASC");
    part->setOrderKey(u"");
    part->setPagination(true);

    // Taken as a base because building the page may have counted edits of its own. From here each
    // storeSettings must add exactly one.
    const int editsBefore = doc.getCompletedEdits();
    part->storeSettings();
    EXPECT_EQ(doc.getCompletedEdits(), editsBefore + 1);
    EXPECT_EQ(doc.getEditDepth(), 0);
    // Empty values of the flagged attributes are left out; the target stays as stored.
    EXPECT_EQ(utf8(settings->getStartTag()),
              "<post-list target=\"entry\" post-type=\"news\" view-type=\"full\" title=\"\" posts-per-page=\"-3\" "
              "order=\"ASC\" pagenation=\"1\">");

    // The second store covers the other direction. The emptied order takes its attribute away,
    // while pagination switched off is written as "0" instead of being left out. Attributes that
    // are new to the element go to the end, so category-name and orderby follow pagenation, which
    // keeps its place.
    part->setDisplayFilter(u"a;t");
    part->setOrder(u"");
    part->setOrderKey(u"date");
    part->setPagination(false);
    part->storeSettings();
    EXPECT_EQ(utf8(settings->getStartTag()),
              "<post-list target=\"entry\" post-type=\"news\" view-type=\"full\" title=\"\" posts-per-page=\"-3\" "
              "pagenation=\"0\" category-name=\"a;t\" orderby=\"date\">");

    // Without a post-list element nothing is written, but the bracket still closes.
    partElement->removeChild(settings);
    part->storeSettings();
    // Three stores so far and three edits, the one that found no element to write to included.
    EXPECT_EQ(doc.getCompletedEdits(), editsBefore + 3);
    EXPECT_EQ(doc.getEditDepth(), 0);
}

// Without the WordPress flag pagination is off and cannot be changed; a change of
// another setting writes back what the page held, not "0".
TEST_F(LifecycleTest, StoredPaginationSurvivesASettingsChangeWithoutTheWordPressFlag) {
    struct Case {
        const char16_t* stored;  // null: no attribute
        bool wordPress;
        const char* written;
    };
    // Without the flag the stored text goes back untouched, even the blank in " 1", and "0" is
    // written only where there was no attribute. With the flag the value is the part's own: "yes"
    // is not "1", so it reads as off and is written as "0".
    const Case cases[] = {
        {u"1", false, "1"}, {u" 1", false, " 1"}, {nullptr, false, "0"}, {u"1", true, "1"}, {u"yes", true, "0"},
    };
    for (const Case& c : cases) {
        const std::string name = (c.stored ? utf8(c.stored) : "(none)") + (c.wordPress ? ", WordPress" : "");
        // The flag has to be set before the attach, which reads the pagination with it.
        site.setWordPress(c.wordPress);
        resetPart();
        makeList();
        if (c.stored) settings->setAttribute(u"pagenation", c.stored);
        ASSERT_TRUE(attachPart()) << name;
        EXPECT_EQ(part->getPagination(), c.wordPress && c.stored && CString(c.stored) == u"1") << name;
        part->setTitle(u"changed");
        part->storeSettings();
        EXPECT_EQ(utf8(settings->getAttribute(u"pagenation")), c.written) << name;
        EXPECT_EQ(utf8(settings->getAttribute(u"title")), "changed") << name;
    }
}

TEST_F(LifecycleTest, DetachReleasesContentPartsAndLeavesTheSite) {
    makeList();
    ASSERT_TRUE(attachPart());
    // The registration is known on both sides, in the part and in the site, and the two must agree
    // before and after the detach.
    EXPECT_TRUE(part->isListening());
    EXPECT_TRUE(site.hasSiteListener(part));
    ASSERT_EQ(part->getChildParts().size(), 2u);
    part->detach();
    // Each content part is detached and destroyed before the next one is touched, in the order of
    // the posts. A part destroyed without a detach, or released twice, would change this list.
    EXPECT_EQ(ContentLog::events, (std::vector<std::string>{"detach body A", "destroy body A", "detach body B", "destroy body B"}));
    EXPECT_TRUE(part->getChildParts().empty());
    EXPECT_FALSE(part->isListening());
    EXPECT_FALSE(site.hasSiteListener(part));
    EXPECT_FALSE(part->isAttached());
}

TEST_F(LifecycleTest, DetachAfterAFailedAttach) {
    // A failed attach on its own: nothing to unregister.
    makePartElement({{u"view-type", u"simple"}});
    // There is no post-type, so the attach fails before the part listens to the site.
    EXPECT_FALSE(attachPart());
    EXPECT_FALSE(part->isListening());
    part->detach();
    EXPECT_FALSE(part->isAttached());
    EXPECT_TRUE(ContentLog::events.empty());

    // Attached again by the host onto broken settings: the content parts of the
    // earlier attach are still released, and the site no longer holds the part,
    // which stopped listening when it was attached again.
    makeList();
    ASSERT_TRUE(part->attach(partElement, &doc, &site, &errors));
    // A bare div without a post-list element inside it has no settings to read.
    dom::Element* broken = CZoDomUtil::addElement(body, u"div");
    EXPECT_FALSE(part->attach(broken, &doc, &site, &errors));
    EXPECT_FALSE(part->isListening());
    part->detach();
    EXPECT_EQ(ContentLog::events, (std::vector<std::string>{"detach body A", "destroy body A", "detach body B", "destroy body B"}));
    EXPECT_FALSE(site.hasSiteListener(part));
}

TEST_F(LifecycleTest, AttachedAgainToAnotherSiteLeavesTheFirst) {
    makeList();
    ASSERT_TRUE(attachPart());
    // This site is local to the test and goes away before the fixture's part does, so the part
    // must have left it by then; the detach below sees to that.
    CZoSite other;
    ASSERT_TRUE(part->attach(partElement, &doc, &other, &errors));
    EXPECT_FALSE(site.hasSiteListener(part));
    EXPECT_TRUE(other.hasSiteListener(part));
    part->detach();
    EXPECT_FALSE(other.hasSiteListener(part));
}

TEST_F(LifecycleTest, UpdateRebuildsOnlyWhenTheSettingsChanged) {
    struct Case {
        const char* name;
        const char16_t* target;
        bool markSettings;
        bool rebuilt;
    };
    const Case cases[] = {
        {"settings changed", u"", true, true},
        {"nothing changed", u"", false, false},
        // In the list placement a stored target changes nothing: the list follows its settings.
        {"stored entry target follows its settings", u"entry", true, true},
        {"archive target follows its settings", u"archive", true, true},
    };
    for (const Case& c : cases) {
        resetPart();
        makeList(c.target);
        ASSERT_TRUE(attachPart()) << c.name;
        // The log is emptied after the attach so that it holds only what the update does.
        ContentLog::events.clear();
        // A rebuild is told from an untouched view by this mark, which a newly built view does not
        // carry.
        markView(part->getViewElement());
        CZoUpdateState state;
        if (c.markSettings) state.markElement(settings);
        part->update(&state);
        EXPECT_EQ(viewRebuilt(part->getViewElement()), c.rebuilt) << c.name;
        EXPECT_EQ((state.getFlags() & CZoUpdateState::VIEW_CHANGED) != 0, c.rebuilt) << c.name;
        // The content parts (new ones after a rebuild) are updated last, in order.
        const std::vector<std::string> tail{"update body A", "update body B"};
        ASSERT_GE(ContentLog::events.size(), 2u) << c.name;
        EXPECT_EQ(std::vector<std::string>(ContentLog::events.end() - 2, ContentLog::events.end()), tail) << c.name;
        // A rebuild logs six entries: a detach and a destroy for each of the two old parts, then
        // an update for each of the two new ones. Without a rebuild only the two updates are
        // there.
        EXPECT_EQ(ContentLog::events.size(), c.rebuilt ? 6u : 2u) << c.name;
    }
}

TEST_F(LifecycleTest, AcceptVisitsThePartThenItsContentParts) {
    makeList();
    ASSERT_TRUE(attachPart());
    RecordingVisitor visitor;
    part->accept(&visitor);
    // The part itself and one content part for each of the two posts.
    ASSERT_EQ(visitor.visited.size(), 3u);
    EXPECT_EQ(visitor.visited[0], part);
    EXPECT_EQ(visitor.visited[1], part->getChildParts()[0]);
    EXPECT_EQ(visitor.visited[2], part->getChildParts()[1]);
}

TEST_F(LifecycleTest, CommandsUseThePostListSelector) {
    makeList();
    ASSERT_TRUE(attachPart());
    EXPECT_TRUE(part->execute(CZoPart::CMD_SHOW_STYLE, nullptr));
    EXPECT_EQ(utf8(part->getLastCommandSelector()), "&.zo-wp-post-list");
    // A command that the part does not know is answered with false, which tells the host that it
    // was not handled.
    EXPECT_FALSE(part->execute(4711u, nullptr));
}

TEST_F(LifecycleTest, SiteNotices) {
    struct Case {
        const char* name;
        const char16_t* target;
        int kind;
        bool currentPage;  // the notice names the current page (else another one)
        bool rebuilt;
        bool childModified;
    };
    // In none of these cases does a notice rebuild the view. It only marks the part's element as
    // having a modified child, whatever the kind, the page or the stored target.
    const Case cases[] = {
        {"list, page content", u"", 4, true, false, true},
        {"list, other kind", u"", 1, false, false, true},
        {"archive, page content", u"archive", 4, true, false, true},
        // A list that stores the target "entry" is a list like any other.
        {"stored entry, current page content", u"entry", 4, true, false, true},
        {"stored entry, other kind", u"entry", 3, true, false, true},
    };
    // The site owns both pages; the test keeps plain pointers to them.
    CZoPage* current = site.addPage(std::make_unique<CZoPage>());
    CZoPage* other = site.addPage(std::make_unique<CZoPage>());
    site.setCurrentPage(current);
    for (const Case& c : cases) {
        resetPart();
        makeList(c.target);
        ASSERT_TRUE(attachPart()) << c.name;
        // A flag is already set before the notice, so the check below shows that the notice adds
        // its own bit and keeps the ones that were there.
        partElement->setUpdateState(dom::Node::UPDATE_STYLE_MODIFIED);
        markView(part->getViewElement());
        CZoUpdateState state;
        site.notifySiteListeners(c.kind, &state, c.currentPage ? current : other);
        EXPECT_EQ(viewRebuilt(part->getViewElement()), c.rebuilt) << c.name;
        EXPECT_EQ(partElement->getUpdateState(),
                  dom::Node::UPDATE_STYLE_MODIFIED | (c.childModified ? dom::Node::UPDATE_CHILD_MODIFIED : 0u))
            << c.name;
        // Handling a notice must not cost the part its registration, or later notices would miss
        // it.
        EXPECT_TRUE(site.hasSiteListener(part)) << c.name;
    }
}

}  // namespace
