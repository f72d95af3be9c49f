// The page on a phone and what it adds at a desk: phone_test.js PAGE. In headless Chromium with touch at
// 320 and 375 CSS pixels (device scale 2): one column without sideways scrolling, typed and calculated by
// touch, the fee and its working read, 复制金额（含大写） through the clipboard, the other fees in a panel
// and back, a turn to landscape and back; at 1280 the boxes' menu, 其他诉讼费用 in a window of its own, the
// link by the keyboard, the working where nothing hovers, the printed sheet and the dark scheme.
'use strict';
const assert = require('assert/strict');
const path = require('path');
const {launch, check, checkSummary} = require('./browser.js');

const box = name => '.slf-frame:not([role=dialog]) input[aria-label="' + name + '"]';
const valueOf = (tab, name) => tab.$eval(box(name), el => el.value);
async function buttonOf(tab, text) {
  const handle = await tab.evaluateHandle(text => [...document.querySelectorAll('button')]
    .find(b => b.textContent === text && b.getClientRects().length > 0) || null, text);
  const element = handle.asElement();
  assert.ok(element, 'no button ' + text);
  return element;
}
const tapButton = async (tab, text) => (await buttonOf(tab, text)).tap();
// Nothing wider than the screen, nothing to the left of it, and the page cannot be panned sideways.
async function fitsWidth(tab) {
  return tab.evaluate(() => {
    const width = document.documentElement.clientWidth, wide = [];
    for (const el of document.querySelectorAll('.slf-frame *')) {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || getComputedStyle(el).display === 'none') continue;
      if (r.left < -0.5 || r.right > width + 0.5) wide.push((el.getAttribute('aria-label') || el.textContent).slice(0, 20));
    }
    return {scroll: document.documentElement.scrollWidth - width, wide};
  });
}

async function open(browser, page, viewport) {
  const tab = await browser.newPage();
  tab.on('pageerror', error => console.log('page error: ' + error.message));
  await tab.setViewport(viewport);
  await tab.goto('file://' + page);
  await tab.waitForSelector('.slf-window');
  return tab;
}

