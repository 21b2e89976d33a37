// Headless Chromium (Debian's chromium) driven over its DevTools pipe: no
// package beyond node itself. Used by the WordPress comparison and the live
// reload test.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// --- Chromium over --remote-debugging-pipe: JSON messages ended by a NUL byte.
class Browser {
  // pidFile: where the browser's process id goes, for the caller to stop it
  // should this program be killed before it closes the browser.
  // profileParent: the folder that receives the browser's profile folder.
  constructor(pidFile, profileParent) {
    this.profile = fs.mkdtempSync(path.join(profileParent || os.tmpdir(), 'zowp-chromium-'));
    // The browser's sandbox cannot start as root (a container's test user).
    const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
    this.proc = spawn('chromium', ['--headless', ...sandbox, '--disable-gpu', '--remote-debugging-pipe',
      '--no-first-run', '--disable-extensions', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--hide-scrollbars', `--user-data-dir=${this.profile}`,
      '--allow-file-access-from-files', 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.proc.stderr.on('data', () => {});
    if (pidFile) fs.writeFileSync(pidFile, `${this.proc.pid}\n`);
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.proc.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0;) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
        } else if (message.method) {
          this.listeners = this.listeners.filter((l) => !l(message));
        }
      }
    });
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  waitFor(method, sessionId, ms) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${method}`)), ms);
      this.listeners.push((m) => {
        if (m.method !== method || m.sessionId !== sessionId) return false;
        clearTimeout(timer);
        resolve(m.params);
        return true;
      });
    });
  }

  async open() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    await this.send('Page.enable', {}, sessionId);
    await this.send('Emulation.setDeviceMetricsOverride',
      { width: 1100, height: 900, deviceScaleFactor: 1, mobile: false }, sessionId);
    this.session = sessionId;
  }

  async load(url) {
    const loaded = this.waitFor('Page.loadEventFired', this.session, 20000);
    const result = await this.send('Page.navigate', { url }, this.session);
    if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
    await loaded;
  }

  async evaluate(fn, arg) {
    const expression = `(${fn.toString()})(${JSON.stringify(arg)})`;
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true }, this.session);
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || 'evaluation failed');
    return r.result.value;
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true },
      this.session);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // Asks the browser to quit and waits for it (killing it if it does not), then
  // removes its profile: once the browser is gone nothing writes there.
  async close() {
    const exited = new Promise((resolve) => {
      if (this.proc.exitCode !== null || this.proc.signalCode !== null) resolve();
      else this.proc.once('exit', resolve);
    });
    const timer = setTimeout(() => this.proc.kill('SIGKILL'), 5000);
    this.send('Browser.close').catch(() => this.proc.kill('SIGKILL'));
    await exited;
    clearTimeout(timer);
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (e) {
      console.error(`the browser's profile ${this.profile} stays: ${e.message}`);
    }
  }
}

module.exports = { Browser };
