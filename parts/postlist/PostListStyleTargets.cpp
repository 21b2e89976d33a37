// The post list's style targets: the pieces of its preview that the style editor
// offers, in the order of the preview's structure. Which groups appear depends on the
// site's mode, the target, the current page's template flag, the view type and the
// pagination setting. The host's generic part-top target is not offered.
#include <span>

#include "host/ZoPage.h"
#include "host/ZoPartTemplate.h"
#include "host/ZoSite.h"
#include "host/ZoStyleHelper.h"
#include "host/ZoTextEditor.h"
#include "parts/postlist/ZoPartPostList.h"

namespace {

// One target: appended to the root selector without a separator.
struct StyleTarget {
    const char16_t* label;
    const char16_t* suffix;
    int kind;
};

constexpr int kBlock = CZoStyleHelper::KIND_BLOCK;
constexpr int kImage = CZoStyleHelper::KIND_IMAGE;

// The archive page's heading. The space before the second ">" is how the editor
// has always written it; keep it.
const StyleTarget kArchiveTitle[] = {
    {u"アーカイブタイトル", u"> header > h1", kBlock},
};

const StyleTarget kListTitle[] = {
    {u"一覧タイトル", u"> h3", kBlock},
    {u"一覧タイトルリンク", u"> h3> a:link", kBlock},
    {u"一覧タイトル訪問済みリンク", u"> h3> a:visited", kBlock},
    {u"一覧タイトルマウスホバー時のリンク", u"> h3> a:hover", kBlock},
};

const StyleTarget kArticleHeader[] = {
    {u"投稿", u"> article", kBlock},
    {u"投稿ヘッダー", u"> article> header", kBlock},
};

// A single post's page shows its title as a plain h1.
const StyleTarget kEntryTitle[] = {
    {u"投稿タイトル", u"> article> header> h1", kBlock},
};

const StyleTarget kListedPostTitle[] = {
    {u"投稿タイトル", u"> article> header> h4", kBlock},
    {u"投稿タイトルリンク", u"> article> header> h4> a:link", kBlock},
    {u"投稿タイトル訪問済みリンク", u"> article> header> h4> a:visited", kBlock},
    {u"投稿タイトルマウスホバー時のリンク", u"> article> header> h4> a:hover", kBlock},
};

const StyleTarget kFullBody[] = {
    {u"アイキャッチ画像", u"> article> p> img", kImage},
    {u"投稿内容", u"> article> .entry-content", kBlock},
    {u"投稿フッター", u"> article> footer", kBlock},
    {u"投稿フッターリンク", u"> article> footer a:link", kBlock},
    {u"投稿フッター訪問済みリンク", u"> article> footer a:visited", kBlock},
    {u"投稿フッターマウスホバー時のリンク", u"> article> footer a:hover", kBlock},
};

const StyleTarget kSimpleBody[] = {
    {u"投稿内容", u"> article> div", kBlock},
    {u"投稿フッター", u"> article> footer", kBlock},
};

const StyleTarget kThumbnailBody[] = {
    {u"アイキャッチ画像", u"> article> p> img", kImage},
    {u"投稿内容", u"> article> div", kBlock},
};

const StyleTarget kDateBody[] = {
    {u"投稿リスト", u"> dl", kBlock},
    {u"日付", u"> dl> dt", kBlock},
    {u"投稿タイトル", u"> dl> dd", kBlock},
    {u"投稿タイトルリンク", u"> dl> dd> a:link", kBlock},
    {u"投稿タイトル訪問済みリンク", u"> dl> dd> a:visited", kBlock},
    {u"投稿タイトルマウスホバー時のリンク", u"> dl> dd> a:hover", kBlock},
};

// The content view's order (the body between the link and the visited link) is
// the editor's own.
const StyleTarget kContentBody[] = {
    {u"投稿リスト", u"> dl", kBlock},
    {u"投稿タイトル", u"> dl> dt", kBlock},
    {u"投稿タイトルリンク", u"> dl> dt> a:link", kBlock},
    {u"投稿内容", u"> dl> dd", kBlock},
    {u"投稿タイトル訪問済みリンク", u"> dl> dt> a:visited", kBlock},
    {u"投稿タイトルマウスホバー時のリンク", u"> dl> dt> a:hover", kBlock},
};

const StyleTarget kTitleBody[] = {
    {u"投稿リスト", u"> ul", kBlock},
    {u"投稿タイトル", u"> ul> li", kBlock},
    {u"投稿タイトルリンク", u"> ul> li> a:link", kBlock},
    {u"投稿タイトル訪問済みリンク", u"> ul> li> a:visited", kBlock},
    {u"投稿タイトルマウスホバー時のリンク", u"> ul> li> a:hover", kBlock},
};

const StyleTarget kPagination[] = {
    {u"ページネーション", u"> nav", kBlock},
    {u"ページネーションリンク", u"> nav a:link", kBlock},
    {u"ページネーション訪問済みリンク", u"> nav a:visited", kBlock},
    {u"ページネーションマウスホバー時のリンク", u"> nav a:hover", kBlock},
};

const StyleTarget kMore[] = {
    {u"続き", u"> .mur-more-entry", kBlock},
    {u"続きリンク", u"> .mur-more-entry a:link", kBlock},
    {u"続き訪問済みリンク", u"> .mur-more-entry a:visited", kBlock},
    {u"続きマウスホバー時のリンク", u"> .mur-more-entry a:hover", kBlock},
};

std::span<const StyleTarget> bodyTargets(int viewType) {
    switch (viewType) {
    case CZoPartPostList::VIEW_SIMPLE: return kSimpleBody;
    case CZoPartPostList::VIEW_THUMBNAIL: return kThumbnailBody;
    case CZoPartPostList::VIEW_DATE: return kDateBody;
    case CZoPartPostList::VIEW_CONTENT: return kContentBody;
    case CZoPartPostList::VIEW_TITLE: return kTitleBody;
    default: return kFullBody;  // full, and any value outside the six
    }
}

// The views that show an article per post (and so its header and text).
bool showsArticles(int viewType) {
    return viewType == CZoPartPostList::VIEW_FULL || viewType == CZoPartPostList::VIEW_SIMPLE ||
           viewType == CZoPartPostList::VIEW_THUMBNAIL;
}

void addTargets(CZoStyleHelperArray& helpers, CZoPart* owner, const CString& root,
                std::span<const StyleTarget> targets) {
    for (const StyleTarget& t : targets) helpers.Add(new CZoStyleHelper(owner, root + t.suffix, t.label, t.kind, nullptr));
}

}  // namespace

