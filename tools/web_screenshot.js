// Makes the README's picture of the web page: the page from build/web opened in headless Chromium, 500000
// typed into 标的额 and 计算 pressed with the browser's own input, the window taken with its frame.
// Writes docs/web.png. Needs the web build; run with NODE_PATH=tests/web/node_modules.
'use strict';
const path = require('path');
const {openPage} = require('../tests/web/browser.js');

(async () => {
  const root = path.resolve(__dirname, '..');
  const {browser, tab} = await openPage(path.join(root, 'build/web/shoulifei.html'), {width: 760, height: 460});
  try {
    await tab.click('input[aria-label="标的额"]');
    await tab.keyboard.type('500000');
    const button = await tab.evaluate(() => {
      const r = [...document.querySelectorAll('button')].find(b => b.textContent === '计算').getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await tab.mouse.click(button[0], button[1]);
    await tab.mouse.move(0, 0);
    const frame = await tab.$('.slf-frame');
    await frame.screenshot({path: path.join(root, 'docs/web.png')});
    console.log('screenshots: docs/web.png');
  } finally {
    await browser.close();
  }
})();
