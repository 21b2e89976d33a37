#!/usr/bin/env node
// Compares the pages WordPress renders from the exported theme with the editor
// preview, in headless Chromium (Debian's chromium, driven over its DevTools
// pipe: no package beyond node itself).
//
//   titles     the titles of a post list, in order, are those the preview lists
//              for the same settings on the site's real posts (flag-clear form)
//   page 2     the list's page navigation leads to the next posts
//   more       the "more" link leads to the list of the post type's posts
//   no posts   a list whose filter matches nothing says "投稿記事がありません。"
//   labels     the page navigation's links read as the preview's on their side
//   structure  every style target of every part matches an element of the
//              WordPress page exactly when it matches one in the preview (except
//              inside a post's content)
//   entry      a single post's template shows the visited post (title, terms)
//   archive    an archive template shows the archive's posts, and its page 2
//   widgets    a widget area shows the widgets assigned to its sidebar
//   login      the login button is WordPress's log-in link
//   title      a page has one title element
//
// Prints one line per failure (page, part, what differs) and ends with
// "N passed, N failed".
//
// The sample site (examples/wp-site) is chosen for this: no two posts of a type
// share a date or a title (the database breaks ties its own way), the news
// titles are numbered apart from their dates (so that title order and date
// order list different posts), and each two-value filter lists fewer posts
// than either of its values alone.
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('../support/chromium.js');

// The post lists whose posts are compared: page id, the list's position among
// the page's post lists, and what is checked beyond the titles of page 1.
// A list without an order key keeps the site's list order in the preview, and
// WordPress sorts it by date, newest first: the sample's page lists hold their
// posts newest first, as the editor's own lists do, so that both show the same.
// A list without an order key but with the order "ASC" is therefore not in the
// sample (WordPress would list it oldest first, the preview newest first).
// The content-area lists of the archive and post pages are not in this table:
// they show WordPress's main query (see the entry and archive checks).
const LISTS = [
  // page      n  settings, for the reader of failures                   checks
  ['home',     0, 'news, date view, date DESC, 5 per page',              ['more']],
  ['home',     1, 'post, full view, date DESC, 3 per page, pages',       ['page2']],
  ['blog',     0, 'post, content view, category 技術, date DESC, 6 per page', ['more']],
  ['blog',     1, 'post, title view, CSS and 技術, date ASC',            []],
  ['blog',     2, 'post, title view, 日記 and PHP: no post',             ['noposts']],
  ['news',     0, 'news, simple view, title ASC, 10 per page',           ['more']],
  ['news',     1, 'news, title view, title DESC, 4 per page',            ['more']],
  ['news',     2, 'news, simple view, date ASC, 4 per page, pages',      ['page2']],
  ['works',    0, 'works, thumbnail view, works_area 東京, no order key', ['more']],
  ['works',    1, 'works, title view, category key value Web, no order key', []],
  ['works',    2, 'works, date view, 東京;works_area and Web, date ASC', []],
  ['about',    0, 'news, title view, title ASC, 4 per page, pages',      ['page2']],
  ['about',    1, 'works, simple view, title DESC, 3 per page, pages',   ['page2']],
  ['about',    2, 'post, title view, date, no order (DESC), 5 per page', []],
];

// WordPress's "posts per page" reading setting (wp_install.php): the page size
// of an archive.
const ARCHIVE_PAGE_SIZE = 10;

const NO_POSTS = '投稿記事がありません。';

