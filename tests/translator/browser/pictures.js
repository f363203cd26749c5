'use strict';
// Has Chromium decode every picture of a web help's Images folder and checks
// what it draws: tree lines where the connector's name puts them, boxed plus
// and minus signs, transparent backgrounds, 42 distinct contents pictures
// whose "marked new" forms differ from the plain ones only by the mark.
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');

// Which way the lines leave the centre, and the sign in the box.
const CONNECTORS = {
  'Tree_A.gif': { up: true, down: false, right: true, sign: '' },
  'Tree_B.gif': { up: true, down: true, right: true, sign: '' },
  'Tree_B_1.gif': { up: true, down: true, right: true, sign: 'plus' },
  'Tree_B_2.gif': { up: true, down: true, right: true, sign: 'minus' },
  'Tree_D.gif': { up: true, down: true, right: false, sign: '' },
  'Tree_E.gif': { up: false, down: true, right: true, sign: '' },
  'Tree_E_1.gif': { up: false, down: true, right: true, sign: 'plus' },
  'Tree_E_2.gif': { up: false, down: true, right: true, sign: 'minus' },
  'Tree_F_1.gif': { up: true, down: false, right: true, sign: 'plus' },
  'Tree_F_2.gif': { up: true, down: false, right: true, sign: 'minus' },
};

const DECODE = (urls) => `Promise.all(${JSON.stringify(urls)}.map((url) => new Promise((done, fail) => {
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = 16;
    canvas.height = 16;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    done({ width: image.naturalWidth, height: image.naturalHeight,
      rgba: Array.from(context.getImageData(0, 0, 16, 16).data) });
  };
  image.onerror = () => fail(new Error('cannot decode ' + url.slice(0, 40)));
  image.src = url;
})))`;

class Pixels {
  constructor({ width, height, rgba }) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }
  ink(x, y) {
    return this.rgba[(y * 16 + x) * 4 + 3] > 0;
  }
  dark(x, y) {
    const i = (y * 16 + x) * 4;
    return this.ink(x, y) && this.rgba[i] < 80 && this.rgba[i + 1] < 80 && this.rgba[i + 2] < 80;
  }
  anyInk(points) {
    return points.some(([x, y]) => this.ink(x, y));
  }
  inkCount() {
    let count = 0;
    for (let y = 0; y < 16; y++) for (let x = 0; x < 16; x++) count += this.ink(x, y) ? 1 : 0;
    return count;
  }
  // The pixels outside the top left corner, where the "new" mark goes.
  outsideCorner() {
    return this.rgba.filter((v, i) => (i / 4) % 16 >= 5 || Math.floor(i / 64) >= 5).join(',');
  }
}

function checkConnector(name, p, expected) {
  const column = (from, to) => Array.from({ length: to - from + 1 }, (v, k) => [7, from + k]);
  const row = (from, to) => Array.from({ length: to - from + 1 }, (v, k) => [from + k, 7]);
  assert.equal(p.anyInk(column(0, 2)), expected.up, `${name}: line up`);
  assert.equal(p.anyInk(column(13, 15)), expected.down, `${name}: line down`);
  assert.equal(p.anyInk(row(13, 15)), expected.right, `${name}: line right`);
  assert.equal(p.anyInk(row(0, 2)), false, `${name}: no line left`);
  assert.equal(p.ink(3, 7) && p.ink(11, 7) && p.ink(7, 3) && p.ink(7, 11), expected.sign !== '',
    `${name}: box`);
  if (expected.sign) {
    assert.ok(p.dark(6, 7) && p.dark(8, 7), `${name}: bar of the sign`);
    assert.equal(p.dark(7, 5), expected.sign === 'plus', `${name}: ${expected.sign} sign`);
  }
}

// Image numbers n and n + 2 (books, folders) or n + 1 (pages) are the
// plain and "marked new" forms of one picture.
function newPairs() {
  const pairs = [[1, 3], [2, 4], [5, 7], [6, 8]];
  for (let n = 9; n <= 41; n += 2) pairs.push([n, n + 1]);
  return pairs;
}

async function checkPictures(page, folder) {
  const names = fs.readdirSync(folder).filter((n) => n.endsWith('.gif'));
  const urls = names.map((n) =>
    'data:image/gif;base64,' + fs.readFileSync(path.join(folder, n)).toString('base64'));
  const top = (await page.frames())[0];
  const decoded = await page.evaluate(top.id, DECODE(urls));
  const pictures = new Map(names.map((n, i) => [n, new Pixels(decoded[i])]));
  for (const [name, p] of pictures) {
    assert.deepEqual([p.width, p.height], [16, 16], `${name} is 16x16`);
    assert.ok(!p.ink(0, 15) && !p.ink(15, 15), `${name} has a transparent background`);
  }
  assert.equal(pictures.get('Tree_C.gif').inkCount(), 0, 'Tree_C.gif is empty');
  for (const [name, expected] of Object.entries(CONNECTORS)) {
    checkConnector(name, pictures.get(name), expected);
  }
  const contents = [];
  for (let k = 0; k < 42; k++) {
    const p = pictures.get(`treeimages_${k}.gif`);
    assert.ok(p, `treeimages_${k}.gif written`);
    assert.ok(p.inkCount() >= 40, `treeimages_${k}.gif draws something`);
    contents.push(p.rgba.join(','));
  }
  assert.equal(new Set(contents).size, 42, 'the 42 contents pictures differ');
  for (const [plain, marked] of newPairs()) {
    const a = pictures.get(`treeimages_${plain - 1}.gif`);
    const b = pictures.get(`treeimages_${marked - 1}.gif`);
    assert.equal(a.outsideCorner(), b.outsideCorner(), `${marked} is ${plain} marked new`);
  }
}

module.exports = { checkPictures };