void CZoPartPostList::getStyleHelpers(CZoStyleHelperArray& helpers) {
    const CZoPartTemplate* partTemplate = getTemplate();
    const CString root = u"&.zo-" + (partTemplate ? partTemplate->getName() : CString(u"wp-post-list"));

    const CZoSite* site = getSite();
    const bool wordPress = site && site->isWordPress();
    const CZoPage* currentPage = site ? site->getCurrentPage() : nullptr;
    const bool templatePage = currentPage && currentPage->isTemplate();
    const int viewType = getViewType();

    // 1. Part top.
    int topKind = CZoStyleHelper::KIND_BLOCK;
    if (!wordPress)
        topKind = isArchiveOrEntry() ? CZoStyleHelper::KIND_PART_TOP_CONTENT : CZoStyleHelper::KIND_PART_TOP_LIST;
    helpers.Add(new CZoStyleHelper(this, root, u"パーツトップ", topKind, nullptr));

    // 2. Title area: the archive heading on an archive template, the list's own
    // title outside the content area, nothing otherwise.
    if (templatePage && m_target == u"archive")
        addTargets(helpers, this, root, kArchiveTitle);
    else if (!isArchiveOrEntry())
        addTargets(helpers, this, root, kListTitle);

    // 3. Article header.
    if (showsArticles(viewType)) {
        addTargets(helpers, this, root, kArticleHeader);
        addTargets(helpers, this, root, m_target == u"entry" ? std::span<const StyleTarget>(kEntryTitle)
                                                             : std::span<const StyleTarget>(kListedPostTitle));
    }

    // 4. Body of the view type.
    addTargets(helpers, this, root, bodyTargets(viewType));

    // 5. Navigation: page navigation exists only in a WordPress site's output.
    if (m_pagination && wordPress)
        addTargets(helpers, this, root, kPagination);
    else
        addTargets(helpers, this, root, kMore);

    // 6. The text inside the articles.
    if (showsArticles(viewType)) CZoTextEditor::getInstance()->getTextHelpers(helpers, this, templatePage);
}
