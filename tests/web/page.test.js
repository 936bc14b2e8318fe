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

// The interface as the game laid it out, each element's rect in CSS pixels
// (x0, y0, x1, y1 from the top left) beside its path and text.
async function layout(page) {
  const { lines, ratio, height } = await page.evaluate(() => ({
    lines: Module.ccall('KrovelaLayout', 'string', [], []),
    // The canvas's own pixels per CSS pixel: the device's, or fewer where its budget says.
    ratio: document.getElementById('canvas').width / document.getElementById('canvas').getBoundingClientRect().width,
    height: document.getElementById('canvas').height,
  }));
  return lines.split('\n').filter(Boolean).map((line) => {
    const e = JSON.parse(line);
    const [x0, y0, x1, y1] = e.rect;
    return { ...e, css: [x0 / ratio, (height - y1) / ratio, x1 / ratio, (height - y0) / ratio] };
  });
}

// Taps the middle of the target whose path ends with `name`, as a finger would,
// once the screen shows it.
async function tapTarget(page, name, timeout = 10000) {
  const start = Date.now();
  let target;
  while (!(target = (await layout(page)).find((e) => e.kind === 'target' && e.path.endsWith(name)))) {
    if (Date.now() - start > timeout) assert.fail(`no ${name} on screen`);
    await sleep(100);
  }
  const [x0, y0, x1, y1] = target.css;
  await page.touchscreen.tap((x0 + x1) / 2, (y0 + y1) / 2);
}

async function textAt(page, path) {
  const text = (await layout(page)).find((e) => e.kind === 'text' && e.path.endsWith(path));
  return text && text.text;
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

test('a won battle is still there after the page reloads, and lasting storage is asked for once', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    // A browser that refuses to make the storage lasting: nothing else changes.
    await page.evaluateOnNewDocument(() => {
      window.persistAsked = 0;
      navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(false); };
    });
    await page.goto(server.url + '?scene=Battle');
    await waitForGame(page);
    await waitForLine(page, /^'level_number': '1'$/);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, 'not before a win');
    assert.equal(await playBattle(page), 'Game Over: VICTORY');
    // The settlement saves; the page copies the folder to IndexedDB right after.
    const files = await waitForStored(page, (f) => /"Level"\s*:\s*1\b/.test(f['/krovela/preferences.json'] || ''));
    const money = JSON.parse(files['/krovela/preferences.json']).Money;
    assert.ok(money > 0, 'the battle paid');
    await waitForLine(page, /^krovela: lasting storage refused$/);
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
    // Remembered, so that later wins ask nothing.
    await waitForStored(page, (f) => /"storage_persist_asked": true/.test(f['/krovela/save.json'] || ''));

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

// Puts records into the data folder's IndexedDB as anything else on the site
// could: each {key, timestamp: 'date' or a value, mode, contents: text or absent}.
async function plantRecords(page, records) {
  await page.evaluate((records) => new Promise((resolve, reject) => {
    // The database as the game's file system makes it, when it is not there yet.
    const open = indexedDB.open('/krovela', 21);
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      for (const r of records) {
        const value = { timestamp: r.timestamp === 'date' ? new Date() : r.timestamp, mode: r.mode };
        if (r.contents !== undefined) value.contents = new TextEncoder().encode(r.contents);
        tx.objectStore('FILE_DATA').put(value, r.key);
      }
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), records);
}

// The records kept aside, as [{key, why}]; the database is emptied when asked.
async function keptAside(page, empty = false) {
  return page.evaluate((empty) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/krovela.kept-aside');
    open.onerror = () => reject(open.error);
    open.onupgradeneeded = () => open.result.createObjectStore('records', { autoIncrement: true });
    open.onsuccess = () => {
      const tx = open.result.transaction('records', 'readwrite');
      const all = tx.objectStore('records').getAll();
      if (empty) tx.objectStore('records').clear();
      tx.oncomplete = () => { open.result.close(); resolve(all.result.map((r) => ({ key: r.key, why: r.why }))); };
      tx.onerror = () => reject(tx.error);
    };
  }), empty);
}

const FILE = 0o100644, FOLDER = 0o40755;

