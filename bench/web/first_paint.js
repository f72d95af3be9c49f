// The page's first paint beside a plain HTML page with the same elements, in one run, and the page's size
// gzipped: first_paint.js PAGE [RUNS]. The plain page is the page's own window as the browser built it,
// saved without its script, so both paint the same elements with the same styles; the difference is
// the script and the module. Runs alternate so that a busy machine slows both alike. Targets: first paint
// within 1.5 times the plain page's, the page under 100 KB gzipped; exits 1 when either is missed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {launch} = require('../../tests/web/browser.js');

async function firstPaint(browser, file) {
  const tab = await browser.newPage();
  await tab.goto('file://' + file, {waitUntil: 'load'});
  const ms = await tab.evaluate(() => new Promise(resolve => {
    const done = () => {
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      if (paint && document.querySelector('.slf-window')) resolve(paint.startTime);
      else requestAnimationFrame(done);
    };
    done();
  }));
  await tab.close();
  return ms;
}

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function main() {
  const page = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 21);
  const browser = await launch();
  try {
    const tab = await browser.newPage();
    await tab.goto('file://' + page);
    await tab.waitForSelector('.slf-window', {visible: true});
    const plainHtml = await tab.evaluate(() => {
      const copy = document.documentElement.cloneNode(true);
      copy.querySelectorAll('script').forEach(script => script.remove());
      return '<!doctype html>\n' + copy.outerHTML;
    });
    await tab.close();
    const plain = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'slf-bench-')), 'plain.html');
    fs.writeFileSync(plain, plainHtml);

    const times = {page: [], plain: []};
    await firstPaint(browser, page);  // the first start of the browser's own machinery is neither's
    for (let i = 0; i < runs; ++i) {
      times.page.push(await firstPaint(browser, page));
      times.plain.push(await firstPaint(browser, plain));
    }
    const ratio = median(times.page) / median(times.plain);
    const bytes = fs.readFileSync(page);
    const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
    console.log(`first contentful paint, median of ${runs}: page ${median(times.page).toFixed(1)} ms, ` +
                `plain page ${median(times.plain).toFixed(1)} ms, ratio ${ratio.toFixed(2)} (target 1.5)`);
    console.log(`page size: ${bytes.length} bytes, ${gzipped} gzipped (target under ${100 * 1024})`);
    fs.rmSync(path.dirname(plain), {recursive: true});
    return ratio <= 1.5 && gzipped < 100 * 1024 ? 0 : 1;
  } finally {
    await browser.close();
  }
}

main().then(code => process.exit(code), error => {
  console.error(error.stack || error.message);
  process.exit(1);
});
