// The browser page in a real browser: Debian's headless Chromium with software
// WebGL 2, touch input through the DevTools protocol, the game's log through the
// console. Build the page first (scripts/web); scripts/test does.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { PAGE_DIR, startServer, launchBrowser, openPage, waitForLine, pixels } = require('./support.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const grass = (r, g, b) => g > r + 25 && g > b + 25;
const road = (r, g, b) => Math.abs(r - g) < 12 && Math.abs(g - b) < 16 && r > 50 && r < 140;

let server;
before(async () => {
  assert.ok(fs.existsSync(path.join(PAGE_DIR, 'krovela.wasm')), `no page in ${PAGE_DIR}: run scripts/web first`);
  server = await startServer();
});
after(async () => server && server.close());

// Runs body with a fresh browser (a fresh profile: empty IndexedDB) and closes it.
async function withBrowser(options, body) {
  const { browser, close } = await launchBrowser(options);
  try {
    await body(browser);
  } finally {
    await close();
  }
}

// The first frame of a scene is drawn once the page's canvas has its size.
async function waitForGame(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true, { timeout: 20000 });
  await page.waitForFunction(() => document.getElementById('canvas').width > 0, { timeout: 20000 });
}

async function botTarget(page) {
  const target = await page.evaluate(() => Module.ccall('KrovelaBotTarget', 'string', [], []));
  return target ? target.split(',').map(Number) : null;
}

async function waitForBotTarget(page, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const target = await botTarget(page);
    if (target) return target;
    if (Date.now() - start > timeout) throw new Error(`the battle took no tap in ${timeout} ms:\n${page.lines.join('\n')}`);
    await sleep(50);
  }
}

// Taps where a player would until the battle is over; returns the result line.
async function playBattle(page, timeout = 180000) {
  const start = Date.now();
  for (;;) {
    const over = page.lines.find((line) => /^Game Over: /.test(line));
    if (over) return over;
    if (Date.now() - start > timeout) throw new Error(`the battle did not end in ${timeout} ms`);
    const target = await botTarget(page);
    if (target) {
      await page.touchscreen.tap(target[0], target[1]);
      await sleep(300);
    } else {
      await sleep(100);
    }
  }
}

// The data folder as IndexedDB holds it: path -> text of the file.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/krovela');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const files = {};
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return resolve(files);
        const contents = cursor.value.contents;
        files[cursor.key] = contents ? new TextDecoder().decode(contents) : null;
        cursor.continue();
      };
    };
  }));
}

// Waits until the files IndexedDB holds pass test(files); returns them.
async function waitForStored(page, test, timeout = 10000) {
  const start = Date.now();
  for (;;) {
    const files = await storedFiles(page);
    if (test(files)) return files;
    if (Date.now() - start > timeout) throw new Error(`IndexedDB never held the files expected: ${JSON.stringify(files)}`);
    await sleep(100);
  }
}

test('the page loads and draws the map', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url);
    await waitForGame(page);
    await sleep(1000);
    const shot = await pixels(page);
    assert.equal(shot.width, 540);
    assert.ok(shot.count(0, 0, 540, 960, grass) > (540 * 960) / 5, 'grass around the road');
    assert.ok(shot.count(200, 100, 340, 700, road) > 20000, 'the road up to the marker');
    assert.equal(await page.$eval('#message', (m) => m.textContent), '', 'no message over a working game');
    assert.deepEqual(page.errors, []);
  });
});

test('a touch drag drives the car to the marker, and a tap on a soldier starts its attack', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url);
    await waitForGame(page);
    await sleep(500);
    // The floating joystick: a finger down anywhere, then dragged toward the marker.
    await page.touchscreen.touchStart(270, 760);
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(270, 760 - i * 10);
      await sleep(16);
    }
    await waitForLine(page, /^LOAD LEVEL$/, 20000);
    await page.touchscreen.touchEnd();
    await waitForLine(page, /^EVENT: 'level_start'$/, 20000);

    const [x, y] = await waitForBotTarget(page);
    await sleep(500);
    const before = await pixels(page);
    // The squad in its team blue, as on the desktop (a wrong build once painted it cyan).
    const blue = (r, g, b) => b > 150 && b > g + 60 && b > r + 60;
    assert.ok(before.count(140, 500, 400, 740, blue) > 3000, 'the squad stands in blue');
    const linesBefore = page.lines.length;
    await page.touchscreen.tap(x, y);
    await waitForLine(page, /^Damage to /, 10000, linesBefore);
    await sleep(600);
    const afterTap = await pixels(page);
    let changed = 0;
    for (let py = 300; py < 800; py += 2)
      for (let px = 0; px < 540; px += 2) {
        const a = before.at(px, py), b = afterTap.at(px, py);
        if (Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 60) changed++;
      }
    assert.ok(changed > 500, `the attack shows on the field (${changed} samples changed)`);
    await sleep(500);
    assert.equal(await page.evaluate(() => Module.ccall('KrovelaCellClicks', 'number', [], [])), 1,
      'one tap reaches the picking once');
    assert.deepEqual(page.errors, []);
  });
});

