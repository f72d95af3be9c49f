// The page as a user meets it, opened from disk in headless Chromium and driven with the browser's own
// (trusted) input: page_test.js PAGE FEE_CASES_DUMP. It checks that the window shows, that every amount of
// the shared fee table gives the table's figures, the error box, the link, the page at 150 %, and that
// the page never asks any other site for anything.
'use strict';
const assert = require('assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {openPage, moduleOf, check, checkSummary} = require('./browser.js');

const box = name => 'input[aria-label="' + name + '"]';
async function buttonCentre(tab, text) {
  return tab.evaluate(text => {
    const button = Array.from(document.querySelectorAll('.slf-window button')).find(b => b.textContent === text);
    const r = button.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  }, text);
}
async function clickButton(tab, text) {
  const at = await buttonCentre(tab, text);
  await tab.mouse.click(at.x, at.y);
}
const valueOf = (tab, name) => tab.$eval(box(name), el => el.value);

async function main() {
  const [page, dump] = process.argv.slice(2);
  const table = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', dump], {encoding: 'utf8'}));
  const {browser, tab} = await openPage(path.resolve(page));
  try {
    await check('the window shows, captioned, with its controls', async () => {
      await tab.waitForSelector('.slf-window', {visible: true});
      assert.equal(await tab.title(), '计算受理费');
      assert.equal(await tab.$eval('.slf-caption', el => el.textContent), '计算受理费');
      const size = await tab.$eval('.slf-window', el => [el.clientWidth, el.clientHeight]);
      assert.deepEqual(size, [677, 382]);
      assert.equal((await tab.$$('.slf-window button')).length, 3);
      assert.equal((await tab.$$('.slf-window input')).length, 3);
      const family = await tab.$eval(box('标的额'), el => getComputedStyle(el).fontFamily);
      assert.match(family, /^"?SimSun"?, "?宋体"?, "?Songti SC"?, "?AR PL UMing CN"?, serif$/);
    });

    await check('each line is drawn as long as designed, 136 pixels, the pixel beyond it left as the page', async () => {
      const lines = await tab.$$eval('.slf-line', els => els.map(el => {
        const r = el.getBoundingClientRect();
        return {x: r.left, y: r.top};
      }));
      assert.equal(lines.length, 2);
      for (const line of lines) {
        // One column of pixels, from a pixel above the line to two below its planned end.
        const shot = await tab.screenshot({clip: {x: line.x, y: line.y - 1, width: 1, height: 139},
                                           encoding: 'binary', type: 'png', omitBackground: false});
        const dark = await tab.evaluate(async bytes => {
          const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          const data = context.getImageData(0, 0, image.width, image.height).data;
          const out = [];
          for (let y = 0; y < image.height; ++y) out.push(data[y * 4] + data[y * 4 + 1] + data[y * 4 + 2] < 3 * 0x60);
          return out;
        }, Array.from(shot));
        assert.equal(dark[0], false);
        assert.equal(dark.slice(1, 137).every(Boolean), true);
        assert.equal(dark[137], false);
      }
    });

    await check('every amount of the shared fee table gives its figures', async () => {
      const wrong = [];
      for (const [amount, fee, half] of table) {
        await clickButton(tab, '清空');  // a freshly shown window for each amount
        await tab.click(box('标的额'));
        if (amount) await tab.keyboard.sendCharacter(amount);  // as an input method commits it
        await clickButton(tab, '计算');
        const shown = [await valueOf(tab, '受理费'), await valueOf(tab, '受理费减半')];
        if (shown[0] !== fee || shown[1] !== half) wrong.push(JSON.stringify([amount, shown, [fee, half]]));
      }
      assert.deepEqual(wrong, []);
    });

    await check('an overflow is a modal box that blocks the window until 确定', async () => {
      await clickButton(tab, '清空');
      await tab.click(box('标的额'));
      await tab.keyboard.sendCharacter('1e400');
      await clickButton(tab, '计算');
      const shown = await tab.$eval('.slf-modal', el => [el.querySelector('.slf-caption').textContent,
                                                         el.querySelector('p').textContent,
                                                         el.querySelector('button').textContent,
                                                         document.activeElement.textContent]);
      assert.deepEqual(shown, ['计算受理费', '溢出', '确定', '确定']);
      // Neither a click on the window nor Tab reaches it while the box is up.
      await clickButton(tab, '清空');
      await tab.keyboard.press('Tab');
      assert.equal(await valueOf(tab, '标的额'), '1e400');
      assert.equal((await tab.$$('.slf-modal')).length, 1);
      await tab.keyboard.press('Enter');
      assert.equal((await tab.$$('.slf-modal')).length, 0);
      assert.equal(await valueOf(tab, '标的额'), '1e400');
    });

    await check('a Tab onto a button shows its focus: the pixels of the button change', async () => {
      await clickButton(tab, '清空');  // the focus on the page box, the pointer over 清空
      const button = await tab.evaluate(() => {
        const b = Array.from(document.querySelectorAll('.slf-window button')).find(b => b.textContent === '法条依据');
        const r = b.getBoundingClientRect();
        return {x: r.left, y: r.top, width: r.width, height: r.height};
      });
      const before = await tab.screenshot({clip: button, encoding: 'binary', type: 'png'});
      await tab.keyboard.press('Tab');
      assert.equal(await tab.evaluate(() => document.activeElement.textContent), '法条依据');
      const after = await tab.screenshot({clip: button, encoding: 'binary', type: 'png'});
      assert.notEqual(Buffer.compare(Buffer.from(before), Buffer.from(after)), 0);
    });

    await check('the link shows the hand and opens its address in a new tab without a way back', async () => {
      await clickButton(tab, '清空');
      const link = await tab.$eval('[role="link"]', el => {
        const r = el.getBoundingClientRect();
        return {x: r.left + 5, y: r.top + r.height / 2, name: el.getAttribute('aria-label')};
      });
      await tab.mouse.move(link.x, link.y);
      assert.equal(await tab.$eval('[role="link"]', el => getComputedStyle(el).cursor), 'pointer');
      const opened = browser.waitForTarget(target => target.url().startsWith(link.name), {timeout: 10000});
      await tab.mouse.click(link.x, link.y);
      const target = await opened;
      const other = await target.page();
      if (other) {
        assert.equal(await other.evaluate(() => window.opener), null);
        await other.close();
      }
    });

    await check('the scroll bar: a wheel notch, an arrow key and a drag let go each change it once', async () => {
      await clickButton(tab, '清空');
      const bar = await tab.$eval('[role="scrollbar"]', el => {
        const r = el.getBoundingClientRect(), thumb = el.querySelector('.slf-thumb').getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2, thumbY: thumb.top + thumb.height / 2,
                bottom: r.bottom};
      });
      const state = () => tab.$eval('[role="scrollbar"]', el => [+el.getAttribute('aria-valuenow'),
        parseFloat(document.querySelector('.slf-page').style.top)]);
      await tab.mouse.move(bar.x, bar.y);
      await tab.mouse.wheel({deltaY: 100});
      await tab.waitForFunction(() => document.querySelector('[role="scrollbar"]').getAttribute('aria-valuenow') !== '0',
                                {timeout: 5000}).catch(() => {});
      assert.deepEqual(await state(), [1, -33]);
      // The bar is last in the tab order: Shift+Tab from the first focus wraps round to it.
      await tab.keyboard.down('Shift');
      await tab.keyboard.press('Tab');
      await tab.keyboard.up('Shift');
      assert.equal(await tab.evaluate(() => document.activeElement.getAttribute('role')), 'scrollbar');
      await tab.keyboard.press('ArrowDown');
      assert.deepEqual(await state(), [2, -67]);
      await tab.mouse.move(bar.x, bar.thumbY + 2);
      await tab.mouse.down();
      await tab.mouse.move(bar.x, bar.bottom, {steps: 4});
      assert.deepEqual(await state(), [2, -67]);  // nothing changes while the thumb is held
      await tab.mouse.up();
      assert.deepEqual(await state(), [11, -367]);
    });

    await check('the page asks no other site for anything', async () => {
      const foreign = tab.requests.filter(url => !url.startsWith('file:') && !url.startsWith('data:'));
      assert.deepEqual(foreign, []);
    });
  } finally {
    await browser.close();
  }

  await check('at 150 % the window is planned at 144 dpi and shows at the same size', async () => {
    const scaled = await openPage(path.resolve(page), {ratio: 1.5});
    try {
      await scaled.tab.waitForSelector('.slf-window', {visible: true});
      const width = await scaled.tab.$eval('.slf-window', el => el.getBoundingClientRect().width * devicePixelRatio);
      assert.equal(Math.round(width), 1016);  // 10155 twips at 144 dpi
      // A line is one pixel of the plan wide: one pixel of the screen, not of the page's CSS.
      const line = await scaled.tab.$eval('.slf-line', el => el.getBoundingClientRect().width * devicePixelRatio);
      assert.equal(Math.round(line), 1);
      await scaled.tab.click(box('标的额'));
      await scaled.tab.keyboard.sendCharacter('12345.67');
      await clickButton(scaled.tab, '计算');
      assert.equal(await valueOf(scaled.tab, '受理费'), '108.64175');
    } finally {
      await scaled.browser.close();
    }
  });

  // The module is in the page as a string of its bytes, and the page carries the whole product.
  await check('the module is in the page byte for byte and carries both windows', async () => {
    const module = moduleOf(page);
    assert.deepEqual([...module.subarray(0, 4)], [0, 0x61, 0x73, 0x6d]);
    await WebAssembly.compile(module);
    assert.ok(module.includes(Buffer.from('受理费减半')), 'the main window\'s texts are not where the check looks');
    assert.ok(module.includes(Buffer.from('申请执行费')), 'the other fees are not in the page');
    assert.ok(!/data:application\/octet-stream;base64,[A-Za-z0-9+/]/.test(fs.readFileSync(page, 'latin1')));
  });

  return checkSummary();
}

main().then(code => process.exit(code), error => {
  console.error(error.stack || error.message);
  process.exit(1);
});