test('an unreadable stored preferences file gives defaults and is kept aside', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    // The file broken in IndexedDB, planted where no game runs (a running game's
    // next save would make IndexedDB mirror its folder again).
    await page.goto(server.url + 'no-game-here');
    await plantRecords(page, [{ key: '/krovela/preferences.json', timestamp: 'date', mode: FILE, contents: '{"Level": 3, "Mon' }]);
    page.lines.length = 0;
    await page.goto(server.url + '?scene=Battle');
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

// Each damaged record breaks nothing: it is kept aside in a database of its
// own, the rest of the progress loads, one sentence says so, and saving works.
// The records are planted from a page of the site that does not run the game
// (a running game's next save would make IndexedDB mirror its folder again).
test('damaged stored records are set aside and the rest of the progress loads', async () => {
  const rows = [
    { what: 'a timestamp that is not a date', records: [{ key: '/krovela/damaged.json', timestamp: 1767225600000, mode: FILE, contents: '{}' }],
      why: /timestamp is not a date/ },
    { what: 'keys outside the data folder', records: [
      { key: '/content/MainConfig.json', timestamp: 'date', mode: FILE, contents: '{}' },
      { key: '/krovela/../content/MainConfig.json', timestamp: 'date', mode: FILE, contents: '{}' },
      { key: '/tmp/evil.txt', timestamp: 'date', mode: FILE, contents: 'evil' }],
      why: /outside the data folder|not a plain path/ },
    { what: 'a file without contents', records: [{ key: '/krovela/damaged.json', timestamp: 'date', mode: FILE }],
      why: /no contents/ },
    { what: 'a link, not a file or folder', records: [{ key: '/krovela/damaged.json', timestamp: 'date', mode: 0o120777, contents: '/etc' }],
      why: /neither a file nor a folder/ },
    { what: 'a file in a folder that is not stored', records: [{ key: '/krovela/nowhere/x.json', timestamp: 'date', mode: FILE, contents: '{}' }],
      why: /folder is not stored/ },
  ];
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    for (const row of rows) {
      await page.goto(server.url + 'no-game-here');
      // Progress of three won levels beside the damaged records.
      await plantRecords(page, [
        { key: '/krovela/preferences.json', timestamp: 'date', mode: FILE, contents: '{"Level": 3, "Money": 777}' },
        ...row.records]);
      page.lines.length = 0;
      page.errors.length = 0;
      await page.goto(server.url + '?scene=Battle');
      await waitForGame(page);
      await waitForLine(page, /^'level_number': '4'$/).catch((e) => { throw new Error(`${row.what}: ${e.message}`); });
      const aside = await keptAside(page, true);
      assert.deepEqual(aside.map((a) => a.key).sort(), row.records.map((r) => r.key).sort(), row.what);
      for (const a of aside) assert.match(a.why, row.why, row.what);
      const n = row.records.length;
      assert.match(await page.$eval('#message', (m) => m.textContent),
        new RegExp(`^Part of the progress stored in this browser was damaged: ${n} records? (was|were) set aside .* and the rest was loaded\\.$`), row.what);
      // The battle's start is stored (the analytics spool): saving works again.
      const files = await waitForStored(page, (f) => /"level_number":4\b/.test(f['/krovela/analytics/events.jsonl'] || ''));
      assert.equal(JSON.parse(files['/krovela/preferences.json']).Money, 777, row.what);
      for (const r of row.records) assert.ok(!(r.key in files), `${row.what}: ${r.key} is out of the folder's records`);
      assert.ok(!page.lines.some((l) => /broken|could not be stored|cannot be used/.test(l)), `${row.what}:\n${page.lines.join('\n')}`);
      assert.deepEqual(page.errors, [], row.what);
    }
  });
});

// A folder where a store's file belongs is the store's damage, not the record's:
// the game keeps it aside as it would on a desktop, and that copy is stored too.
test('a stored folder in a file\'s place is kept aside in IndexedDB', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url + 'no-game-here');
    await plantRecords(page, [{ key: '/krovela/preferences.json', timestamp: 'date', mode: FOLDER }]);
    await page.goto(server.url + '?scene=Battle');
    await waitForGame(page);
    await waitForLine(page, /preferences\.json cannot be read: .*folder.*kept as/);
    const files = await waitForStored(page, (f) => Object.keys(f).some((k) => k.startsWith('/krovela/preferences.json.corrupt-')));
    assert.notEqual(files['/krovela/preferences.json'], null, 'no folder left in the store\'s place');
    assert.deepEqual(await keptAside(page), [], 'a folder is a record the folder can hold');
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