test('a won battle is still there after the page reloads', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url + '?scene=Battle');
    await waitForGame(page);
    await waitForLine(page, /^'level_number': '1'$/);
    assert.equal(await playBattle(page), 'Game Over: VICTORY');
    // The settlement saves; the page copies the folder to IndexedDB right after.
    const files = await waitForStored(page, (f) => /"Level"\s*:\s*1\b/.test(f['/krovela/preferences.json'] || ''));
    const money = JSON.parse(files['/krovela/preferences.json']).Money;
    assert.ok(money > 0, 'the battle paid');

    page.lines.length = 0;
    await page.reload();
    await waitForGame(page);
    // The next battle is the second level, and the money is what it was.
    await waitForLine(page, /^'level_number': '2'$/);
    const again = await storedFiles(page);
    assert.equal(JSON.parse(again['/krovela/preferences.json']).Money, money);
    assert.deepEqual(page.errors, []);
  });
});

test('an unreadable stored preferences file gives defaults and is kept aside', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url + '?scene=Battle');
    await waitForGame(page);
    await waitForLine(page, /^'level_number': '1'$/);
    // Progress as a won level would leave it, then the file broken in IndexedDB.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/krovela');
      open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const put = store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode('{"Level": 3, "Mon') },
          '/krovela/preferences.json');
        put.onsuccess = () => resolve();
        put.onerror = () => reject(put.error);
      };
    }));
    page.lines.length = 0;
    await page.reload();
    await waitForGame(page);
    await waitForLine(page, /preferences\.json cannot be read: .*kept as/);
    await waitForLine(page, /^'level_number': '1'$/);
    const keptAside = (f) => Object.keys(f).filter((name) => name.startsWith('/krovela/preferences.json.corrupt-'));
    const files = await waitForStored(page, (f) => keptAside(f).length > 0);
    const aside = keptAside(files);
    assert.equal(aside.length, 1, `one copy kept aside: ${Object.keys(files)}`);
    assert.equal(files[aside[0]], '{"Level": 3, "Mon');
    assert.deepEqual(page.errors, []);
  });
});

test('without WebGL 2 the page says so instead of showing a blank canvas', async () => {
  await withBrowser({ webgl: false }, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '', { timeout: 20000 });
    const message = await page.$eval('#message', (m) => ({ text: m.textContent, shown: getComputedStyle(m).display !== 'none' }));
    assert.ok(message.shown);
    assert.match(message.text, /WebGL 2/);
    assert.deepEqual(page.errors, []);
  });
});

test('a failed data download and refused storage each say so on the page', async () => {
  const broken = await startServer({ refuse: ['krovela.data'] });
  try {
    await withBrowser({}, async (browser) => {
      const page = await openPage(browser);
      await page.goto(broken.url);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '', { timeout: 20000 });
      assert.match(await page.$eval('#message', (m) => m.textContent), /could not be downloaded/);
      assert.deepEqual(page.errors, []);
    });
  } finally {
    await broken.close();
  }
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    // As in a private window that refuses IndexedDB.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '', { timeout: 20000 });
    assert.match(await page.$eval('#message', (m) => m.textContent), /progress will not be kept/);
    await sleep(500);
    const shot = await pixels(page);
    assert.ok(shot.count(0, 200, 540, 960, grass) > (540 * 760) / 5, 'the game plays on');
    assert.deepEqual(page.errors, []);
  });
});

// The canvas's multisampling and the world's scale follow the driver the browser
// draws with: none on a CPU rasteriser (SwiftShader here), as on the desktop;
// a GPU's name keeps the multisampled canvas and the larger world.
test('multisampling and world scale are chosen by the renderer the page got', async () => {
  const cases = [
    { name: 'SwiftShader', query: '', antialias: false, scale: '0.50' },
    { name: 'asked for', query: '&KROVELA_MSAA=4', antialias: true, scale: '0.50' },
    { name: 'a GPU', query: '', gpu: 'ANGLE (NVIDIA, NVIDIA GeForce GTX 1060 Direct3D11 vs_5_0 ps_5_0)', antialias: true, scale: '0.64' },
  ];
  for (const c of cases) {
    await withBrowser({}, async (browser) => {
      const page = await openPage(browser);
      // A phone's 390x844 at three device pixels: 3 Mpx, above either world budget.
      await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      if (c.gpu)
        await page.evaluateOnNewDocument((name) => {
          const get = WebGL2RenderingContext.prototype.getParameter;
          WebGL2RenderingContext.prototype.getParameter = function (what) {
            return what === 0x9246 ? name : get.call(this, what);
          };
        }, c.gpu);
      await page.goto(server.url + '?frames=30&KROVELA_FRAME_STATS=1' + c.query);
      const stats = page.lines[await waitForLine(page, /update\+draw CPU ms/, 30000)];
      assert.match(stats, new RegExp(`world scale ${c.scale}`), c.name);
      const attributes = await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getContextAttributes());
      assert.equal(attributes.antialias, c.antialias, c.name);
      assert.equal(await page.evaluate(() => document.querySelectorAll('canvas').length), 1, c.name);
      const shot = await pixels(page);
      assert.ok(shot.count(0, 0, shot.width, shot.height, grass) > (shot.width * shot.height) / 5, `${c.name}: the map is drawn`);
      assert.deepEqual(page.errors, []);
    });
  }
});
