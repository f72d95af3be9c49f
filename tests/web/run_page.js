// Opens a test page from disk in headless Chromium, prints what it prints, and exits with its exit code:
// run_page.js PAGE [--dpr=RATIO] [ARGUMENTS...]. The page runs to its end on load; ARGUMENTS reach its
// main as argv.
'use strict';
const path = require('path');
const {openPage} = require('./browser.js');

async function main() {
  const args = process.argv.slice(2);
  const page = path.resolve(args.shift());
  let ratio = 1;
  const rest = [];
  for (const arg of args) {
    if (arg.startsWith('--dpr=')) ratio = Number(arg.slice(6));
    else rest.push(arg);
  }
  const {browser, tab} = await openPage(page, {ratio: ratio, hash: encodeURIComponent(rest.join(' '))});
  try {
    await tab.waitForFunction('window.slfExit !== undefined', {timeout: 0, polling: 100});
    return await tab.evaluate('window.slfExit');
  } finally {
    await browser.close();
  }
}

main().then(code => process.exit(code), error => {
  console.error(error.message);
  process.exit(1);
});
