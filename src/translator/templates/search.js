// Full-text search of the web help over corvinelSearchIndex (search_index.js):
// a query is folded and split into terms as zujshelp split the pages, each
// term is looked up in the index, and the pages holding every term are listed,
// the most relevant first.
var corvinelSearch = (function () {
  var BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  var MAX_WORD_LENGTH = 32;
  // Drawn at first and at each press of the more button: drawing is most of
  // a search's time.
  var SHOWN_AT_ONCE = 25;
  var TITLE_WEIGHT = 3;
  var SNIPPET_BEFORE = 20;
  var SNIPPET_LENGTH = 80;
  var VOICED_MARK = 0x309b;
  var SEMI_VOICED_MARK = 0x309c;
  var FULL_WIDTH_KANA = [
    0x3002, 0x300c, 0x300d, 0x3001, 0x30fb, 0x30f2, 0x30a1, 0x30a3, 0x30a5, 0x30a7, 0x30a9,
    0x30e3, 0x30e5, 0x30e7, 0x30c3, 0x30fc, 0x30a2, 0x30a4, 0x30a6, 0x30a8, 0x30aa, 0x30ab,
    0x30ad, 0x30af, 0x30b1, 0x30b3, 0x30b5, 0x30b7, 0x30b9, 0x30bb, 0x30bd, 0x30bf, 0x30c1,
    0x30c4, 0x30c6, 0x30c8, 0x30ca, 0x30cb, 0x30cc, 0x30cd, 0x30ce, 0x30cf, 0x30d2, 0x30d5,
    0x30d8, 0x30db, 0x30de, 0x30df, 0x30e0, 0x30e1, 0x30e2, 0x30e4, 0x30e6, 0x30e8, 0x30e9,
    0x30ea, 0x30eb, 0x30ec, 0x30ed, 0x30ef, 0x30f3, VOICED_MARK, SEMI_VOICED_MARK];

  // Shown text: each character a place in index.characters, written as
  // digits from TEXT_ENDS on (bijective base TEXT_CARRIES) and a last one
  // below TEXT_ENDS.
  var TEXT_DIGITS = "!#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
  var TEXT_ENDS = 64;
  var TEXT_CARRIES = TEXT_DIGITS.length - TEXT_ENDS;

  var sextets = new Uint8Array(128);
  for (var b = 0; b < BASE64.length; b++) {
    sextets[BASE64.charCodeAt(b)] = b;
  }
  var textDigits = new Uint8Array(128);
  for (var t = 0; t < TEXT_DIGITS.length; t++) {
    textDigits[TEXT_DIGITS.charCodeAt(t)] = t;
  }

  function decodeText(index, digits) {
    var units = [];
    var high = 0;
    for (var i = 0; i < digits.length; i++) {
      var d = textDigits[digits.charCodeAt(i)];
      if (d >= TEXT_ENDS) {
        high = high * TEXT_CARRIES + d - TEXT_ENDS + 1;
      } else {
        units.push(index.characters.charCodeAt(high * TEXT_ENDS + d));
        high = 0;
      }
    }
    return String.fromCharCode.apply(null, units);
  }

  // Width and case folded, as zujshelp folds the pages.
  function fold(c) {
    if (c >= 0xff01 && c <= 0xff5e) {
      c -= 0xfee0;
    }
    if (c < 0x80) {
      return c >= 65 && c <= 90 ? c + 0x20 : c;
    }
    if (c >= 0xff61 && c <= 0xff9f) {
      return FULL_WIDTH_KANA[c - 0xff61];
    }
    if ((c >= 0xc0 && c <= 0xde && c !== 0xd7) || (c >= 0x391 && c <= 0x3a9 && c !== 0x3a2) ||
        (c >= 0x410 && c <= 0x42f)) {
      return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40f) {
      return c + 0x50;
    }
    return c;
  }

  function isWordCharacter(c) {
    return (c >= 48 && c <= 57) || (c >= 97 && c <= 122) || (c >= 0xdf && c <= 0xff && c !== 0xf7) ||
      (c >= 0x3b1 && c <= 0x3c9) || (c >= 0x430 && c <= 0x45f);
  }

  function isPairedCharacter(c) {
    return (c >= 0x3005 && c <= 0x3007) || (c >= 0x3041 && c <= 0x3096) ||
      (c >= 0x309d && c <= 0x309f) || (c >= 0x30a1 && c <= 0x30fa) ||
      (c >= 0x30fc && c <= 0x30ff) || (c >= 0x3400 && c <= 0x4dbf) ||
      (c >= 0x4e00 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
      (c >= 0xac00 && c <= 0xd7af);
  }

  function withMark(kana, mark) {
    var haToHo = kana >= 0x30cf && kana <= 0x30db && (kana - 0x30cf) % 3 === 0;
    if (mark === VOICED_MARK) {
      if ((kana >= 0x30ab && kana <= 0x30c1 && (kana - 0x30ab) % 2 === 0) ||
          kana === 0x30c4 || kana === 0x30c6 || kana === 0x30c8 || haToHo) {
        return kana + 1;
      }
      return kana === 0x30a6 ? 0x30f4 : 0;
    }
    return mark === SEMI_VOICED_MARK && haToHo ? kana + 2 : 0;
  }

  // The folded characters of a text, each with the index of the character
  // it starts at in the text.
  function foldText(text) {
    var codes = [];
    var starts = [];
    for (var i = 0; i < text.length; i++) {
      var c = fold(text.charCodeAt(i));
      var last = codes.length - 1;
      if (last >= 0 && (c === VOICED_MARK || c === SEMI_VOICED_MARK) && withMark(codes[last], c)) {
        codes[last] = withMark(codes[last], c);
        continue;
      }
      codes.push(c);
      starts.push(i);
    }
    return { text: String.fromCharCode.apply(null, codes), codes: codes, starts: starts };
  }

  // Words (cut to the indexed length) and runs of paired characters.
  function queryTerms(query) {
    var codes = foldText(query).codes;
    var terms = [];
    var i = 0;
    while (i < codes.length) {
      var start = i;
      if (isWordCharacter(codes[i])) {
        while (i < codes.length && isWordCharacter(codes[i])) {
          i++;
        }
        var length = Math.min(i - start, MAX_WORD_LENGTH);
        terms.push({ word: true, text: String.fromCharCode.apply(null, codes.slice(start, start + length)) });
      } else if (isPairedCharacter(codes[i])) {
        while (i < codes.length && isPairedCharacter(codes[i])) {
          i++;
        }
        terms.push({ word: false, text: String.fromCharCode.apply(null, codes.slice(start, i)) });
      } else {
        i++;
      }
    }
    return terms;
  }

  // Reads a sextet at a time: a query may read a million codes.
  function BitReader(text, position) {
    position = position || 0;
    this.text = text;
    this.next = (position / 6) | 0;
    this.left = 0;
    this.sextet = 0;
    if (position % 6 !== 0) {
      this.sextet = sextets[text.charCodeAt(this.next++)];
      this.left = 6 - position % 6;
    }
  }
  BitReader.prototype.position = function () {
    return this.next * 6 - this.left;
  };
  BitReader.prototype.bit = function () {
    if (this.left === 0) {
      this.sextet = sextets[this.text.charCodeAt(this.next++)];
      this.left = 6;
    }
    this.left--;
    return (this.sextet >> this.left) & 1;
  };
  BitReader.prototype.number = function (width) {
    var value = 0;
    while (width > 0) {
      if (this.left === 0) {
        this.sextet = sextets[this.text.charCodeAt(this.next++)];
        this.left = 6;
      }
      var take = Math.min(width, this.left);
      this.left -= take;
      value = value * (1 << take) + ((this.sextet >> this.left) & ((1 << take) - 1));
      width -= take;
    }
    return value;
  };
  BitReader.prototype.gamma = function () {
    var zeros = 0;
    while (this.bit() === 0) {
      zeros++;
    }
    return Math.pow(2, zeros) + this.number(zeros);
  };
  BitReader.prototype.rice = function (k) {
    var q = 0;
    while (this.bit() === 1) {
      q++;
    }
    return q * Math.pow(2, k) + this.number(k) + 1;
  };

  // Marks the pages of one list in levels: 1 once, 2 more than once; a
  // page already marked keeps the higher level.
  function readPages(reader, levels) {
    var count = reader.gamma();
    var k = reader.gamma() - 1;
    var page = -1;
    for (var i = 0; i < count; i++) {
      page += reader.rice(k);
      levels[page] = Math.max(levels[page], 1 + reader.bit());
    }
  }

  // The pairs that start with a character: per pair its second character
  // (0 for a run's end) and where its pages start in the group's bits.
  var pairGroups = {};
  function pairGroup(index, first) {
    var key = String.fromCharCode(first);
    if (!pairGroups.hasOwnProperty(key)) {
      pairGroups[key] = readPairGroup(index, first);
    }
    return pairGroups[key];
  }

  function readPairGroup(index, first) {
    var bits = index.pairs[String.fromCharCode(first)];
    if (bits === undefined) {
      return [];
    }
    var reader = new BitReader(bits);
    var count = reader.gamma();
    var entries = [];
    var second = -1;
    var lengths = [];
    for (var i = 0; i < count; i++) {
      second += reader.gamma();
      entries.push({ second: second, bits: bits });
      lengths.push(reader.gamma());
    }
    var position = reader.position();
    for (var j = 0; j < count; j++) {
      entries[j].position = position;
      position += lengths[j];
    }
    return entries;
  }

  function levelsOfWord(index, word) {
    var levels = new Uint8Array(index.pages.length);
    var low = 0;
    var high = index.words.length;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (index.words[middle] < word) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    for (var i = low; i < index.words.length && index.words[i].lastIndexOf(word, 0) === 0; i++) {
      readPages(new BitReader(index.wordPages[i]), levels);
    }
    return levels;
  }

  // The levels of each character or pair looked up, kept while the page is
  // open: a query typed on shares most of them with the one before.
  var runLevels = {};

  // A character alone: its own list, or every pair it starts.
  function levelsOfUnit(index, unit) {
    if (runLevels.hasOwnProperty(unit)) {
      return runLevels[unit];
    }
    var levels = new Uint8Array(index.pages.length);
    var single = unit.length === 1 ? index.singles[unit] : undefined;
    if (single !== undefined) {
      readPages(new BitReader(single), levels);
    } else {
      var entries = pairGroup(index, unit.charCodeAt(0));
      for (var e = 0; e < entries.length; e++) {
        if (unit.length === 1 || entries[e].second === unit.charCodeAt(1)) {
          readPages(new BitReader(entries[e].bits, entries[e].position), levels);
        }
      }
    }
    runLevels[unit] = levels;
    return levels;
  }

  // Several characters: each of their pairs.
  function levelsOfRun(index, run) {
    if (run.length === 1) {
      return levelsOfUnit(index, run);
    }
    var result = levelsOfUnit(index, run.substr(0, 2));
    if (run.length > 2) {
      result = result.slice();  // the kept levels stay as read
    }
    for (var p = 1; p < run.length - 1; p++) {
      var levels = levelsOfUnit(index, run.substr(p, 2));
      for (var i = 0; i < result.length; i++) {
        result[i] = Math.min(result[i], levels[i]);
      }
    }
    return result;
  }

  var titles = null;
  var foldedTitles = null;

  // Missing when search_index.js could not be loaded.
  function loadedIndex() {
    return typeof corvinelSearchIndex === "undefined" ? null : corvinelSearchIndex;
  }

  // Part of loading the index: done once, before the first search.
  function prepare(index) {
    if (foldedTitles === null) {
      titles = index.pages.map(function (page) { return decodeText(index, page[1]); });
      foldedTitles = titles.map(function (title) { return foldText(title).text; });
    }
  }

  function titleHolds(title, term) {
    if (!term.word) {
      return title.indexOf(term.text) >= 0;
    }
    for (var at = title.indexOf(term.text); at >= 0; at = title.indexOf(term.text, at + 1)) {
      if (at === 0 || !isWordCharacter(title.charCodeAt(at - 1))) {
        return true;
      }
    }
    return false;
  }

  // The pages that hold every term of the query, in their body or title,
  // the most relevant first: [{ page, score }].
  function find(query) {
    var index = loadedIndex();
    var terms = queryTerms(query);
    if (!index || terms.length === 0) {
      return [];
    }
    var pageCount = index.pages.length;
    prepare(index);
    var scores = new Float64Array(pageCount);
    var found = new Uint8Array(pageCount).fill(1);
    terms.forEach(function (term) {
      var levels = term.word ? levelsOfWord(index, term.text) : levelsOfRun(index, term.text);
      var holders = 0;
      for (var i = 0; i < pageCount; i++) {
        holders += levels[i] > 0 ? 1 : 0;
      }
      var weight = Math.log(1 + pageCount / (1 + holders));
      for (var page = 0; page < pageCount; page++) {
        if (!found[page]) {
          continue;
        }
        var inTitle = titleHolds(foldedTitles[page], term);
        if (levels[page] === 0 && !inTitle) {
          found[page] = 0;
        } else {
          scores[page] += weight * (levels[page] + (inTitle ? TITLE_WEIGHT : 0));
        }
      }
    });
    var results = [];
    for (var page = 0; page < pageCount; page++) {
      if (found[page]) {
        results.push({ page: page, score: scores[page] });
      }
    }
    results.sort(function (a, b) { return b.score - a.score || a.page - b.page; });
    return results;
  }

  // Where the terms stand in a text: sorted [start, end) ranges of it.
  function matches(text, terms) {
    var folded = foldText(text);
    var ranges = [];
    terms.forEach(function (term) {
      for (var at = folded.text.indexOf(term.text); at >= 0; at = folded.text.indexOf(term.text, at + 1)) {
        if (term.word && at > 0 && isWordCharacter(folded.codes[at - 1])) {
          continue;
        }
        var end = at + term.text.length;
        ranges.push([folded.starts[at], end < folded.starts.length ? folded.starts[end] : text.length]);
      }
    });
    return ranges.sort(function (a, b) { return a[0] - b[0]; });
  }

  // The text from..to with its matches in <mark>.
  function appendMarked(parent, text, ranges, from, to) {
    var at = from;
    ranges.forEach(function (range) {
      var start = Math.max(range[0], at);
      var end = Math.min(range[1], to);
      if (start >= end) {
        return;
      }
      parent.appendChild(document.createTextNode(text.slice(at, start)));
      var mark = document.createElement("mark");
      mark.appendChild(document.createTextNode(text.slice(start, end)));
      parent.appendChild(mark);
      at = end;
    });
    parent.appendChild(document.createTextNode(text.slice(at, to)));
  }

  function snippet(excerpt, terms) {
    var element = document.createElement("div");
    element.className = "snippet";
    var ranges = matches(excerpt, terms);
    var from = ranges.length > 0 ? Math.max(0, ranges[0][0] - SNIPPET_BEFORE) : 0;
    var to = Math.min(excerpt.length, from + SNIPPET_LENGTH);
    if (from > 0) {
      element.appendChild(document.createTextNode("\u2026"));
    }
    appendMarked(element, excerpt, ranges, from, to);
    if (to < excerpt.length) {
      element.appendChild(document.createTextNode("\u2026"));
    }
    return element;
  }

  function resultItem(index, result, terms) {
    var page = index.pages[result.page];
    var title = titles[result.page];
    var item = document.createElement("li");
    var link = document.createElement("a");
    link.setAttribute("href", page[0]);
    link.setAttribute("target", "mainFrame");
    appendMarked(link, title, matches(title, terms), 0, title.length);
    item.appendChild(link);
    item.appendChild(snippet(decodeText(index, page[2]), terms));
    return item;
  }

  function message(name, values) {
    var text = document.getElementById("searchstatus").getAttribute("data-" + name) || "";
    return text.replace(/\{(\d)\}/g, function (all, n) { return String(values[n]); });
  }

  // The results of the last search, drawn SHOWN_AT_ONCE at a time.
  var current = null;

  function showStatus() {
    var status = document.getElementById("searchstatus");
    var results = current.results;
    if (current.terms.length === 0) {
      status.textContent = "";
    } else if (results.length === 0) {
      status.textContent = message("none", [current.query]);
    } else {
      status.textContent = message(current.drawn < results.length ? "more" : "found",
        [current.query, results.length, current.drawn]);
    }
    document.getElementById("searchmore").hidden = current.drawn >= results.length;
  }

  // Draws the next results; returns the first link drawn.
  function drawMore() {
    var index = loadedIndex();
    var list = document.getElementById("searchresults");
    var end = Math.min(current.results.length, current.drawn + SHOWN_AT_ONCE);
    var first = null;
    for (var i = current.drawn; i < end; i++) {
      var item = resultItem(index, current.results[i], current.terms);
      list.appendChild(item);
      first = first || item.firstChild;
    }
    current.drawn = end;
    showStatus();
    return first;
  }

  // Searches and draws the first results; the time from the search to the
  // drawn list is kept on the list as data-milliseconds.
  function show(query) {
    var started = performance.now();
    var list = document.getElementById("searchresults");
    while (list.firstChild) {
      list.removeChild(list.firstChild);
    }
    if (!loadedIndex()) {
      document.getElementById("searchstatus").textContent = message("noindex", []);
      return;
    }
    current = { query: query, terms: queryTerms(query), results: find(query), drawn: 0 };
    drawMore();
    list.offsetHeight;  // laid out: the time includes drawing
    list.setAttribute("data-milliseconds", (performance.now() - started).toFixed(1));
  }

  // The more button: the next results, the focus on the first of them so a
  // keyboard goes on from there.
  function more() {
    var first = current ? drawMore() : null;
    if (first) {
      first.focus();
    }
  }

  // The q parameter of the address: UTF-8, or Shift_JIS as a form of a
  // Shift_JIS page sends it.
  function queryOfAddress(search) {
    var match = /[?&]q=([^&]*)/.exec(search);
    if (!match) {
      return "";
    }
    var bytes = [];
    var encoded = match[1].replace(/\+/g, " ");
    for (var i = 0; i < encoded.length; i++) {
      if (encoded.charAt(i) === "%" && /^[0-9a-fA-F]{2}$/.test(encoded.substr(i + 1, 2))) {
        bytes.push(parseInt(encoded.substr(i + 1, 2), 16));
        i += 2;
      } else {
        bytes.push(encoded.charCodeAt(i) & 0xff);
      }
    }
    var data = new Uint8Array(bytes);
    try {
      return new TextDecoder("utf-8", { fatal: true }).decode(data);
    } catch (notUtf8) {
      return new TextDecoder("shift_jis").decode(data);
    }
  }

  function submit(form) {
    var query = form.elements.q.value;
    show(query);
    try {
      history.replaceState(null, "", "?q=" + encodeURIComponent(query));
    } catch (refused) {
      // Some browsers keep file: addresses as they are; the search is done.
    }
    return false;
  }

  function start() {
    var field = document.forms.searchform.elements.q;
    var query = queryOfAddress(location.search);
    if (loadedIndex()) {
      prepare(loadedIndex());
    }
    if (query !== "") {
      field.value = query;
      show(query);
    }
    field.focus();
  }

  // The title and excerpt of a page as the result list shows them.
  function pageTexts(page) {
    var index = loadedIndex();
    return [decodeText(index, index.pages[page][1]), decodeText(index, index.pages[page][2])];
  }

  return { find: find, queryTerms: queryTerms, pageTexts: pageTexts, show: show, more: more,
    submit: submit, start: start };
})();
