// The page against the Linux build: a large seeded set of amounts, typed into the page's 标的额 and
// calculated there, and given to the Linux build's fee_texts; the fee, the half fee, the fee's tooltip and
// any error report must be the same bytes. cross_check.js PAGE FEE_TEXTS [COUNT]
'use strict';
const {spawnSync} = require('child_process');
const path = require('path');
const fs = require('fs');
const {openPage} = require('./browser.js');

// A small seeded generator, so that a difference found is found again.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function amounts(count) {
  const random = generator(23);
  const pick = list => list[Math.floor(random() * list.length)];
  const fullWidth = text => text.replace(/[0-9.,+\-eE]/g, c => String.fromCharCode(c.charCodeAt(0) + 0xfee0));
  const grouped = text => {
    const [integer, fraction] = text.split('.');
    const groups = integer.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
    return fraction === undefined ? groups : groups + '.' + fraction;
  };
  const list = ['', '0', '-0', '.5', 'abc', '1e400', '-1e400', '1e-400', '1.7976931348623157e308', '元', '１２３４５',
                '1e', '1e+', '+10000', '  12345.67', '\u300012345', '1,000,000', '1,00,000', '12万', '1.2亿',
                '3.5万元', '9999999999999999', '0.000001', '5E-324', '4.9e-324'];
  for (const k of [1, 2, 5]) {
    for (let n = 3; n <= 9; ++n) {
      const bound = k * 10 ** n;
      for (const delta of [-0.01, 0, 0.01, 0.005, -0.005]) list.push(String(+(bound + delta).toFixed(3)));
    }
  }
  while (list.length < count) {
    const value = 10 ** (random() * 19 - 3);
    let text;
    switch (Math.floor(random() * 4)) {
      case 0: text = value.toFixed(Math.floor(random() * 4)); break;
      case 1: text = value.toPrecision(1 + Math.floor(random() * 17)); break;
      case 2: text = value.toExponential(Math.floor(random() * 16)); break;
      default: text = String(value);
    }
    if (text.includes('e') && random() < 0.5) text = text.replace('e', 'E');
    const form = random();
    if (form < 0.05 && !/[eE]/.test(text)) text = grouped(text);
    else if (form < 0.1) text = fullWidth(text);
    else if (form < 0.13) text = '-' + text;
    else if (form < 0.16) text += pick(['万', '亿', '元', ' 元', 'abc', '万元']);
    else if (form < 0.18) text = pick([' ', '\u3000', '+']) + text;
    list.push(text);
  }
  return list.slice(0, count);
}

async function main() {
  const [page, feeTexts, countText] = process.argv.slice(2);
  if (!fs.existsSync(feeTexts)) {
    console.log('no Linux build to compare with: ' + feeTexts);
    return 77;
  }
  const input = amounts(Number(countText || 20000));
  const linux = spawnSync(feeTexts, [], {input: input.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 28});
  if (linux.status !== 0) throw new Error('fee_texts failed: ' + linux.stderr);
  const expected = linux.stdout.split('\n');
  const {browser, tab} = await openPage(path.resolve(page));
  try {
    const got = await tab.evaluate(async list => {
      const box = name => document.querySelector('input[aria-label="' + name + '"]');
      const button = Array.from(document.querySelectorAll('button')).find(b => b.textContent === '计算');
      const channel = new MessageChannel();
      const pause = () => new Promise(resolve => { channel.port1.onmessage = resolve; channel.port2.postMessage(0); });
      const settle = () => Promise.resolve();  // the page describes the boxes in a microtask
      const escaped = text => text.replace(/\\/g, '\\\\').replace(/\n/g, '\\n').replace(/\r/g, '\\r').replace(/\t/g, '\\t');
      const out = [];
      for (const amount of list) {
        for (const [name, text] of [['标的额', amount], ['受理费', ''], ['受理费减半', '']]) {
          box(name).value = text;
          box(name).dispatchEvent(new InputEvent('input', {bubbles: true}));
        }
        button.click();
        let report = '';
        const modal = document.querySelector('.slf-modal');
        if (modal) {
          report = modal.querySelector('p').textContent;
          modal.querySelector('button').click();
        }
        await settle();
        const working = box('受理费').getAttribute('aria-description') || '';
        out.push([box('受理费').value, box('受理费减半').value, working, report].map(escaped).join('\t'));
        if (out.length % 500 === 0) await pause();
      }
      return out;
    }, input);
    let differences = 0;
    for (let i = 0; i < input.length; ++i) {
      if (got[i] === expected[i]) continue;
      if (++differences <= 20)
        console.log('amount ' + JSON.stringify(input[i]) + ':\n  page:  ' + got[i] + '\n  linux: ' + expected[i]);
    }
    console.log(input.length + ' amounts, ' + differences + ' differences');
    return differences === 0 ? 0 : 1;
  } finally {
    await browser.close();
  }
}

main().then(code => process.exit(code), error => {
  console.error(error.stack || error.message);
  process.exit(1);
});