// The canvas's multisampling, its pixels and the world's scale follow the driver
// the browser draws with: on a CPU rasteriser (SwiftShader here) no multisampling,
// as on the desktop, and a canvas of at most 0.7 Mpx with the world drawn straight
// into it; a GPU's name keeps the multisampled canvas at the device's pixels.
test('multisampling, canvas pixels and world scale are chosen by the renderer the page got', async () => {
  // 390x844 CSS pixels: 1.458 device pixels each fill the budget (568x1230).
  const cases = [
    { name: 'SwiftShader', query: '', antialias: false, canvas: [568, 1230], scale: '1.00' },
    { name: 'asked for', query: '&KROVELA_MSAA=4', antialias: true, canvas: [568, 1230], scale: '1.00' },
    // Without the canvas's budget the world alone keeps to its own.
    { name: 'no canvas budget', query: '&KROVELA_CANVAS_PIXELS=0', antialias: false, canvas: [1170, 2532], scale: '0.50' },
    // A GPU draws at the device's pixels, the world at the drawable's full resolution.
    { name: 'a GPU', query: '', gpu: 'ANGLE (NVIDIA, NVIDIA GeForce GTX 1060 Direct3D11 vs_5_0 ps_5_0)', antialias: true, canvas: [1170, 2532], scale: '1.00' },
  ];
  for (const c of cases) {
    await withBrowser({}, async (browser) => {
      const page = await openPage(browser);
      // A phone's 390x844 at three device pixels: 3 Mpx, above the software rasteriser's budgets.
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
      const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      assert.deepEqual(canvas, c.canvas, c.name);
      assert.equal(await page.evaluate(() => document.querySelectorAll('canvas').length), 1, c.name);
      const shot = await pixels(page);
      assert.ok(shot.count(0, 0, shot.width, shot.height, grass) > (shot.width * shot.height) / 5, `${c.name}: the map is drawn`);
      assert.deepEqual(page.errors, []);
    });
  }
});

// A still screen asks the browser for nothing: no animation frames while nothing
// changes; a tap brings them back for as long as something moves.
test('a still squad editor runs no animation frames, and a tap wakes it', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      window.animationFrames = 0;
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => raf((t) => { window.animationFrames++; callback(t); });
    });
    const frames = () => page.evaluate(() => window.animationFrames);
    await page.goto(server.url + '?scene=SquadEditor');
    await waitForGame(page);
    await sleep(1500);
    let before = await frames();
    await sleep(2000);
    assert.equal(await frames() - before, 0, 'no animation frames on a still screen');
    const still = await pixels(page);

    // The warrior's card: its panel slides up over the lower half.
    await page.touchscreen.tap(140, 300);
    await sleep(1500);
    const opened = await pixels(page);
    let changed = 0;
    for (let y = 400; y < 900; y += 4)
      for (let x = 0; x < 540; x += 4) {
        const a = still.at(x, y), b = opened.at(x, y);
        if (Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 60) changed++;
      }
    assert.ok(changed > 2000, `the panel opened (${changed} samples changed)`);
    before = await frames();
    await sleep(1500);
    assert.equal(await frames() - before, 0, 'still again once the panel stands');

    // The map moves all the time (car, marker): frames go on.
    await page.touchscreen.tap(490, 412);  // the panel's close button
    await sleep(800);
    await page.touchscreen.tap(270, 890);  // to the map
    await sleep(2000);
    before = await frames();
    await sleep(1000);
    assert.ok(await frames() - before > 10, 'the map runs frames');
    const map = await pixels(page);
    assert.ok(map.count(0, 0, 540, 960, grass) > (540 * 960) / 5, 'the map is drawn');
    assert.deepEqual(page.errors, []);
  });
});

// The page as an installed app: its manifest, its icons, offline play and updates.

// Waits until the page's service worker is active and holds this build's files:
// every one its list names.
async function waitForOfflineCopy(page) {
  const listed = fs.readFileSync(path.join(PAGE_DIR, 'sw.js'), 'utf8').match(/const FILES = \[([^\]]*)\]/)[1];
  const files = listed.split(',').map((f) => new URL(f.trim().slice(1, -1), page.url()).href);
  await page.waitForFunction(async (files) => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active) return false;
    const names = (await caches.keys()).filter((n) => n.startsWith('krovela-'));
    if (names.length !== 1) return false;
    const held = (await (await caches.open(names[0])).keys()).map((r) => r.url);
    return files.every((f) => held.includes(f));
  }, { timeout: 30000, polling: 200 }, files);
}

