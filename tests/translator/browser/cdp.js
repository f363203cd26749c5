'use strict';
// A small client of the Chrome DevTools protocol over --remote-debugging-pipe:
// the browser reads commands from its fd 3 and answers on fd 4, one JSON
// message per NUL-terminated chunk.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
  static launch(executable) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvinel-chromium-'));
    const child = spawn(executable, [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--window-size=900,700',
      'about:blank',
    ], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) {
        reject(new Error(`${method}: ${message.error.message}`));
      } else {
        resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) {
      listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) {
      message.sessionId = sessionId;
    }
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // A new tab, attached in flat mode: its commands carry its session id.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), delay(3000)]);
    } catch (ignored) {
      // already gone
    }
    await Promise.race([this.exited, delay(3000)]);
    this.child.kill('SIGKILL');
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async frames() {
    const { frameTree } = await this.send('Page.getFrameTree');
    const all = [];
    const walk = (node) => {
      all.push(node.frame);
      (node.childFrames || []).forEach(walk);
    };
    walk(frameTree);
    return all;
  }

  async frameNamed(name) {
    return (await this.frames()).find((frame) => frame.name === name);
  }

  // Evaluates an expression in a fresh isolated world of the frame: it sees
  // the frame's document, not the page's own script variables.
  async evaluate(frameId, expression) {
    const { executionContextId } = await this.send('Page.createIsolatedWorld',
      { frameId, worldName: 'check' });
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, contextId: executionContextId, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception
        ? exceptionDetails.exception.description : exceptionDetails.text}`);
    }
    return result.value;
  }

  async click(x, y) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
    }
  }
}

function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function waitFor(what, condition, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    try {
      last = await condition();
      if (last) {
        return last;
      }
    } catch (error) {
      last = error.message;  // frames come and go while they load
    }
    await delay(50);
  }
  throw new Error(`timed out waiting for ${what} (last: ${last})`);
}

module.exports = { Browser, Page, waitFor, delay };