function args() {
  const a = {};
  for (let i = 2; i < process.argv.length; i += 2) a[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  return a;
}

// --- What is read off a page (runs inside the page).
function readPage({ parts }) {
  const plain = (selector) => selector.replace(/:(link|visited|hover)\b/g, '');
  const lists = [...document.querySelectorAll('[class*="mur-viewtype-"]')].map((root) => ({
    titles: [...root.querySelectorAll(
      ':scope > article > header > h4 > a, :scope > dl > dd > a, :scope > dl > dt > a, :scope > ul > li > a')]
      .map((a) => a.textContent.trim()),
    noPosts: [...root.querySelectorAll(':scope > p.postlist-nopost')].map((p) => p.textContent.trim()),
    more: [...root.querySelectorAll(':scope > .mur-more-entry a')].map((a) => a.href),
    nav: [...root.querySelectorAll(':scope > nav a')].map((a) => a.href),
    navLabels: [...root.querySelectorAll(':scope > nav > div > a')]
      .map((a) => ({ side: a.parentElement.className, text: a.textContent.trim() })),
    headings: [...root.querySelectorAll(':scope > article > header > h1')].map((h) => h.textContent.trim()),
    footers: [...root.querySelectorAll(':scope > article > footer')].map((f) => f.textContent),
    viewType: (root.className.match(/mur-viewtype-(\S+)/) || [])[1],
    postType: (root.className.match(/mur-posttype-(\S+)/) || [])[1],
  }));
  const found = parts.map((part) => {
    const root = document.getElementById(part.id);
    if (!root) return { id: part.id, root: false };
    const rootSelector = `[id="${part.id}"]`;
    const targets = part.targets.map((t) => {
      const selector = plain(t.selector).split('&').join(rootSelector);
      try {
        return document.querySelector(selector) ? 1 : 0;
      } catch (e) {
        return -1;
      }
    });
    return {
      id: part.id,
      root: true,
      targets,
      widgets: [...root.querySelectorAll(':scope > aside.widget')].map((w) => w.id),
      links: [...root.querySelectorAll('a')].map((a) => ({ href: a.getAttribute('href'), text: a.textContent.trim() })),
    };
  });
  return { lists, parts: found, title: document.title, titleElements: document.querySelectorAll('title').length };
}

async function main() {
  const a = args();
  const pageLines = fs.readFileSync(a.pages, 'utf8').trim().split('\n').map((l) => l.split(' '));
  const urls = new Map(pageLines.filter((l) => l[0] === 'page').map((l) => [l[1], l[2]]));
  const listUrls = new Map(pageLines.filter((l) => l[0] === 'list').map((l) => [l[1], l[2]]));
  const sidebars = new Map(pageLines.filter((l) => l[0] === 'sidebar').map((l) => [l[1], l.slice(2)]));
  const partsByPage = new Map(JSON.parse(fs.readFileSync(a.parts, 'utf8')).map((p) => [p.id, p]));
  const previewFile = (folder, page) => 'file://' + path.join(folder, 'pages', page.html.replace(/\\/g, '/'));
  const sourceOf = (page) => fs.readFileSync(path.join(a.site, page.html.replace(/\.html$/, '.xhtml')), 'utf8');
  // The tag names of a page's part elements, in document order (the order of
  // the parts).
  const partTags = (page) => [...sourceOf(page).matchAll(/<([\w-]+)[^>]*\bdata-zo-part="[^"]*"[^>]*>/g)]
    .map((m) => m[1]);
  // A list whose filter matches nothing has sample entries in the WordPress
  // form of the preview: its structure is checked by its "no posts" case.
  const noPostLists = new Set(LISTS.filter((l) => l[3].includes('noposts')).map((l) => `${l[0]}/${l[1]}`));
  const partsOf = (page) => page.parts.map((p, index) => ({ ...p, index })).filter((p) => p.available && p.attached);

  // The site's posts as WordPress's main query lists them on the pages the test
  // visits (wp_seed.php): a single post's template with the type's oldest post, a
  // type's archive, and for blog posts the category 技術 with its subcategories.
  const manifest = JSON.parse(fs.readFileSync(path.join(a.site, 'site.json'), 'utf8'));
  const sitePage = (id) => manifest.pages.find((p) => p.id === id);
  const valuesOf = (v) => (Array.isArray(v) ? v : String(v ?? '').split(',')).map((x) => x.trim()).filter(Boolean);
  const published = (type) => manifest.pages
    .filter((p) => p.kind === 'post' && !p.template && !p.hidden && p['post-type'] === type)
    .sort((x, y) => Date.parse(y.date) - Date.parse(x.date));
  const archivePosts = (p) => {
    let posts = published(p['post-type']);
    if (p['post-type'] === 'post') {
      const categories = manifest.taxonomies.find((t) => t.id === 'category').categories;
      const wanted = new Set(['技術', ...categories.filter((c) => c.parent === '技術').map((c) => c.name)]);
      posts = posts.filter((q) => valuesOf(q.taxonomies?.category).some((v) => wanted.has(v)));
    }
    return posts.map((q) => q.title);
  };
  const onePageArchive = (page) => sitePage(page.id)?.kind === 'archive' &&
    archivePosts(sitePage(page.id)).length <= ARCHIVE_PAGE_SIZE;

  let passed = 0;
  let failed = 0;
  const covered = { lists: 0, page2: 0, more: 0, noposts: 0, pages: 0, parts: 0, targets: 0, areas: 0, logins: 0,
    labels: 0, entries: 0, archives: 0 };
  const check = (ok, where, what) => {
    if (ok) {
      passed++;
    } else {
      failed++;
      console.log(`FAIL ${where}: ${what}`);
    }
  };
  // Each navigation link WordPress shows reads as the preview's link on its side.
  const checkLabels = (where, want, got) => {
    covered.labels++;
    check(got.navLabels.length > 0, where, 'WordPress shows no navigation link');
    for (const link of got.navLabels) {
      const same = want.navLabels.find((l) => l.side === link.side);
      check(same && same.text === link.text, where,
        `the ${link.side} link reads "${link.text}" in WordPress, "${same ? same.text : '(none)'}" in the preview`);
    }
  };
  const firstDifference = (want, got) => {
    for (let i = 0; i < Math.max(want.length, got.length); i++)
      if (want[i] !== got[i])
        return `entry ${i + 1}: preview "${want[i] ?? '(none)'}", WordPress "${got[i] ?? '(none)'}"`;
    return '';
  };

  const browser = new Browser(a['browser-pid-file'], a.scratch);
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => {
      browser.proc.kill('SIGKILL');
      process.exit(1);
    });
  }
  try {
    await browser.open();
    const shotsDir = path.join(a.out, 'screenshots');
    fs.rmSync(shotsDir, { recursive: true, force: true });
    fs.mkdirSync(shotsDir, { recursive: true });
    const shotTaken = new Set();
    const wordpress = new Map();
    const preview = new Map();
    const previewPosts = new Map();
    const previewAll = new Map();

    for (const [id, url] of urls) {
      const page = partsByPage.get(id);
      if (!page) {
        check(false, id, 'zohost parts lists no such page');
        continue;
      }
      const parts = partsOf(page);
      await browser.load(url);
      wordpress.set(id, await browser.evaluate(readPage, { parts }));
      const errors = await browser.evaluate(() => {
        const text = document.body ? document.body.innerText : '';
        return (text.match(/(Fatal error|Warning|Notice|Deprecated|Parse error): [^\n]*/g) || []).slice(0, 3);
      });
      check(errors.length === 0, `${id} (${url})`, `PHP reports: ${errors.join(' | ')}`);
      check(wordpress.get(id).titleElements === 1, `${id} (${url})`,
        `${wordpress.get(id).titleElements} title elements, not one`);
      covered.pages++;
      for (const list of wordpress.get(id).lists) {
        if (!list.viewType || shotTaken.has(list.viewType)) continue;
        shotTaken.add(list.viewType);
        await browser.screenshot(path.join(shotsDir, `${list.viewType}-${id}.png`));
      }
      fs.writeFileSync(path.join(a.out, `wordpress-${id}.html`),
        await browser.evaluate(() => document.documentElement.outerHTML));
      await browser.load(previewFile(a.preview, page));
      preview.set(id, await browser.evaluate(readPage, { parts }));
      await browser.load(previewFile(a['preview-posts'], page));
      previewPosts.set(id, await browser.evaluate(readPage, { parts: [] }));
      await browser.load(previewFile(a['preview-all'], page));
      previewAll.set(id, await browser.evaluate(readPage, { parts: [] }));
    }

    // (2) titles, page 2, more link; (5) no posts.
    for (const [id, n, settings, extra] of LISTS) {
      const where = `${id}, post list ${n + 1} (${settings})`;
      covered.lists++;
      for (const e of extra) covered[e]++;
      const wp = wordpress.get(id)?.lists[n];
      const want = previewPosts.get(id)?.lists[n];
      if (!wp || !want) {
        check(false, where, `no such post list (${!wp ? 'WordPress' : 'preview'})`);
        continue;
      }
      check(firstDifference(want.titles, wp.titles) === '', where, `titles differ at ${firstDifference(want.titles, wp.titles)}`);
      if (!extra.includes('noposts')) {
        check(want.titles.length > 0, where, 'the preview lists no posts; the case needs a filter that matches some');
      } else {
        check(want.titles.length === 0, where, 'the preview lists posts; the case needs a filter that matches none');
        check(wp.noPosts.length === 1 && wp.noPosts[0] === NO_POSTS, where,
          `WordPress shows ${JSON.stringify(wp.noPosts)} instead of "${NO_POSTS}"`);
      }
      if (extra.includes('more')) {
        check(wp.more.length === 1, where, `WordPress shows ${wp.more.length} "more" links`);
        if (wp.more.length === 1) {
          await browser.load(wp.more[0]);
          const target = await browser.evaluate(readPage, { parts: [] });
          const want = listUrls.get(wp.postType);
          check(wp.more[0] === want && target.lists.some((l) => l.postType === wp.postType && l.titles.length > 0),
            where, `the "more" link leads to ${wp.more[0]}, not to the list of all ${wp.postType} posts (${want})`);
        }
      }
      if (extra.includes('page2')) {
        const perPage = want.titles.length;
        const next = previewAll.get(id).lists[n].titles.slice(perPage, 2 * perPage);
        check(wp.nav.length === 1, where, `page 1 shows ${wp.nav.length} navigation links, not the one to page 2`);
        const labels = preview.get(id)?.lists[n];
        if (labels) checkLabels(`${where}, labels`, labels, wp);
        if (wp.nav.length >= 1) {
          await browser.load(wp.nav[0]);
          const second = (await browser.evaluate(readPage, { parts: [] })).lists[n];
          if (labels && second) checkLabels(`${where}, page 2 labels`, labels, second);
          const got = second ? second.titles : [];
          check(next.length > 0 && firstDifference(next, got) === '', `${where}, page 2 (${wp.nav[0]})`,
            next.length ? `titles differ at ${firstDifference(next, got)}` : 'the preview has no posts for page 2');
        }
      }
    }

    // (3) structure, (4) widgets and login.
    for (const [id] of urls) {
      const page = partsByPage.get(id);
      if (!page) continue;
      const parts = partsOf(page);
      const source = sourceOf(page);
      const areaNames = [...source.matchAll(/data-zo-part="wp-widget-area"[^>]*>\s*<name>([^<]*)<\/name>/g)]
        .map((m) => m[1]);
      const tags = partTags(page);
      let area = 0;
      let list = 0;
      parts.forEach((part, i) => {
        if (part.template === 'wp-post-list') {
          const n = list++;
          if (noPostLists.has(`${id}/${n}`)) return;
        }
        const contentArea = part.template === 'wp-post-list' && tags[part.index] === 'content';
        const wp = wordpress.get(id).parts[i];
        const pv = preview.get(id).parts[i];
        const where = `${id}, ${part.template} ${part.id}`;
        check(wp.root && pv.root, where, `root element missing in ${wp.root ? 'the preview' : 'WordPress'}`);
        if (!wp.root || !pv.root) return;
        covered.parts++;
        part.targets.forEach((t, k) => {
          // Inside a post's content the elements are the author's, not the theme's
          // (the preview's sample body has every heading, the seeded posts have not).
          if (/\.entry-content\s+\S/.test(t.selector)) return;
          // An archive of one page has no page navigation in WordPress, where the
          // editor's archive template always shows it.
          if (contentArea && /> nav\b/.test(t.selector) && !wp.targets[k] && onePageArchive(page)) return;
          covered.targets++;
          const ok = wp.targets[k] === pv.targets[k] && wp.targets[k] >= 0;
          const state = (v) => (v < 0 ? 'is no valid selector' : v ? 'matches' : 'matches nothing');
          check(ok, where, `style target "${t.label}" ${t.selector}: ${state(pv.targets[k])} in the preview, ` +
            `${state(wp.targets[k])} in WordPress`);
        });
        if (part.template === 'wp-widget-area') {
          covered.areas++;
          const name = (areaNames[area++] || 'ウィジェットエリア').replace(/ /g, '_');
          const want = sidebars.get(name) || [];
          check(want.length > 0 && want.join(' ') === wp.widgets.join(' '), where,
            `widget area "${name}" shows [${wp.widgets.join(' ')}], its sidebar holds [${want.join(' ')}]`);
        }
        if (part.template === 'wp-login-button') {
          covered.logins++;
          const login = wp.links.filter((l) => /\/wp-login\.php(\?|$)/.test(l.href || '') && l.text);
          check(login.length === 1, where, `no log-in link of WordPress: ${JSON.stringify(wp.links)}`);
        }
      });
    }

    // (6) The content area of single posts and archives: WordPress's main query.
    for (const [id] of urls) {
      const page = partsByPage.get(id);
      const p = sitePage(id);
      if (!page || !p || !['post', 'archive'].includes(p.kind)) continue;
      const tags = partTags(page);
      // The content-area list, and its place among the page's post lists.
      const at = tags.indexOf('content');
      if (at < 0 || page.parts[at]?.template !== 'wp-post-list') continue;
      const n = page.parts.slice(0, at).filter((q) => q.template === 'wp-post-list').length;
      const got = wordpress.get(id).lists[n];
      const want = preview.get(id).lists[n];
      const where = `${id}, content area`;
      if (!got || !want) {
        check(false, where, `no content-area list (${!got ? 'WordPress' : 'preview'})`);
        continue;
      }
      if (p.kind === 'post') {
        covered.entries++;
        const post = published(p['post-type']).at(-1);
        check(got.headings.length === 1 && got.headings[0] === post.title, where,
          `shows ${JSON.stringify(got.headings)}, not the visited post "${post.title}"`);
        const terms = Object.values(post.taxonomies ?? {}).flatMap(valuesOf);
        const footer = got.footers[0] ?? '';
        const missing = terms.filter((t) => !footer.includes(t));
        check(terms.length > 0 && missing.length === 0, where, `the footer "${footer}" lacks: ${missing.join(' | ')}`);
        checkLabels(`${where}, labels`, want, got);
        continue;
      }
      covered.archives++;
      const posts = archivePosts(p);
      const first = posts.slice(0, ARCHIVE_PAGE_SIZE);
      check(first.length > 0 && firstDifference(first, got.titles) === '', where,
        `titles differ at ${firstDifference(first, got.titles)}`);
      if (posts.length <= ARCHIVE_PAGE_SIZE) {
        check(got.nav.length === 0, where, 'an archive of one page shows a page navigation');
        continue;
      }
      checkLabels(`${where}, labels`, want, got);
      if (got.nav.length === 1) {
        await browser.load(got.nav[0]);
        const second = (await browser.evaluate(readPage, { parts: [] })).lists[n];
        const next = posts.slice(ARCHIVE_PAGE_SIZE, 2 * ARCHIVE_PAGE_SIZE);
        check(second && firstDifference(next, second.titles) === '', `${where}, page 2 (${got.nav[0]})`,
          `titles differ at ${firstDifference(next, second ? second.titles : [])}`);
        if (second) checkLabels(`${where}, page 2 labels`, want, second);
      } else {
        check(false, where, `page 1 shows ${got.nav.length} navigation links, not the one to page 2`);
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`covered: ${covered.lists} post lists (titles in order; page 2 of ${covered.page2}, ` +
    `the "more" link of ${covered.more}, no posts in ${covered.noposts}), ${covered.pages} pages free of PHP ` +
    `errors, ${covered.targets} style targets of ${covered.parts} parts, ${covered.areas} widget areas, ` +
    `${covered.logins} login buttons, the navigation labels of ${covered.labels} pages, ${covered.entries} single ` +
    `posts, ${covered.archives} archives`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((e) => {
  console.log(`FAIL the comparison stopped: ${e.stack || e}`);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
});
