// The edit pane's operations on the current document, installed once in each
// page as corvinelEditor: the host sends corvinelEditor.call({op, args}) with
// the request as JSON and gets back {value} or {error}. It lives in its own
// script world, so the page's scripts neither see nor disturb it.
var corvinelEditor = (function () {
    'use strict';

    const blockTags = new Set(['ADDRESS', 'BLOCKQUOTE', 'BR', 'CAPTION', 'DD', 'DIV', 'DL', 'DT',
        'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'HR', 'LI', 'OL', 'P', 'PRE', 'TABLE', 'TD', 'TH',
        'TR', 'UL']);

    // The body's text as one string, with a break between blocks so that no
    // match runs from one paragraph into the next; each piece remembers its node.
    function bodyText() {
        const pieces = [];
        let text = '';
        const walker = document.createTreeWalker(document.body,
            NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (node.nodeType === Node.TEXT_NODE) {
                pieces.push({node: node, start: text.length});
                text += node.data;
            } else if (blockTags.has(node.tagName)) {
                text += '\n';
            }
        }
        return {text: text, pieces: pieces};
    }

    // The text offset of a DOM point (container, offset).
    function textOffset(body, container, offset) {
        if (container.nodeType === Node.TEXT_NODE) {
            const piece = body.pieces.find(p => p.node === container);
            if (piece) {
                return piece.start + offset;
            }
        }
        const point = document.createRange();
        point.setStart(container, offset);
        const after = body.pieces.find(p => point.comparePoint(p.node, 0) >= 0);
        return after ? after.start : body.text.length;
    }

    // The DOM point of a text offset; a start prefers the next node, an end the previous one.
    // The pieces are in text order, so a binary search finds the one holding it.
    function domPoint(body, offset, isEnd) {
        const pieces = body.pieces;
        let low = 0;
        let high = pieces.length - 1;
        while (low <= high) {
            const middle = (low + high) >> 1;
            const piece = pieces[middle];
            const end = piece.start + piece.node.data.length;
            if (isEnd ? offset <= piece.start : offset < piece.start) {
                high = middle - 1;
            } else if (isEnd ? offset > end : offset >= end) {
                low = middle + 1;
            } else {
                return {node: piece.node, offset: offset - piece.start};
            }
        }
        const last = pieces[pieces.length - 1];
        return {node: last.node, offset: last.node.data.length};
    }

    function rangeOf(body, start, end) {
        const range = document.createRange();
        const from = domPoint(body, start, false);
        const to = domPoint(body, end, true);
        range.setStart(from.node, from.offset);
        range.setEnd(to.node, to.offset);
        return range;
    }

    function select(range) {
        const selection = window.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
        const element = range.startContainer.nodeType === Node.TEXT_NODE
            ? range.startContainer.parentElement : range.startContainer;
        if (element && element.scrollIntoView) {
            element.scrollIntoView({block: 'nearest'});
        }
    }

    function currentRange() {
        const selection = window.getSelection();
        return selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    }

    const wordCharacter = /[\p{L}\p{N}_]/u;

    function isWholeWord(text, start, end) {
        return !(start > 0 && wordCharacter.test(text[start - 1])) &&
            !(end < text.length && wordCharacter.test(text[end]));
    }

    // Lower case one unit at a time, so offsets stay those of the text.
    function folded(text) {
        let result = '';
        for (const unit of text) {
            const lower = unit.toLowerCase();
            result += lower.length === unit.length ? lower : unit;
        }
        return result;
    }

    // Every match of the search inside [from, to), in document order.
    function matches(body, search, matchCase, wholeWord, from, to) {
        const found = [];
        if (search.length === 0) {
            return found;
        }
        const haystack = matchCase ? body.text : folded(body.text);
        const needle = matchCase ? search : folded(search);
        for (let at = haystack.indexOf(needle, from); at >= 0 && at + needle.length <= to;
            at = haystack.indexOf(needle, at + 1)) {
            if (!wholeWord || isWholeWord(body.text, at, at + needle.length)) {
                found.push(at);
            }
        }
        return found;
    }

    // Down: from the caret, or one character past the start of a selection so
    // that the next find moves on. Up: what ends before the selection starts.
    function searchSpan(body, down) {
        const range = currentRange();
        if (!range) {
            return [0, body.text.length];
        }
        const start = textOffset(body, range.startContainer, range.startOffset);
        if (!down) {
            return [0, start];
        }
        return [range.collapsed ? start : start + 1, body.text.length];
    }

    function findText(search, down, matchCase, wholeWord) {
        const body = bodyText();
        const [from, to] = searchSpan(body, down);
        const found = matches(body, search, matchCase, wholeWord, from, to);
        if (found.length === 0) {
            return false;
        }
        const at = down ? found[0] : found[found.length - 1];
        select(rangeOf(body, at, at + search.length));
        return true;
    }

    function pasteHtml(html) {
        if (html.length === 0) {
            document.execCommand('delete', false, '');
        } else {
            document.execCommand('insertHTML', false, html);
        }
    }

    function escapeHtml(text) {
        return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    }

    // Every match from the caret on is found before anything is replaced, and
    // replaced from the last to the first: a replacement is never searched
    // again, so this ends whatever it contains, and the matches before the one
    // being replaced keep their places. The document is changed directly (a
    // thousand pastes through the engine take seconds); the caret ends after
    // the first replacement.
    function replaceAll(search, replacement, down, matchCase, wholeWord) {
        const body = bodyText();
        const [from, to] = searchSpan(body, down);
        const found = [];
        for (const at of matches(body, search, matchCase, wholeWord, from, to)) {
            if (found.length === 0 || at >= found[found.length - 1] + search.length) {
                found.push(at);
            }
        }
        const ranges = found.map(at => rangeOf(body, at, at + search.length));
        // Parsed once, inert: a template's scripts never run.
        const parsed = document.createElement('template');
        parsed.innerHTML = replacement;
        const caret = document.createRange();
        for (let i = ranges.length - 1; i >= 0; --i) {
            const range = ranges[i];
            range.deleteContents();
            const copy = parsed.content.cloneNode(true);
            const last = copy.lastChild;
            range.insertNode(copy);
            if (i === 0) {
                if (last) {
                    caret.setStartAfter(last);
                } else {
                    caret.setStart(range.startContainer, range.startOffset);
                }
                caret.collapse(true);
                select(caret);
            }
        }
        return found.length > 0;
    }

    function selectionHtml(range) {
        const holder = document.createElement('div');
        holder.appendChild(range.cloneContents());
        return holder.innerHTML;
    }

    // The engine has no bookmark command: an anchor named so goes around the selection.
    function createBookmark(name) {
        const range = currentRange();
        if (!range) {
            return;
        }
        const anchor = document.createElement('a');
        anchor.setAttribute('name', name);
        if (range.collapsed) {
            range.insertNode(anchor);
            return;
        }
        anchor.innerHTML = selectionHtml(range);
        document.execCommand('insertHTML', false, anchor.outerHTML);
    }

    function execCommand(name, value) {
        if (name.toLowerCase() === 'createbookmark') {
            createBookmark(value);
        } else if (!document.execCommand(name, false, value)) {
            throw new Error('the command ' + name + ' cannot run here');
        }
    }

    function queryCommandValue(name) {
        const value = document.queryCommandValue(name);
        return value === null || value === undefined ? '' : String(value);
    }

    function wrapSelection(before, after) {
        const range = currentRange();
        if (!range) {
            return;
        }
        const inner = range.collapsed ? '' : escapeHtml(range.toString());
        pasteHtml(before + inner + after);
    }

    function wrapSelectionBlock(before, after) {
        const range = currentRange();
        if (!range || range.collapsed) {
            return;
        }
        let parent = range.commonAncestorContainer;
        if (parent.nodeType !== Node.ELEMENT_NODE) {
            parent = parent.parentElement;
        }
        // The body itself is never replaced: that would leave no document to edit.
        if (!parent || !document.body.contains(parent) || parent === document.body) {
            return;
        }
        parent.outerHTML = before + parent.innerHTML + after;
    }

    function scrollToAnchor(name) {
        const anchor = document.anchors.namedItem(name);
        if (anchor) {
            (document.scrollingElement || document.body).scrollTop = anchor.offsetTop;
        }
    }

    const operations = {
        setDesignMode: on => { document.designMode = on ? 'on' : 'off'; },
        isEnabled: name => document.queryCommandEnabled(name),
        commandStates: names => names.map(name => document.queryCommandEnabled(name)),
        runEditCommand: name => { document.execCommand(name, false, ''); },
        execCommand: execCommand,
        queryCommandValue: queryCommandValue,
        selectedText: () => window.getSelection().toString(),
        anchorNames: () => Array.from(document.anchors, anchor => anchor.name),
        scrollToAnchor: scrollToAnchor,
        wrapSelection: wrapSelection,
        wrapSelectionBlock: wrapSelectionBlock,
        findText: findText,
        replaceSelection: pasteHtml,
        replaceAll: replaceAll,
        bodyHtml: () => document.body.innerHTML,
        addStyleSheet: css => {
            const style = document.createElement('style');
            style.textContent = css;
            (document.head || document.documentElement).appendChild(style);
        },
    };

    return {
        call: function (request) {
            try {
                if (!document.body) {
                    return {noDocument: true};
                }
                return {value: operations[request.op].apply(null, request.args)};
            } catch (error) {
                return {error: String(error && error.message ? error.message : error)};
            }
        },
    };
})();
