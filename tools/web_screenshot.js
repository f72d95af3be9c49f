// Makes the README's pictures of the web page: the page from build/web opened in headless Chromium, 500000
// typed into 标的额 and 计算 pressed with the browser's own input. docs/web.png is the window with its frame
// as a desk shows it; docs/web_phone.png the whole page on a phone 375 pixels wide, by touch. Needs the web
// build; run with NODE_PATH=tests/web/node_modules.
'use strict';
const path = require('path');
const {launch, openPage} = require('../tests/web/browser.js');

const root = path.resolve(__dirname, '..');
const page = path.join(root, 'build/web/shoulifei.html');
const centreOf = (tab, text) => tab.evaluate(text => {
  const r = [...document.querySelectorAll('button')].find(b => b.textContent === text).getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
}, text);

async function desk() {
  const {browser, tab} = await openPage(page, {width: 760, height: 460});
  try {
    // Headless Chromium has no pointer, so the page shows the working as where nothing hovers; a desk's
    // mouse hovers, and there it is the tooltip's.
    await tab.addStyleTag({content: '.slf-working{display:none!important}'});
    await tab.click('input[aria-label="标的额"]');
    await tab.keyboard.type('500000');
    const button = await centreOf(tab, '计算');
    await tab.mouse.click(button[0], button[1]);
    await tab.mouse.move(0, 0);
    const frame = await tab.$('.slf-frame');
    await frame.screenshot({path: path.join(root, 'docs/web.png')});
  } finally {
    await browser.close();
  }
}

async function phone() {
  const browser = await launch();
  try {
    const tab = await browser.newPage();
    await tab.setViewport({width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await tab.goto('file://' + page);
    await tab.waitForSelector('.slf-window');
    await tab.tap('input[aria-label="标的额"]');
    await tab.keyboard.type('500000');
    const button = await centreOf(tab, '计算');
    await tab.touchscreen.tap(button[0], button[1]);
    await tab.evaluate(() => document.activeElement.blur());
    await tab.screenshot({path: path.join(root, 'docs/web_phone.png'), fullPage: true});
  } finally {
    await browser.close();
  }
}

(async () => {
  await desk();
  await phone();
  console.log('screenshots: docs/web.png docs/web_phone.png');
})();
