#!/usr/bin/env node
// zohost serve in a browser: a page open in headless Chromium shows a panel edit
// (zohost properties with scripted actions) without being reloaded by hand, then
// the error page when the site stops reading, then the page again once it reads.
//
//   node live-reload.js ZOHOST SITE SCRATCH
// SITE is copied into SCRATCH (which this program empties and removes). Every
// process it starts is stopped on the way out. Ends with "N passed, N failed".
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Browser } = require('../support/chromium.js');

const [zohost, fixture, scratchParent] = process.argv.slice(2);
if (!zohost || !fixture || !scratchParent) {
  console.error('usage: live-reload.js ZOHOST SITE SCRATCH');
  process.exit(2);
}
const WAIT = 20000;
fs.mkdirSync(scratchParent, { recursive: true });
const scratch = fs.mkdtempSync(path.join(scratchParent, 'live-reload-'));
const site = path.join(scratch, 'site');
fs.cpSync(fixture, site, { recursive: true });

let server;
let browser;
let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else {
    failed++;
    console.log(`FAIL: ${what}`);
  }
}

// Should this program end another way (a failure, a signal, the test's time
// limit), the server and the browser go with it.
const alive = (p) => p && p.exitCode === null && p.signalCode === null;
process.on('exit', () => {
  if (alive(server)) server.kill('SIGKILL');
  if (browser && alive(browser.proc)) browser.proc.kill('SIGKILL');
});
for (const [signal, status] of [['SIGINT', 130], ['SIGTERM', 143], ['SIGHUP', 129]]) process.on(signal, () => process.exit(status));

// The server's output so far, and a promise of the next line that holds text.
let serverText = '';
function serverLine(text, ms = WAIT) {
  const from = serverText.length;
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the server did not say "${text}":\n${serverText}`)), ms);
    const look = () => {
      const at = serverText.indexOf(text, from);
      if (at < 0) return;
      clearTimeout(timer);
      server.stdout.off('data', look);
      resolve(serverText.slice(at).split('\n')[0]);
    };
    server.stdout.on('data', look);
  });
}

function run(args) {
  return new Promise((resolve) => {
    const p = spawn(zohost, args, { stdio: ['ignore', 'pipe', 'pipe'], timeout: WAIT });
    let out = '';
    p.stdout.on('data', (d) => { out += d; });
    p.stderr.on('data', (d) => { out += d; });
    p.on('close', (status) => resolve({ status, out }));
  });
}

const readList = () => {
  const h = document.querySelector('#zo-part-1 h3');
  return { title: h ? h.textContent.trim() : null, marked: window.zowpMarked === true,
    error: (document.querySelector('.zohost-site-error .file') || {}).textContent || null };
};

async function main() {
  // Through timeout(1): should this program be killed outright, the server still
  // ends after its time (timeout passes SIGTERM on to it as well).
  server = spawn('timeout', ['--kill-after=5', '100', zohost, 'serve', site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  server.stdout.setEncoding('utf8');
  server.stdout.on('data', (d) => { serverText += d; });
  const first = serverLine('preview built');
  const port = Number((await serverLine('http://127.0.0.1:')).match(/127\.0\.0\.1:(\d+)/)[1]);
  await first;

  browser = new Browser(null, scratch);
  await browser.open();
  await browser.load(`http://127.0.0.1:${port}/pages/index.html`);
  const before = await browser.evaluate(readList);
  check(before.title === '一覧', `the page shows the list's title 一覧 (shows ${before.title})`);
  // A mark on the loaded document: a reload leaves a document without it.
  await browser.evaluate(() => { window.zowpMarked = true; });

  // The panel: a new title, OK. The page reloads by itself.
  let reloaded = browser.waitFor('Page.loadEventFired', browser.session, WAIT);
  let rebuilt = serverLine('preview built');
  const edit = await run(['properties', site, 'home', 'zo-part-1', '--do', 'type:26103:新しい一覧', '--do', 'click:26106']);
  check(edit.status === 0, `zohost properties wrote the page (status ${edit.status}):\n${edit.out}`);
  await rebuilt;
  await reloaded;
  const after = await browser.evaluate(readList);
  check(!after.marked, 'the page was reloaded');
  check(after.title === '新しい一覧', `the reloaded page shows the new title 新しい一覧 (shows ${after.title})`);

  // A manifest that does not read: the open page turns into the error page.
  const manifest = fs.readFileSync(path.join(site, 'site.json'), 'utf8');
  reloaded = browser.waitFor('Page.loadEventFired', browser.session, WAIT);
  fs.writeFileSync(path.join(site, 'site.json'), manifest.replace('"pages"', '"pages" ,'));
  await reloaded;
  const broken = await browser.evaluate(readList);
  check(broken.error === 'site.json', `the error page names site.json (names ${broken.error})`);

  // The next good save: the page again.
  reloaded = browser.waitFor('Page.loadEventFired', browser.session, WAIT);
  rebuilt = serverLine('preview built');
  fs.writeFileSync(path.join(site, 'site.json'), manifest);
  await rebuilt;
  await reloaded;
  const back = await browser.evaluate(readList);
  check(back.title === '新しい一覧' && !back.error, `the page is back (title ${back.title}, error ${back.error})`);
}

async function stopServer() {
  if (!alive(server)) return null;
  const exited = new Promise((resolve) => server.once('exit', (code) => resolve(code)));
  const timer = setTimeout(() => server.kill('SIGKILL'), 10000);
  server.kill('SIGTERM');
  const code = await exited;
  clearTimeout(timer);
  return code;
}

const deadline = setTimeout(() => {
  console.log('FAIL: the test did not end in time');
  process.exit(1);
}, 90000);

main()
  .catch((e) => check(false, e.message))
  .finally(async () => {
    if (browser) await browser.close();
    const code = await stopServer();
    check(code === 0, `the server stops on SIGTERM with status 0 (status ${code})`);
    fs.rmSync(scratch, { recursive: true, force: true });
    clearTimeout(deadline);
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  });