test('the manifest is valid and its icons are there', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url);
    await waitForGame(page);
    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.name && manifest.short_name && manifest.theme_color && manifest.background_color);
    const sizes = {};
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(PAGE_DIR, icon.src));
      // The size a PNG says in its header.
      const side = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
      assert.equal(side, icon.sizes, icon.src);
      sizes[`${icon.sizes} ${icon.purpose}`] = true;
    }
    assert.ok(sizes['192x192 any'] && sizes['512x512 any'] && sizes['512x512 maskable'], Object.keys(sizes).join(', '));
    const favicon = await page.$eval('link[rel=icon]', (l) => l.href);
    assert.equal((await fetch(favicon)).status, 200);
  });
});

test('after one visit the game starts and plays a battle with no connection, and keeps the win', async () => {
  // A server of its own: what it answered is this visit's alone.
  const server = await startServer();
  try {
    await withBrowser({}, async (browser) => {
      const page = await openPage(browser);
      await page.goto(server.url + '?scene=Battle');
      await waitForGame(page);
      await waitForOfflineCopy(page);
      // The offline copy holds the page's own downloads: none came twice.
      for (const name of ['krovela.js', 'krovela.wasm', 'krovela.data']) assert.equal(server.served[name], 1, name);

      await page.setOfflineMode(true);
      page.lines.length = 0;
      await page.reload();
      await waitForGame(page);
      await waitForLine(page, /^'level_number': '1'$/);
      assert.equal(await playBattle(page), 'Game Over: VICTORY');
      await waitForStored(page, (f) => /"Level"\s*:\s*1\b/.test(f['/krovela/preferences.json'] || ''));

      await page.setOfflineMode(false);
      page.lines.length = 0;
      await page.reload();
      await waitForGame(page);
      await waitForLine(page, /^'level_number': '2'$/);
      assert.deepEqual(page.errors, []);
    });
  } finally {
    await server.close();
  }
});

test('a new version installs in the background and runs from the next start, its files never mixed', async () => {
  // Version A, then version B: another page and another worker beside the same game files.
  const root = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'krovela-versions-'));
  fs.cpSync(PAGE_DIR, root, { recursive: true });
  const versioned = await startServer({ root });
  const mark = (version) => {
    const index = fs.readFileSync(path.join(PAGE_DIR, 'index.html'), 'utf8');
    fs.writeFileSync(path.join(root, 'index.html'), index.replace('<title>', `<meta name="version" content="${version}"><title>`));
    const worker = fs.readFileSync(path.join(PAGE_DIR, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(root, 'sw.js'), worker.replace(/const VERSION = '([^']*)'/, `const VERSION = '$1-${version}'`));
    // The game's script of each version says which it is.
    const script = fs.readFileSync(path.join(PAGE_DIR, 'krovela.js'), 'utf8');
    fs.writeFileSync(path.join(root, 'krovela.js'), `${script}\nModule.krovelaVersion = '${version}';\n`);
  };
  // The page's version and its script's: one and the same, never mixed.
  const version = async (page) => {
    const { html, script } = await page.evaluate(() => ({
      html: document.querySelector('meta[name=version]').content, script: Module.krovelaVersion,
    }));
    assert.equal(script, html, 'the script is of the page\'s own version');
    return html;
  };
  try {
    mark('A');
    await withBrowser({}, async (browser) => {
      const page = await openPage(browser);
      await page.goto(versioned.url);
      await waitForGame(page);
      await waitForOfflineCopy(page);
      await page.reload();
      await waitForGame(page);
      assert.equal(await version(page), 'A');

      mark('B');
      await page.reload();
      await waitForGame(page);
      assert.equal(await version(page), 'A', 'the running version stays until the next start');
      await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
        { timeout: 30000, polling: 200 });
      await page.reload();
      await page.waitForFunction(() => document.querySelector('meta[name=version]')?.content === 'B', { timeout: 30000 });
      await waitForGame(page);
      assert.equal(await version(page), 'B');
      // One cache, B's, and the page it holds is B's.
      const held = await page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n.startsWith('krovela-'));
        const page = await (await (await caches.open(names[0])).match('index.html')).text();
        return { names, b: page.includes('content="B"') };
      });
      assert.equal(held.names.length, 1, held.names.join(', '));
      assert.match(held.names[0], /-B$/);
      assert.ok(held.b);
      assert.deepEqual(page.errors, []);
    });
  } finally {
    await versioned.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});

