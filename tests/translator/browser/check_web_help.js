'use strict';
// Makes a web help with zujshelp and uses it in headless Chromium as a
// person would: clicks the tree, follows a link, searches the keywords.
//   node check_web_help.js --zujshelp PATH --expect CASE.json
//        [--chromium PATH] [--make-project PATH] [--corvinel-build PATH]
//        [--screenshot FILE.png]
// CASE.json names a fixture folder (copied, then converted), a project to
// generate or a Corvinel project to write out first, and what the pages must
// show.
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { Browser, waitFor } = require('./cdp');
const { checkPictures } = require('./pictures');

function options() {
  const args = process.argv.slice(2);
  const result = { chromium: '/usr/bin/chromium' };
  for (let i = 0; i < args.length; i += 2) {
    result[args[i].replace(/^--/, '').replace(/-(.)/g, (m, c) => c.toUpperCase())] = args[i + 1];
  }
  return result;
}

// The project folder, a fresh copy of the fixture or a generated project.
function prepareProject(opts, testCase, work) {
  const project = path.join(work, 'project');
  if (testCase.generate) {
    execFileSync(opts.makeProject,
      [project, String(testCase.generate.items), String(testCase.generate.levels)]);
  } else if (testCase.corvinelProject) {
    // The authoring program writes the HTML Help Workshop project and pages.
    fs.cpSync(path.resolve(path.dirname(opts.expect), testCase.corvinelProject), project,
      { recursive: true });
    execFileSync(opts.corvinelBuild,
      [path.join(project, testCase.corvinelProject.split('/').pop() + '.cprj'),
        '--type', '0', '--no-tool']);
  } else {
    fs.cpSync(path.resolve(path.dirname(opts.expect), testCase.fixture), project,
      { recursive: true });
  }
  return project;
}

