'use strict';
// Runs queries through the search page's script as the browser does:
//   node run_queries.js FOLDER
// loads FOLDER/search_index.js and FOLDER/search.js, then prints for each
// line of FOLDER/queries.txt (UTF-8) the addresses of the pages found, the
// most relevant first, separated by blanks, one line per query.
//   node run_queries.js FOLDER texts
// prints each page's title and excerpt instead, as "title|excerpt" lines.
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const folder = process.argv[2];
const context = vm.createContext({});
for (const file of ['search_index.js', 'search.js']) {
  // Both are ASCII; latin1 would show any byte that is not.
  vm.runInContext(fs.readFileSync(path.join(folder, file), 'latin1'), context, { filename: file });
}
if (process.argv[3] === 'texts') {
  context.corvinelSearchIndex.pages.forEach((page, i) => {
    console.log(context.corvinelSearch.pageTexts(i).join('|'));
  });
  process.exit(0);
}
const queries = fs.readFileSync(path.join(folder, 'queries.txt'), 'utf8').split('\n');
queries.pop();
for (const query of queries) {
  const pages = context.corvinelSearch.find(query);
  console.log(pages.map((found) => context.corvinelSearchIndex.pages[found.page][0]).join(' '));
}
