// Headless Chromium for the web tests: the chromium on PATH, driven by puppeteer-core; the sandbox is left
// off only when running as root, where Chromium refuses to start with it.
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

async function launch() {
  const chromium = findOnPath('chromium') || findOnPath('chromium-browser');
  if (!chromium) throw new Error('no chromium on PATH');
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({executablePath: chromium, headless: true, args: args});
}

// The page opened from disk, with what it prints passed on; every request it makes is recorded.
async function openPage(file, {ratio = 1, hash = '', width = 1280, height = 800} = {}) {
  const browser = await launch();
  const tab = await browser.newPage();
  await tab.setViewport({width: width, height: height, deviceScaleFactor: ratio});
  tab.requests = [];
  tab.on('request', request => tab.requests.push(request.url()));
  tab.on('console', message => console.log(message.text()));
  tab.on('pageerror', error => console.log('page error: ' + error.message));
  await tab.goto('file://' + file + (hash ? '#' + hash : ''));
  return {browser, tab};
}

// The WebAssembly module inside a page, from the string of its bytes that the page carries.
function moduleOf(file) {
  const html = fs.readFileSync(file, 'utf8');
  const literal = html.match(/slfModuleText = ("(?:[^"\\]|\\.)*")/)[1];
  const text = new Function('return ' + literal)();
  return Buffer.from(text, 'latin1');
}

// One named check in GoogleTest's words; a failure is printed and counted, and the checks after it go on.
const failures = [];
async function check(name, body) {
  try {
    await body();
    console.log('[       OK ] ' + name);
  } catch (error) {
    failures.push(name);
    console.log('[  FAILED  ] ' + name + '\n' + (error.stack || error.message));
  }
}
// The closing line of a run of checks, and the exit code it gives.
function checkSummary() {
  console.log(failures.length ? failures.length + ' FAILED' : 'all passed');
  return failures.length ? 1 : 0;
}

module.exports = {launch, openPage, moduleOf, check, checkSummary};
