// The post content part: its view element, the design command handed to the parent
// post list, its style targets, ids and label.
#include "host/ZoTextEditor.h"
#include "post_content_fixture.h"

namespace {

TEST_F(PostContentTest, ViewIsAnEntryContentDivWithoutIdShowingTheBody) {
    setBody(u"本文");
    ASSERT_TRUE(attachPart(&parent));
    const dom::Element* view = part->getViewElement();
    ASSERT_NE(view, nullptr);
    // The whole markup is compared, so an id attribute on the view would fail here, although the
    // part does have an id.
    EXPECT_EQ(dom::serialize(view).toUtf8(), "<div class=\"entry-content\">本文</div>");
    EXPECT_EQ(part->getParent(), &parent);
}

// One command and its expected route. The parent fields set up the recorder, parentCalls counts
// what reached it, and result is what execute must return.
struct CommandCase {
    const char* name;
    bool withParent;
    bool parentAnswer;
    unsigned id;
    int parentCalls;
    bool result;
    bool baseHandled;  // the host's part base saw the command
};

// The second row shows that the parent's false is final: it is returned as it is and the base is
// not tried afterwards. The third row has no parent, so its parentAnswer plays no role and the
// base's true is expected.
const CommandCase kCommandCases[] = {
    {"design command goes to the parent", true, true, CZoPart::CMD_CHANGE_DESIGN, 1, true, false},
    {"the parent's answer is returned", true, false, CZoPart::CMD_CHANGE_DESIGN, 1, false, false},
    {"without a parent the base handles design", false, true, CZoPart::CMD_CHANGE_DESIGN, 0, true, true},
    {"other commands go to the base", true, true, CZoPart::CMD_SHOW_STYLE, 0, true, true},
};

TEST_F(PostContentTest, DesignCommandGoesToTheParent) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        parent.calls = 0;
        parent.answer = c.parentAnswer;
        // Each case gets a new part, so the last command selector cannot be left over from the
        // case before.
        ASSERT_TRUE(attachPart(c.withParent ? &parent : nullptr));

        EXPECT_EQ(part->execute(c.id, nullptr), c.result);
        EXPECT_EQ(parent.calls, c.parentCalls);
        // The selector serves as the trace of the base: it holds the part's top selector once the
        // base has handled a command and stays empty when the parent took it.
        EXPECT_EQ(part->getLastCommandSelector().toUtf8(),
                  c.baseHandled ? "&.zo-wp-post-list> article> .entry-content" : "");

        part->detach();
        part->release();
        // Cleared so that TearDown does not detach and release the same part again if the loop
        // ends here.
        part = nullptr;
    }
}

TEST_F(PostContentTest, TextCommandsReachTheTextBase) {
    ASSERT_TRUE(attachPart(&parent));
    CZoPartCommandParam param;
    param.text = u"新しい本文";
    EXPECT_TRUE(part->execute(CZoPartTextBase::CMD_SET_TEXT, &param));
    // The text is checked on the post's content element, not on the view, to show that the command
    // changes the document itself.
    EXPECT_EQ(CZoDomUtil::getValue(content).toUtf8(), "新しい本文");
    EXPECT_EQ(parent.calls, 0);
}

// The null assertion ends just this helper, not the calling test, and protects the reads below it.
// Owners and second parts are compared as pointers, the texts by value.
void expectSameTarget(const CZoStyleHelper* got, const CZoStyleHelper* want, int index) {
    SCOPED_TRACE(testing::Message() << "target " << index);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getOwner(), want->getOwner());
    EXPECT_EQ(got->getSelector().toUtf8(), want->getSelector().toUtf8());
    EXPECT_EQ(got->getLabel().toUtf8(), want->getLabel().toUtf8());
    EXPECT_EQ(got->getKind(), want->getKind());
    EXPECT_EQ(got->getSecondPart(), want->getSecondPart());
}

TEST_F(PostContentTest, StyleTargetsBelongToTheParentPostList) {
    for (bool withParent : {true, false}) {
        SCOPED_TRACE(withParent ? "with parent" : "without parent");
        // With no parent the expected owner is null, not the part itself, while the selectors and
        // labels stay the same.
        CZoPart* owner = withParent ? &parent : nullptr;
        ASSERT_TRUE(attachPart(owner));

        CZoStyleHelperArray expected;
        expected.Add(new CZoStyleHelper(owner, u"&.zo-wp-post-list> article> .entry-content", u"パーツトップ",
                                        CZoStyleHelper::KIND_PART_TOP_CONTENT, part));
        // The text editor appends its targets behind the top target. The comparison goes by index,
        // so this order is part of what is tested.
        CZoTextEditor::getInstance()->getTextHelpers(expected, part, false);

        CZoStyleHelperArray helpers;
        part->getStyleHelpers(helpers);
        // Stops before the loop when the sizes differ, since the loop indexes both arrays with the
        // same counter.
        ASSERT_EQ(helpers.GetSize(), expected.GetSize());
        for (int i = 0; i < helpers.GetSize(); ++i) expectSameTarget(helpers[i], expected[i], i);

        part->detach();
        part->release();
        part = nullptr;
    }
}

TEST_F(PostContentTest, QueriesIdsAndLabel) {
    ASSERT_TRUE(attachPart(&parent));
    EXPECT_FALSE(part->canContain(nullptr));
    EXPECT_FALSE(part->canContain(&parent));
    EXPECT_EQ(part->getPartTopSelector().toUtf8(), "&.zo-wp-post-list> article> .entry-content");
    // Styles are owned by the parent list, which matches the top selector starting at the list's
    // class rather than at this part.
    EXPECT_EQ(part->getStyleOwner(), &parent);

    // The site knows an id for the part even though the view shows none, and the anchor is that id
    // behind a "#".
    const CString id = site.getPartId(part);
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_EQ(part->getPartId().toUtf8(), id.toUtf8());
    EXPECT_EQ(part->getAnchor().toUtf8(), "#" + id.toUtf8());

    EXPECT_EQ(part->getLabel().toUtf8(), "投稿内容");
    // The body is changed and the part updated to show that the label is fixed and does not follow
    // the text.
    setBody(u"何か");
    CZoUpdateState state;
    state.markElement(content);
    part->update(&state);
    EXPECT_EQ(part->getLabel().toUtf8(), "投稿内容");
}

}  // namespace