async function phone(browser, page, width) {
  const portrait = {width, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
  const tab = await open(browser, page, portrait);

  await check(width + ' px: one column that fits, large enough to read and touch', async () => {
    assert.deepEqual(await fitsWidth(tab), {scroll: 0, wide: []});
    const sizes = await tab.evaluate(() => [...document.querySelectorAll('.slf-window input, .slf-window button')]
      .filter(el => el.getClientRects().length)
      .map(el => { const r = el.getBoundingClientRect(); return [el.getAttribute('aria-label') || el.textContent, r.width, r.height, parseFloat(getComputedStyle(el).fontSize)]; }));
    assert.equal(sizes.length, 3 + 3 + 6);
    for (const [name, w, h, font] of sizes) {
      assert.ok(h >= 44 && w >= 44, name + ' is ' + w + ' by ' + h);
      assert.ok(font >= 16, name + ' has text of ' + font);
    }
    // Read from the top: the amount, then the results, then 计算.
    const tops = await tab.evaluate(() => ['标的额', '受理费', '受理费减半'].map(name =>
      document.querySelector('input[aria-label="' + name + '"]').getBoundingClientRect().top));
    const calculate = await (await buttonOf(tab, '计算')).boundingBox();
    assert.ok(tops[0] < tops[1] && tops[1] < tops[2] && tops[2] < calculate.y, JSON.stringify([tops, calculate.y]));
    assert.equal(await tab.$eval('.slf-caption', el => getComputedStyle(el).display), 'none');
  });

  await check(width + ' px: tap, type, tap 计算, read the fee, its working and the announcement', async () => {
    await tab.tap(box('标的额'));
    await tab.keyboard.type('50万');
    await tapButton(tab, '计算');
    assert.equal(await valueOf(tab, '受理费'), '8800');
    assert.equal(await valueOf(tab, '受理费减半'), '4400');
    const working = await tab.$eval('.slf-working', el => [el.innerText, el.getBoundingClientRect().height]);
    assert.match(working[0], /^标的额：500,000 元\n/);
    assert.match(working[0], /合计：8,800 元$/);
    assert.ok(working[1] > 100);
    // The notice stands below the working, not under it.
    const [below, notice] = await tab.evaluate(() => [document.querySelector('.slf-working').getBoundingClientRect().bottom,
      [...document.querySelectorAll('.slf-label')].find(el => el.textContent.startsWith('本软件由')).getBoundingClientRect().top]);
    assert.ok(notice >= below, notice + ' above ' + below);
    assert.equal(await tab.$eval('[role=status]', el => [el.getAttribute('aria-live'), el.textContent].join(' ')),
                 'polite 受理费：8800；受理费减半：4400');
    assert.deepEqual(await fitsWidth(tab), {scroll: 0, wide: []});
  });

  await check(width + ' px: 复制金额（含大写） puts the fee as documents write it on the clipboard', async () => {
    await tapButton(tab, '受理费：复制金额（含大写）');
    assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), '8,800 元（人民币捌仟捌佰元整）');
    await tapButton(tab, '受理费减半：复制计算过程');
    assert.match(await tab.evaluate(() => navigator.clipboard.readText()), /合计：8,800 元\n减半：8800 ÷ 2 = 4400 元\n/);
  });

  await check(width + ' px: the copy buttons are disabled while 受理费 is not the fee of the amount in 标的额', async () => {
    const enabled = () => tab.evaluate(() => [...document.querySelectorAll('.slf-commands button')]
      .map(b => b.textContent.slice(b.textContent.indexOf('：') + 1) + (b.disabled ? '-' : '')).join(' '));
    assert.equal(await enabled(), '复制金额（含大写） 复制计算过程 其他诉讼费用… 复制金额（含大写） 复制计算过程 其他诉讼费用…');
    await tab.click(box('标的额'), {clickCount: 3});
    await tab.keyboard.type('100万');
    assert.equal(await enabled(), '复制金额（含大写）- 复制计算过程- 其他诉讼费用… 复制金额（含大写）- 复制计算过程- 其他诉讼费用…');
    await (await buttonOf(tab, '受理费：复制金额（含大写）')).evaluate(b => b.click());  // a disabled button's click does nothing
    assert.match(await tab.evaluate(() => navigator.clipboard.readText()), /^标的额：500,000 元/);
    await tab.click(box('标的额'), {clickCount: 3});
    await tab.keyboard.type('50万');
    assert.equal(await enabled(), '复制金额（含大写） 复制计算过程 其他诉讼费用… 复制金额（含大写） 复制计算过程 其他诉讼费用…');
  });

  await check(width + ' px: 其他诉讼费用 is a panel over the page with a way back', async () => {
    await tapButton(tab, '受理费：其他诉讼费用…');
    await tab.waitForSelector('[role=dialog] input', {visible: true});
    const figure = name => tab.$eval('[role=dialog] input[aria-label="' + name + '"]', el => el.value);
    assert.deepEqual([await figure('申请执行费'), await figure('申请保全费'), await figure('支付令'), await figure('离婚案件')],
                     ['7400', '3020', '2933.33', '1550～1800']);
    assert.equal(await tab.$eval('[role=dialog] input[aria-label="申请执行费"]', el => el.readOnly), true);
    assert.equal(await tab.$eval('.slf-frame:not([role=dialog])', el => getComputedStyle(el).display), 'none');
    assert.deepEqual(await fitsWidth(tab), {scroll: 0, wide: []});
    // The panel's figures are not read out as a result of 计算 would be.
    assert.equal(await tab.$eval('[role=status]', el => el.textContent), '受理费：8800；受理费减半：4400');
    await tapButton(tab, '‹ 返回');
    assert.equal((await tab.$$('[role=dialog]')).length, 0);
    assert.equal(await valueOf(tab, '受理费'), '8800');
    assert.equal(await tab.evaluate(() => document.activeElement.textContent), '受理费：其他诉讼费用…');
  });

  await check(width + ' px: turned to landscape and back, the texts, the focus and the working stay', async () => {
    await tab.tap(box('标的额'));
    await tab.setViewport({...portrait, width: 667, height: width});
    await tab.waitForFunction(w => document.querySelector('.slf-window').getBoundingClientRect().width !== w, {}, width);
    assert.deepEqual(await fitsWidth(tab), {scroll: 0, wide: []});
    await tab.setViewport(portrait);
    await tab.waitForFunction(w => document.querySelector('.slf-window').getBoundingClientRect().width === w, {}, width);
    assert.deepEqual([await valueOf(tab, '标的额'), await valueOf(tab, '受理费'), await valueOf(tab, '受理费减半')],
                     ['50万', '8800', '4400']);
    assert.equal(await tab.evaluate(() => document.activeElement.getAttribute('aria-label')), '标的额');
    assert.match(await tab.$eval('.slf-working', el => el.innerText), /合计：8,800 元$/);
    assert.deepEqual(await fitsWidth(tab), {scroll: 0, wide: []});
  });
  await check(width + ' px: Tab walks the column and wraps past the scroll bar that it does not show', async () => {
    await (await buttonOf(tab, '清空')).focus();
    const focused = () => tab.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.textContent);
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), '计算');
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), '计算受理费');  // the page box, first in the order again
    await tab.keyboard.press('Tab');
    assert.equal(await focused(), '法条依据');
  });
  await tab.close();
}