test('the bar shows the download advancing while it is slow', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    // About a slow phone connection: 300 KB a second, 100 ms away.
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 100, downloadThroughput: 300 * 1024, uploadThroughput: 100 * 1024 });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    const seen = [];
    for (let i = 0; i < 60; ++i) {
      const now = await page.$eval('#loading', (l) => l.classList.contains('done') ? -1 : Number(l.getAttribute('aria-valuenow')));
      if (now < 0) break;
      seen.push(now);
      await sleep(100);
    }
    const between = [...new Set(seen.filter((v) => v > 0 && v < 100))];
    assert.ok(between.length >= 3, `the bar stood at ${seen.join(' ')}`);
    for (let i = 1; i < seen.length; ++i) assert.ok(seen[i] >= seen[i - 1], `it never goes back: ${seen.join(' ')}`);
    await waitForGame(page);
  });
});

function countAnimationFrames() {
  window.animationFrames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => { window.animationFrames++; callback(t); });
}

// Headless Chromium lets any page play; a phone's browser holds an audio context
// until the player touches the page. This holds every context suspended, and
// lets it start only once a touch, a click or a key has reached the page.
function holdAudioUntilTouched() {
  const Original = window.AudioContext;
  const resume = Original.prototype.resume;
  let touched = false;
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, () => { touched = true; }, { capture: true });
  window.AudioContext = class extends Original {
    constructor(options) {
      super(options);
      super.suspend();
    }
  };
  Original.prototype.resume = function () {
    return touched ? resume.call(this) : Promise.reject(new DOMException('not allowed', 'NotAllowedError'));
  };
}

test('sound off stays off across a reload: the audio context is suspended, not fed silence', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(holdAudioUntilTouched);
    await page.evaluateOnNewDocument(countAnimationFrames);
    const audio = async () => {
      const [state, buffers] = (await page.evaluate(() => Module.ccall('KrovelaAudio', 'string', [], []))).split(' ');
      return { state, buffers: Number(buffers) };
    };
    const waitForState = (state) => page.waitForFunction((state) =>
      Module.ccall('KrovelaAudio', 'string', [], []).startsWith(state + ' '), { timeout: 10000, polling: 50 }, state);
    // Suspended, and nothing queued over a second.
    const quiet = async (what) => {
      await waitForState('suspended');
      const before = await audio();
      await sleep(1000);
      const after = await audio();
      assert.equal(after.state, 'suspended', what);
      assert.equal(after.buffers, before.buffers, `${what}: no buffers queued while off`);
    };
    const sounding = async (what) => {
      await waitForState('running');
      const before = (await audio()).buffers;
      await sleep(500);
      assert.ok((await audio()).buffers > before + 5, `${what}: buffers are queued while on`);
    };

    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForFunction(() => Module.ccall('KrovelaAudio', 'string', [], []) !== 'none 0', { timeout: 10000 });
    await sleep(500);
    assert.equal((await audio()).state, 'suspended', 'no sound before the first touch');
    // The sound starts as the finger lands, not only as it lifts.
    await page.touchscreen.touchStart(270, 480);
    await sounding('a finger down');
    await page.touchscreen.touchEnd();

    await tapTarget(page, 'SettingsButton');
    await sleep(800);
    assert.equal(await textAt(page, 'SoundRow/Switch/State'), 'ON');
    await tapTarget(page, 'SoundRow/Switch');
    await sleep(300);
    assert.equal(await textAt(page, 'SoundRow/Switch/State'), 'OFF');
    await quiet('switched off');
    // The map's engine was sounding when the sound went off: a still screen rests all the same.
    await tapTarget(page, 'SettingsPanel/Card/CloseButton');
    await sleep(500);
    await tapTarget(page, 'SquadButton');
    await sleep(2000);
    const frames = await page.evaluate(() => window.animationFrames);
    await sleep(1500);
    assert.equal(await page.evaluate(() => window.animationFrames) - frames, 0, 'no animation frames on a still screen with sound off');

    await page.reload();
    await waitForGame(page);
    await tapTarget(page, 'SettingsButton');
    await sleep(800);
    assert.equal(await textAt(page, 'SoundRow/Switch/State'), 'OFF', 'the panel says off after the reload');
    await quiet('off after a reload and a touch');

    await tapTarget(page, 'SoundRow/Switch');
    await sounding('switched on again');
    assert.deepEqual(page.errors, []);
  });
});

