// Opens a test page from disk in headless Chromium (the chromium on PATH), prints what it prints, and
// exits with its exit code: run_page.js PAGE [--dpr=RATIO] [--timeout=SECONDS] [ARGUMENTS...].
// The page runs to its end on load; ARGUMENTS reach its main as argv.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (e) {}
  }
  return null;
}

async function main() {
  const args = process.argv.slice(2);
  const page = path.resolve(args.shift());
  let ratio = 1, timeout = 600;
  const rest = [];
  for (const arg of args) {
    if (arg.startsWith('--dpr=')) ratio = Number(arg.slice(6));
    else if (arg.startsWith('--timeout=')) timeout = Number(arg.slice(10));
    else rest.push(arg);
  }
  const chromium = findOnPath('chromium') || findOnPath('chromium-browser');
  if (!chromium) throw new Error('no chromium on PATH');
  // Chromium's sandbox refuses to start as root; as any other user it stays on.
  const launchArgs = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args: launchArgs});
  try {
    const tab = await browser.newPage();
    await tab.setViewport({width: 1280, height: 800, deviceScaleFactor: ratio});
    tab.on('console', message => console.log(message.text()));
    tab.on('pageerror', error => console.log('page error: ' + error.message));
    await tab.goto('file://' + page + '#' + encodeURIComponent(rest.join(' ')));
    await tab.waitForFunction('window.slfExit !== undefined', {timeout: timeout * 1000, polling: 100});
    return await tab.evaluate('window.slfExit');
  } finally {
    await browser.close();
  }
}

main().then(code => process.exit(code), error => {
  console.error(error.message);
  process.exit(1);
});