async function desk(browser, page) {
  const tab = await open(browser, page, {width: 1280, height: 800});
  const calculate = async amount => {
    await tab.click(box('标的额'), {clickCount: 3});
    await tab.keyboard.type(amount);
    await (await buttonOf(tab, '计算')).click();
  };

  await check('1280 px: the designed window, without the phone\'s commands', async () => {
    assert.deepEqual(await tab.$eval('.slf-window', el => [el.clientWidth, el.clientHeight]), [677, 382]);
    await calculate('500000');
    assert.equal((await tab.$$('.slf-commands')).length, 0);
  });

  await check('1280 px: a fee box\'s menu has the edit commands and the three commands; 其他诉讼费用… opens a window', async () => {
    await tab.click(box('受理费'), {button: 'right'});
    const items = await tab.$$eval('[role=menu] [role=menuitem]', els => els.map(el => el.textContent + (el.disabled ? '-' : '')));
    assert.deepEqual(items, ['撤消(U)', '剪切(T)-', '复制(C)-', '粘贴(P)', '删除(D)-', '全选(A)',
                             '复制金额（含大写）', '复制计算过程', '其他诉讼费用…']);
    await tab.keyboard.press('ArrowDown');
    await tab.keyboard.press('Escape');
    assert.equal((await tab.$$('[role=menu]')).length, 0);
    assert.equal(await tab.evaluate(() => document.activeElement.getAttribute('aria-label')), '受理费');

    await tab.click(box('受理费减半'), {button: 'right'});
    await (await buttonOf(tab, '复制金额（含大写）')).click();
    assert.equal(await tab.evaluate(() => navigator.clipboard.readText()), '4,400 元（人民币肆仟肆佰元整）');

    // With another amount in 标的额 the figures no longer belong to it: the copies are disabled.
    await tab.click(box('标的额'), {clickCount: 3});
    await tab.keyboard.type('abc');
    await tab.click(box('受理费'), {button: 'right'});
    assert.deepEqual(await tab.$$eval('[role=menu] [role=menuitem]', els => els.slice(6).map(el => el.textContent + (el.disabled ? '-' : ''))),
                     ['复制金额（含大写）-', '复制计算过程-', '其他诉讼费用…']);
    await tab.keyboard.press('Escape');
    await calculate('500000');

    await tab.click(box('受理费'), {button: 'right'});
    await (await buttonOf(tab, '其他诉讼费用…')).click();
    await tab.waitForSelector('[role=dialog] input', {visible: true});
    assert.equal(await tab.$eval('[role=dialog] input[aria-label="申请执行费"]', el => el.value), '7400');
    assert.equal(await tab.$eval('.slf-frame:not([role=dialog])', el => getComputedStyle(el).display), 'block');
    await (await buttonOf(tab, '×')).click();
    assert.equal((await tab.$$('[role=dialog]')).length, 0);
    assert.equal(await valueOf(tab, '受理费'), '8800');
  });

  await check('1280 px: the link takes the focus, and Enter opens it in a new tab without a way back', async () => {
    const address = await tab.$eval('[role=link]', el => { el.focus(); return el.getAttribute('aria-label'); });
    assert.equal(await tab.evaluate(() => document.activeElement.getAttribute('role')), 'link');
    const opened = browser.waitForTarget(target => target.url().startsWith(address), {timeout: 10000});
    await tab.keyboard.press('Enter');
    const other = await (await opened).page();
    if (other) {
      assert.equal(await other.evaluate(() => window.opener), null);
      await other.close();
    }
  });

  // Headless Chromium has no pointer, so nothing hovers there, as on a tablet; this Chromium cannot
  // emulate a mouse's hover.
  await check('1280 px: where nothing hovers the working is shown under the window, not over it', async () => {
    assert.equal(await tab.evaluate(() => matchMedia('(hover: none)').matches), true);
    const shown = await tab.evaluate(() => {
      const working = document.querySelector('.slf-working'), r = working.getBoundingClientRect();
      return [getComputedStyle(working).display, working.innerText,
              r.top >= document.querySelector('.slf-window').getBoundingClientRect().bottom];
    });
    assert.equal(shown[0], 'block');
    assert.match(shown[1], /^标的额：500,000 元\n[^]*合计：8,800 元$/);
    assert.equal(shown[2], true);
    // For an amount without a fee the box keeps the old one, and the working says it is not this amount's.
    await calculate('abc');
    assert.equal(await tab.$eval('.slf-working', el => el.innerText), '受理费栏中的 8800 不是标的额“abc”的受理费');
  });

  await check('printed, the sheet holds the amount, the fee, the half and the working, and no button', async () => {
    await tab.emulateMediaType('print');
    // A fee that is not the amount's is not printed beside it.
    assert.equal(await tab.$eval('.slf-print', el => el.innerText), '标的额：abc');
    await tab.emulateMediaType(null);
    await calculate('500000');
    await tab.emulateMediaType('print');
    const sheet = await tab.evaluate(() => {
      const shown = [...document.querySelectorAll('body *')].filter(el => el.getClientRects().length > 0 &&
        getComputedStyle(el).visibility !== 'hidden');
      return {text: document.querySelector('.slf-print').innerText,
              buttons: shown.filter(el => el.tagName === 'BUTTON' || el.getAttribute('role') === 'scrollbar').length};
    });
    await tab.emulateMediaType(null);
    assert.equal(sheet.buttons, 0);
    assert.match(sheet.text, /^标的额：500000\n受理费：8800\n受理费减半：4400\n\n标的额：500,000 元\n[^]*合计：8,800 元$/);
  });

  await check('in the dark scheme the faces are dark, the text light and the link a readable blue', async () => {
    await tab.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
    const colours = await tab.evaluate(() => {
      const style = el => getComputedStyle(el);
      const label = [...document.querySelectorAll('.slf-label')].find(el => el.textContent === '受理费');
      return [style(document.querySelector('.slf-window')).backgroundColor, style(label).color,
              style(document.querySelector('[role=link]')).color];
    });
    await tab.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
    assert.deepEqual(colours, ['rgb(43, 43, 43)', 'rgb(232, 232, 232)', 'rgb(138, 180, 255)']);
    assert.equal(await tab.$eval('[role=link]', el => getComputedStyle(el).color), 'rgb(0, 0, 255)');
  });

  await check('narrowed below the window and widened again, the designed window comes back as it was', async () => {
    const before = await tab.$$eval('.slf-window *', els => els.map(el => el.style.cssText));
    await tab.setViewport({width: 400, height: 800});
    await tab.waitForSelector('.slf-narrow');
    assert.equal(await valueOf(tab, '受理费'), '8800');
    await tab.setViewport({width: 1280, height: 800});
    await tab.waitForFunction(() => !document.querySelector('.slf-narrow'));
    assert.deepEqual(await tab.$$eval('.slf-window *', els => els.map(el => el.style.cssText)), before);
    assert.deepEqual(await tab.$eval('.slf-window', el => [el.clientWidth, el.clientHeight]), [677, 382]);
  });
  await tab.close();
}

async function main() {
  const page = path.resolve(process.argv[2]);
  const browser = await launch();
  try {
    await browser.defaultBrowserContext().overridePermissions('file://', ['clipboard-read', 'clipboard-write',
                                                                          'clipboard-sanitized-write']);
    for (const width of [320, 375]) await phone(browser, page, width);
    await desk(browser, page);
  } finally {
    await browser.close();
  }
  return checkSummary();
}

main().then(code => process.exit(code), error => {
  console.error(error.stack || error.message);
  process.exit(1);
});