function translate(opts, testCase, project) {
  const output = path.join(project, 'TZuJSHelp');
  const imageFolders = (testCase.imageFolders || []).map((f) => path.join(project, f)).join(',');
  // The arguments are JavaScript (UTF-8) text: a UTF-8 locale says so.
  const options = testCase.fullTextSearch ? ['--search'] : [];
  execFileSync(opts.zujshelp, [...options, path.join(project, testCase.hhp), imageFolders, output,
    testCase.defaultTopic, testCase.title], { env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  return output;
}

// Every item of the menu frame with what a reader sees of it.
const MENU_ITEMS = `(() => {
  const isItem = (e) => e && e.tagName === 'DIV' && /^item\\d+$/.test(e.id);
  return Array.from(document.querySelectorAll('div')).filter(isItem).map((d) => {
    let depth = 0;
    for (let p = d.parentElement; p; p = p.parentElement) { if (isItem(p)) depth++; }
    const toggle = document.images['image' + d.id.slice(4)];
    const name = Array.from(d.childNodes)
      .filter((n) => n.nodeType === 3 || n.nodeName === 'A').map((n) => n.textContent).join('').trim();
    const children = Array.from(d.children).filter(isItem).map((c) => c.id);
    return { id: d.id, name, depth, display: d.style.display, visible: d.offsetParent !== null,
      toggle: toggle ? toggle.getAttribute('src') : '', children };
  });
})()`;

class WebHelp {
  constructor(page, opts) {
    this.page = page;
    this.opts = opts;
  }

  async loadedFrame(name, file) {
    return waitFor(`${file} in ${name}`, async () => {
      const frame = await this.page.frameNamed(name);
      if (!frame || !decodeURIComponent(frame.url.split('?')[0]).endsWith(file)) {
        return null;
      }
      const state = await this.page.evaluate(frame.id, 'document.readyState');
      return state === 'complete' ? frame : null;
    });
  }

  async menuItems() {
    const frame = await this.loadedFrame('leftFrame', '/menu.htm');
    return this.page.evaluate(frame.id, MENU_ITEMS);
  }

  async itemNamed(name) {
    const item = (await this.menuItems()).find((i) => i.name === name);
    assert.ok(item, `menu item ${name}`);
    return item;
  }

  // A real mouse click on the element that the selector finds in the frame.
  async clickIn(frameName, selector) {
    const frame = await this.page.frameNamed(frameName);
    const top = (await this.page.frames())[0];
    const offset = await this.page.evaluate(top.id, `(() => {
      const f = document.querySelector('frame[name="${frameName}"]');
      const r = f.getBoundingClientRect();
      return { x: r.left + f.clientLeft, y: r.top + f.clientTop };
    })()`);
    const point = await this.page.evaluate(frame.id, `(() => {
      const e = document.querySelector(${JSON.stringify(selector)});
      e.scrollIntoView({ block: 'center' });
      const r = e.getBoundingClientRect();
      return { x: r.left + Math.min(r.width / 2, 8), y: r.top + r.height / 2 };
    })()`);
    await this.page.click(offset.x + point.x, offset.y + point.y);
  }

  async clickToggle(name) {
    const item = await this.itemNamed(name);
    await this.clickIn('leftFrame', `img[name="image${item.id.slice(4)}"]`);
    return item;
  }
}

function byId(items) {
  return new Map(items.map((i) => [i.id, i]));
}

async function checkCollapsedAfterLoad(help) {
  const items = await help.menuItems();
  assert.ok(items.some((i) => i.children.length > 0), 'the menu has branches');
  for (const item of items) {
    if (item.depth === 0) {
      assert.ok(item.visible, `${item.name} is shown`);
    } else {
      assert.equal(item.display, 'none', `${item.name} is collapsed after load`);
      assert.ok(!item.visible, `${item.name} is hidden after load`);
    }
    if (item.children.length > 0) {
      assert.match(item.toggle, /_1\.gif$/, `${item.name} shows its plus picture`);
    } else {
      assert.doesNotMatch(item.toggle, /_[12]\.gif$/, `${item.name} has no open/close picture`);
    }
  }
}

async function checkExpandCollapse(help, [outerName, innerName]) {
  const childrenShown = async (name, shown) => {
    const items = await help.menuItems();
    const item = items.find((i) => i.name === name);
    const all = byId(items);
    for (const id of item.children) {
      assert.equal(all.get(id).visible, shown, `child ${all.get(id).name} of ${name} shown: ${shown}`);
    }
    assert.match(item.toggle, shown ? /_2\.gif$/ : /_1\.gif$/, `picture of ${name}`);
  };
  await help.clickToggle(outerName);
  await childrenShown(outerName, true);
  await help.clickToggle(innerName);
  await childrenShown(innerName, true);
  await help.clickToggle(outerName);
  await childrenShown(outerName, false);
  const inner = await help.itemNamed(innerName);
  const all = byId(await help.menuItems());
  assert.ok(inner.children.every((id) => !all.get(id).visible), 'a collapsed branch hides its subtree');
  await help.clickToggle(outerName);
  await childrenShown(outerName, true);
  await childrenShown(innerName, true);  // the inner branch kept its own state
}

async function checkLink(help, link) {
  const item = await help.itemNamed(link.name);
  await help.clickIn('leftFrame', `#${item.id} > a`);
  const frame = await help.loadedFrame('mainFrame', link.page);
  assert.equal(await help.page.evaluate(frame.id, "document.querySelector('h1').textContent"),
    link.heading);
  await help.loadedFrame('leftFrame', '/menu.htm');
}

const VISIBLE_KEYWORDS = `Array.from(document.getElementById('itemframe3').children)
  .filter((e) => e.style.display !== 'none').map((e) => e.getAttribute('title'))`;

async function checkKeywordSearch(help, searches) {
  await help.clickIn('leftFrame', 'a[href="keyword.htm"]');
  let frame = await help.loadedFrame('leftFrame', '/keyword.htm');
  const all = await help.page.evaluate(frame.id, VISIBLE_KEYWORDS);
  for (const search of searches) {
    await help.clickIn('leftFrame', `input[name="findtypecheck"][value="${search.mode}"]`);
    await help.clickIn('leftFrame', 'input[name="findbox"]');
    await help.page.evaluate(frame.id, 'document.forms.findform.findbox.select()');
    if (search.text) {
      await help.page.send('Input.insertText', { text: search.text });
    } else {
      await help.page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Delete', code: 'Delete', windowsVirtualKeyCode: 46 });
      await help.page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Delete', code: 'Delete', windowsVirtualKeyCode: 46 });
    }
    await help.clickIn('leftFrame', 'input[name="startfind"]');
    frame = await help.loadedFrame('leftFrame', '/keyword.htm');  // the form was not sent
    const shown = await help.page.evaluate(frame.id, VISIBLE_KEYWORDS);
    const expected = search.expect === 'all' ? all : search.expect;
    assert.deepEqual([...shown].sort(), [...expected].sort(),
      `${search.mode} search for ${JSON.stringify(search.text)}`);
  }
}

const SEARCH_RESULTS = `Array.from(document.querySelectorAll('#searchresults > li')).map((li) => ({
  title: li.querySelector('a').textContent, href: li.querySelector('a').getAttribute('href'),
  target: li.querySelector('a').getAttribute('target'),
  marked: Array.from(li.querySelectorAll('mark')).map((m) => m.textContent) }))`;

async function searchResults(help, query) {
  const frame = await help.loadedFrame('leftFrame', '/search.htm');
  return waitFor(`results for ${query}`, async () => {
    const state = await help.page.evaluate(frame.id, `({ field: document.forms.searchform.q.value,
      drawn: document.getElementById('searchresults').hasAttribute('data-milliseconds') })`);
    return state.field === query && state.drawn ? help.page.evaluate(frame.id, SEARCH_RESULTS) : null;
  });
}

async function pressKey(page, key, code, keyCode) {
  // Enter types a character (the form sees it); Tab only moves the focus.
  const down = key === 'Enter' ? { type: 'keyDown', text: '\r' } : { type: 'rawKeyDown' };
  for (const event of [down, { type: 'keyUp' }]) {
    await page.send('Input.dispatchKeyEvent', { ...event, key, code, windowsVirtualKeyCode: keyCode });
  }
}

// The search tab of the contents page, the search field with Enter, the
// results by Tab, a bookmarked search.htm?q=..., and a result opening its page.
async function checkFullTextSearch(help, search) {
  await help.clickIn('leftFrame', 'a[href="search.htm"]');
  let frame = await help.loadedFrame('leftFrame', '/search.htm');
  const tabs = await help.page.evaluate(frame.id,
    "Array.from(document.querySelectorAll('#itemframe > div > span')).map((s) => s.textContent)");
  assert.deepEqual(tabs, ['目次', 'キーワード', '検索']);
  const [typed, ...bookmarked] = search.queries;
  await help.page.send('Input.insertText', { text: typed.query });  // the field has the focus
  await pressKey(help.page, 'Enter', 'Enter', 13);
  let results = await searchResults(help, typed.query);
  assert.deepEqual(results.map((r) => r.title), typed.titles, `results of ${typed.query}`);
  assert.ok(results.every((r) => r.target === 'mainFrame'), 'results open in the content frame');
  assert.ok(results[0].marked.includes(typed.marked), `${typed.marked} is marked`);
  await pressKey(help.page, 'Tab', 'Tab', 9);
  await pressKey(help.page, 'Tab', 'Tab', 9);
  assert.equal(await help.page.evaluate(frame.id, 'document.activeElement.getAttribute("href")'),
    results[0].href, 'the first result is reached by Tab');
  await pressKey(help.page, 'Enter', 'Enter', 13);
  const opened = await help.loadedFrame('mainFrame', results[0].href.replace(/^html/, ''));
  assert.equal(await help.page.evaluate(opened.id, "document.querySelector('h1').textContent"),
    typed.heading);
  for (const query of bookmarked) {
    const url = new URL('search.htm', frame.url);
    url.searchParams.set('q', query.query);
    await help.page.send('Page.navigate', { url: url.href, frameId: frame.id });
    results = await searchResults(help, query.query);
    assert.deepEqual(results.map((r) => r.title), query.titles, `results of ?q=${query.query}`);
    frame = await help.loadedFrame('leftFrame', '/search.htm');
  }
  const last = search.queries[search.queries.length - 1];
  if (last.titles.length > 0) {
    await help.clickIn('leftFrame', '#searchresults a');
    const page = await help.loadedFrame('mainFrame', results[0].href.replace(/^html/, ''));
    assert.equal(await help.page.evaluate(page.id, "document.querySelector('h1').textContent"),
      last.heading);
  }
}

async function main() {
  const opts = options();
  const testCase = JSON.parse(fs.readFileSync(opts.expect, 'utf8'));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvinel-webhelp-'));
  const browser = Browser.launch(opts.chromium);
  try {
    const project = prepareProject(opts, testCase, work);
    const output = translate(opts, testCase, project);
    for (const file of testCase.copiedFiles || []) {
      assert.ok(fs.existsSync(path.join(output, file)), `${file} was copied`);
    }
    const page = await browser.newPage();
    if (testCase.pictures) {
      await checkPictures(page, path.join(output, 'Images'));
    }
    if (testCase.branchPath) {
      const help = new WebHelp(page, opts);
      await page.send('Page.navigate', { url: pathToFileURL(path.join(output, 'index.htm')).href });
      await help.loadedFrame('leftFrame', '/menu.htm');
      const top = (await page.frames())[0];
      assert.equal(await page.evaluate(top.id, 'document.title'), testCase.title);
      await help.loadedFrame('mainFrame', testCase.defaultTopic);
      await checkCollapsedAfterLoad(help);
      await checkExpandCollapse(help, testCase.branchPath);
      if (opts.screenshot) {
        // The menu frame, enlarged so the tree lines can be looked at.
        const { data } = await page.send('Page.captureScreenshot',
          { format: 'png', clip: { x: 0, y: 0, width: 270, height: 220, scale: 3 } });
        fs.writeFileSync(opts.screenshot, Buffer.from(data, 'base64'));
      }
      await checkLink(help, testCase.link);
      const menu = await help.loadedFrame('leftFrame', '/menu.htm');
      assert.equal(await page.evaluate(menu.id, "document.querySelectorAll('a[href=\"search.htm\"]').length"),
        testCase.fullTextSearch ? 1 : 0, 'the search tab is there only with --search');
      await checkKeywordSearch(help, testCase.searches);
      if (testCase.fullTextSearch) {
        await help.clickIn('leftFrame', 'a[href="menu.htm"]');
        await help.loadedFrame('leftFrame', '/menu.htm');
        await checkFullTextSearch(help, testCase.fullTextSearch);
      }
    }
    console.log(`web help checks passed: ${path.basename(opts.expect)}`);
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
