// The login button part: its preview, theme code, style target and queries.
#include <gtest/gtest.h>

#include <map>

#include "host/ZoDomUtil.h"
#include "parts/loginbutton/LoginButtonFixture.h"
#include "support/PhpRunner.h"

namespace {

// Runs wpConvert on a copy of before, so the result shows both the text that was already there and
// what the part added behind it. The values map starts empty. The tests expect the wp_loginout
// call for flag false and the serialized view for flag true.
CString convert(LoginButton& b, bool flag, const CString& before) {
    CString out = before;
    std::map<CString, CString> values;
    b.part->wpConvert(out, flag, u"theme", values);
    return out;
}

TEST(LoginButtonPreview, LinkInAWpLoginDiv) {
    LoginButton b;
    // The style child goes in before attach. Its text must come back from getStyleText, while the
    // exact markup comparison shows that it is not copied into the view.
    dom::Element* style = CZoDomUtil::addElement(b.element, u"style");
    CZoDomUtil::addText(style, u"a { color: red }");
    ASSERT_TRUE(b.attach());
    // The id is read from the site, and the part's own getPartId must agree with it.
    const CString id = b.site.getPartId(b.part);
    EXPECT_EQ(b.part->getPartId(), id);
    dom::Element* view = b.part->getViewElement();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dom::serialize(view).toUtf8(),
              (u"<div id=\"" + id + u"\" class=\"wp-login\"><a href=\"#\">ログイン</a></div>").toUtf8());
    EXPECT_EQ(view->getParentNode(), nullptr) << "placing the view is the host's";
    EXPECT_EQ(b.part->getStyleText().toUtf8(), "a { color: red }");
}

TEST(LoginButtonPreview, EveryAttachTakesTheLatestId) {
    LoginButton b;
    EXPECT_TRUE(b.part->getPartId().IsEmpty()) << "before the first attach";
    ASSERT_TRUE(b.attach());
    const CString first = b.part->getPartId();
    // Makes the site drop the id it gave the part, so the next attach has to produce a different
    // one. This is what lets the test tell a newly taken id from one the part remembered.
    b.site.forgetPart(b.part);
    ASSERT_TRUE(b.attach());
    const CString second = b.part->getPartId();
    EXPECT_NE(second, first);
    // The view has to carry the new id too, as the theme code repeats the view's opening tag.
    EXPECT_EQ(b.part->getViewElement()->getAttribute(u"id"), second);
}

TEST(LoginButtonThemeCode, CallBetweenTheViewTagsAfterWhatWasThere) {
    LoginButton b;
    ASSERT_TRUE(b.attach());
    const CString id = b.part->getPartId();
    // The PHP call stands where the preview has its link, between the same opening and closing
    // tags, and a newline follows the closing tag.
    EXPECT_EQ(convert(b, false, u"<p>before</p>\n").toUtf8(),
              (u"<p>before</p>\n<div id=\"" + id + u"\" class=\"wp-login\"><?php echo wp_loginout() ?></div>\n").toUtf8());
}

TEST(LoginButtonThemeCode, FlagTrueIsTheHostDefault) {
    LoginButton b;
    ASSERT_TRUE(b.attach());
    const CString out = convert(b, true, u"kept|");
    // Exact equality also shows that no newline follows the view here, unlike the output for flag
    // false.
    EXPECT_EQ(out.toUtf8(), "kept|" + dom::serialize(b.part->getViewElement()).toUtf8());
    EXPECT_LT(out.Find(u"wp_loginout"), 0);
}

TEST(LoginButtonThemeCode, NeverAttachedHasNoTagsToWrite) {
    LoginButton b;
    // Without an attach there is no view to take tags from, so the incoming text must come back
    // unchanged.
    EXPECT_EQ(convert(b, false, u"kept").toUtf8(), "kept");
}

TEST(LoginButtonThemeCode, LintsAndCallsWpLoginout) {
    const std::optional<PhpRunner> php = PhpRunner::find();
    if (!php) GTEST_SKIP() << "php not found";
    LoginButton b;
    ASSERT_TRUE(b.attach());
    const std::string code = convert(b, false, u"").toUtf8();
    const PhpRunner::Result lint = php->lint(code);
    EXPECT_EQ(lint.status, 0) << lint.output << "\n" << code;
    // Outside WordPress wp_loginout does not exist and calling it would be a fatal error, so a
    // stub is defined in front of the code. It returns the link instead of printing it because the
    // generated code does the echo. PHP swallows a newline directly after a closing PHP tag, but
    // here the div's end tag stands in between, so the final newline stays in the output.
    const PhpRunner::Result run =
        php->execute("<?php function wp_loginout() { return '<a href=\"/wp-login.php\">Log in</a>'; } ?>" + code);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string id = b.part->getPartId().toUtf8();
    EXPECT_EQ(run.output, "<div id=\"" + id + "\" class=\"wp-login\"><a href=\"/wp-login.php\">Log in</a></div>\n");
}

TEST(LoginButtonStyleTargets, HostTargetsThenTheLink) {
    LoginButton b;
    ASSERT_TRUE(b.attach());
    CZoStyleHelperArray host;
    // A bare host part on the same template supplies the expected host targets, so the test does
    // not depend on what they are.
    CZoPart plain(&b.partTemplate, nullptr);
    plain.getStyleHelpers(host);

    CZoStyleHelperArray got;
    b.part->getStyleHelpers(got);
    // An assertion rather than an expectation, because the loop and the lookup after it index got
    // up to host.GetSize().
    ASSERT_EQ(got.GetSize(), host.GetSize() + 1);
    for (int i = 0; i < host.GetSize(); ++i) {
        EXPECT_EQ(got[i]->getSelector(), host[i]->getSelector()) << "host target " << i;
        EXPECT_EQ(got[i]->getLabel(), host[i]->getLabel()) << "host target " << i;
        EXPECT_EQ(got[i]->getKind(), host[i]->getKind()) << "host target " << i;
    }
    // The part's own target comes last: with three host targets at 0 to 2, the link is at index 3.
    const CZoStyleHelper* link = got[host.GetSize()];
    EXPECT_EQ(link->getSelector().toUtf8(), "&> a:link");
    EXPECT_EQ(link->getLabel().toUtf8(), "リンク");
    EXPECT_EQ(link->getKind(), CZoStyleHelper::KIND_BLOCK);
    EXPECT_EQ(link->getOwner(), b.part);
    EXPECT_EQ(link->getSecondPart(), nullptr);
}

TEST(LoginButtonQueries, AnswersOfItsOwn) {
    LoginButton b;
    ASSERT_TRUE(b.attach());
    EXPECT_EQ(b.part->getPartTopSelector().toUtf8(), "&");
    EXPECT_TRUE(b.part->canContain(nullptr));
    EXPECT_EQ(b.part->getLabel().toUtf8(), "wp-login-button") << "the host's label";
}

}  // namespace