// Every text the page's message line showed, in order.
function recordMessages() {
  window.messagesShown = [];
  new MutationObserver(() => {
    const text = document.getElementById('message')?.textContent;
    if (text && text !== window.messagesShown[window.messagesShown.length - 1]) window.messagesShown.push(text);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

test('a full storage is said once and the game plays on; the next save once there is room keeps what was owed', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(recordMessages);
    const cdp = await page.createCDPSession();
    const origin = server.url.replace(/\/$/, '');
    await page.goto(server.url + 'no-game-here');
    // As a phone whose storage is full: every write of the site is refused.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await page.goto(server.url);
    await waitForGame(page);
    await waitForLine(page, /progress could not be stored in the browser: QuotaExceededError/);
    await sleep(1000);
    const shown = await page.evaluate(() => window.messagesShown);
    assert.equal(shown.filter((m) => /^Progress could not be stored in this browser/.test(m)).length, 1, shown.join('\n'));
    const shot = await pixels(page);
    assert.ok(shot.count(0, 200, 540, 960, grass) > (540 * 760) / 5, 'the game plays on');

    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await page.$eval('#message', (m) => m.click());  // the notice goes on a tap
    await tapTarget(page, 'SettingsButton');
    await sleep(800);
    await tapTarget(page, 'VibrationRow/Switch');
    // The switch, and the first launch's record refused before it.
    const files = await waitForStored(page, (f) => /"vibration_enabled": false/.test(f['/krovela/save.json'] || ''));
    assert.match(files['/krovela/save.json'], /"analytics_install_id"/);
    assert.deepEqual(page.errors, []);
  });
});

test('an offline copy that cannot be made is said once and the game plays on', async () => {
  // One of the page's files missing: the worker's install fails.
  const broken = await startServer({ refuse: ['favicon.png'] });
  try {
    await withBrowser({}, async (browser) => {
      const page = await openPage(browser);
      await page.evaluateOnNewDocument(recordMessages);
      await page.goto(broken.url);
      await waitForGame(page);
      await waitForLine(page, /the offline copy cannot be made/);
      await sleep(1500);
      assert.equal(page.lines.filter((l) => /the offline copy cannot be made/.test(l)).length, 1, page.lines.join('\n'));
      assert.deepEqual(await page.evaluate(() => window.messagesShown),
        ['The game could not be kept for playing offline here: it plays on while connected.']);
      const shot = await pixels(page);
      assert.ok(shot.count(0, 200, 540, 960, grass) > (540 * 760) / 5, 'the game plays on');
      assert.deepEqual(page.errors, []);
    });
  } finally {
    await broken.close();
  }
});

test('a setting changed just before the page closes is kept', async () => {
  await withBrowser({}, async (browser) => {
    let page = await openPage(browser);
    await page.goto(server.url);
    await waitForGame(page);
    await tapTarget(page, 'SettingsButton');
    await sleep(800);
    await tapTarget(page, 'VibrationRow/Switch');
    await page.waitForFunction(() => JSON.parse(Module.ccall('KrovelaLayout', 'string', [], []).split('\n')
      .find((l) => l.includes('VibrationRow/Switch/State')) || '{}').text === 'OFF', { polling: 20, timeout: 5000 });
    // Saved in the page's memory a moment ago; closing the page sends it to IndexedDB.
    await page.close();
    page = await openPage(browser);
    await page.goto(server.url);
    await waitForGame(page);
    await tapTarget(page, 'SettingsButton');
    await sleep(800);
    assert.equal(await textAt(page, 'VibrationRow/Switch/State'), 'OFF');
  });
});

// The layout check of the desktop's tests, here on the page's own world at a
// phone's three device pixels: the interface is judged in CSS pixels.
test('at a phone\'s pixels nothing is cut, covered or too small, and turned sideways the page asks for upright', async () => {
  await withBrowser({}, async (browser) => {
    const page = await openPage(browser);
    const faults = async (what) => {
      const text = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return Module.ccall('KrovelaLayoutFaults', 'string', ['number'], [canvas.width / canvas.getBoundingClientRect().width]);
      });
      assert.equal(text, '', `${what}:\n${text}`);
      assert.ok((await layout(page)).length > 0, `${what}: something to see`);
    };
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.goto(server.url);
    await waitForGame(page);
    await tapTarget(page, 'SettingsButton');
    await sleep(1000);
    await faults('settings');
    await tapTarget(page, 'SettingsPanel/Card/CloseButton');
    await sleep(800);
    await faults('map');
    await tapTarget(page, 'SquadButton');
    await sleep(1500);
    await faults('squad editor');

    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await sleep(1000);
    assert.ok((await layout(page)).some((e) => e.kind === 'text' && /^Turn your phone upright/.test(e.text)),
      'the upright cover over the squad editor');
    await faults('turned sideways');
    assert.deepEqual(page.errors, []);
  });
});
