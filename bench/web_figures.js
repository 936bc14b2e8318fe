// The browser page's figures in headless Chromium with SwiftShader, each run in a
// fresh browser (empty cache, no offline copy):
//
//   transfer      bytes the server sent for one load, gzip -9, by file, the
//                 offline copy's fetches included (a file sent twice counts twice)
//   start         at a phone's 390x844 CSS pixels, three device pixels, touch,
//                 unthrottled and on DevTools' "Fast 4G" profile (9 Mbit/s down
//                 and 1.5 up, each times 0.9, 165 ms latency, through CDP's
//                 Network.emulateNetworkConditions): navigation to the first
//                 presented frame of a battle, and to the first tap the battle
//                 took (a tap is tried where the bot would tap, every 20 ms,
//                 from the first frame on), both in the page's performance.now()
//   frames        update+draw CPU per frame (performance.now() around the frame)
//                 at 390x844, three device pixels: the map standing, the map
//                 with the car driving (a finger held), and a five-stage battle
//                 played by the bot's taps
//   heap          the wasm heap's peak through a whole five-stage battle
//   calls         the WebGL calls of a battle frame, counted by name (the
//                 counting slows the frames, so it runs only when asked)
//
//   scripts/web --tests && (cd tests/web && npm ci) &&
//   node bench/web_figures.js [RUNS] [transfer|start|frames|heap|calls] [fine]
//
// With "fine" the page is served cross-origin isolated: its performance.now()
// then has 5 us steps instead of 100 us (for the CPU per frame).
'use strict';
const { startServer, launchBrowser, openPage, waitForLine } = require('../tests/web/support.js');

const runs = Number(process.argv[2] || 3);
const only = process.argv[3] || '';
const wanted = (section) => (only ? only === section : section !== 'calls');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const NETWORKS = [
  { name: 'unthrottled', conditions: null },
  { name: 'fast 4G', conditions: { offline: false, latency: 165, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 } },
];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const FIVE_STAGES = 13;  // the saved level index of the authored five-stage level
// A squad that clears all five stages, so that the battle goes through every one.
const STRONG_SQUAD = JSON.stringify({ list: [1, 2, 3, 4].map((t) => ({ UnitType: t, Count: 12, Upgrade: 9 })) });

async function tapLikeAPlayer(page, until) {
  while (!until()) {
    const target = await page.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('KrovelaBotTarget', 'string', [], []) : '');
    if (target) {
      const [x, y] = target.split(',').map(Number);
      await page.touchscreen.tap(x, y);
      await sleep(300);
    } else {
      await sleep(100);
    }
  }
}

async function storeProgress(page, progress) {
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/krovela');
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const put = store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) },
        '/krovela/preferences.json');
      put.onsuccess = () => resolve();
      put.onerror = () => reject(put.error);
    };
    open.onerror = () => reject(open.error);
  }), JSON.stringify(progress));
}

// A fresh browser whose stored progress plays the five-stage level with a squad
// strong enough for all of it, opened on the battle with the given extra query.
async function openFiveStageBattle(server, query, beforeStart, viewport) {
  const { browser, close } = await launchBrowser();
  const page = await openPage(browser);
  if (viewport) await page.setViewport(viewport);
  if (beforeStart) await page.evaluateOnNewDocument(beforeStart);
  await page.goto(server.url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
  await storeProgress(page, { Level: FIVE_STAGES, Squad: STRONG_SQUAD });
  await page.goto(server.url + '?scene=Battle' + query);
  return { page, close };
}

// Every WebGL 2 method counted by name, and the animation frames beside them.
function wrapWebGl() {
  window.glCalls = {};
  window.animationFrames = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== 'function' || name === 'constructor') continue;
    const original = d.value;
    proto[name] = function (...args) {
      window.glCalls[name] = (window.glCalls[name] || 0) + 1;
      return original.apply(this, args);
    };
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    window.animationFrames++;
    callback(t);
  });
}

async function countCalls(server) {
  console.log('WebGL calls per battle frame (from the 600th animation frame, over 300):');
  const { page, close } = await openFiveStageBattle(server, '&frames=1200', wrapWebGl);
  const snapshot = () => page.evaluate(() => ({ calls: { ...window.glCalls }, frames: window.animationFrames }));
  const atFrame = async (n) => {
    while ((await page.evaluate(() => window.animationFrames)) < n) await sleep(50);
    return snapshot();
  };
  let done = false;
  const tapping = tapLikeAPlayer(page, () => done);
  const before = await atFrame(600);
  const after = await atFrame(900);
  done = true;
  await tapping;
  const frames = after.frames - before.frames;
  const perFrame = Object.entries(after.calls)
    .map(([name, n]) => [name, (n - (before.calls[name] || 0)) / frames])
    .filter(([, n]) => n > 0)
    .sort((a, b) => b[1] - a[1]);
  const total = perFrame.reduce((sum, [, n]) => sum + n, 0);
  console.log(`  ${total.toFixed(0)} calls: ` + perFrame.map(([name, n]) => `${name} ${n.toFixed(1)}`).join(', '));
  await close();
}

// Navigation to the first presented frame and to the first tap the battle took.
async function startTimes(server, network) {
  const { browser, close } = await launchBrowser();
  try {
    const page = await openPage(browser);
    await page.setViewport(PHONE);
    if (network.conditions) {
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', network.conditions);
    }
    await page.goto(server.url + '?scene=Battle&KROVELA_STARTUP_STATS=1', { waitUntil: 'domcontentloaded' });
    const line = page.lines[await waitForLine(page, /first frame presented/, 60000)];
    const frame = Number(line.match(/presented (\d+) ms/)[1]);
    for (;;) {
      const { target, taken } = await page.evaluate(() => ({
        target: Module.ccall('KrovelaBotTarget', 'string', [], []),
        taken: Module.ccall('KrovelaFirstCellClickMs', 'number', [], []),
      }));
      if (taken >= 0) return { frame, tap: taken };
      if (target) {
        const [x, y] = target.split(',').map(Number);
        await page.touchscreen.tap(x, y);
      }
      await sleep(20);
    }
  } finally {
    await close();
  }
}

function frameLine(line) {
  const m = line.match(/(\d+) frames, update\+draw CPU ms: mean ([\d.]+), median ([\d.]+), p95 ([\d.]+)/);
  const draw = line.match(/draw submission ms: median ([\d.]+)/);
  const scale = line.match(/world scale ([\d.]+)/);
  return `${m[1]} frames: median ${m[3]} ms, mean ${m[2]} ms, p95 ${m[4]} ms; draw submission median ${draw[1]} ms` +
    (scale ? `; world scale ${scale[1]}` : '');
}

(async () => {
  const server = await startServer({ isolated: process.argv[4] === 'fine' });
  try {
    if (wanted('calls')) await countCalls(server);
    if (wanted('transfer')) {
      console.log('transfer size (gzip -9, all files of one load):');
      const { browser, close } = await launchBrowser();
      const page = await openPage(browser);
      await page.goto(server.url);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
      // The offline copy's own fetches count too: all of them are in once its worker is active.
      await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.active,
        { timeout: 30000, polling: 100 });
      await sleep(500);
      const total = Object.values(server.sent).reduce((a, b) => a + b, 0);
      console.log(`  ${(total / 1e6).toFixed(2)} MB: ` +
        Object.entries(server.sent).map(([name, bytes]) => `${name} ${(bytes / 1e3).toFixed(0)} kB`).join(', '));
      await close();
    }

    if (wanted('start')) {
      console.log('navigation to the first frame and to the first tap taken, battle at 390x844 x3 (ms):');
      for (const network of NETWORKS) {
        const results = [];
        for (let i = 0; i < runs; i++) results.push(await startTimes(server, network));
        const frames = results.map((r) => r.frame), taps = results.map((r) => Math.round(r.tap));
        console.log(`  ${network.name}: first frame median ${median(frames)} (${frames.join(', ')}); ` +
          `first tap taken median ${median(taps)} (${taps.join(', ')})`);
      }
    }

    if (wanted('frames')) {
      console.log('update+draw CPU per frame at 390x844, three device pixels:');
      for (let i = 0; i < runs; i++) {
        const { browser, close } = await launchBrowser();
        const page = await openPage(browser);
        await page.setViewport(PHONE);
        await page.goto(server.url + '?frames=900&KROVELA_FRAME_STATS=1');
        const line = page.lines[await waitForLine(page, /update\+draw CPU ms/, 120000)];
        console.log(`  map, standing: ${frameLine(line)}`);
        await close();
      }
      for (let i = 0; i < runs; i++) {
        const { browser, close } = await launchBrowser();
        const page = await openPage(browser);
        await page.setViewport(PHONE);
        await page.goto(server.url + '?frames=600&KROVELA_FRAME_STATS=1');
        await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true);
        // A finger held below its first touch: the car drives down, away from the marker.
        await page.touchscreen.touchStart(195, 500);
        for (let y = 510; y <= 600; y += 10) await page.touchscreen.touchMove(195, y);
        const line = page.lines[await waitForLine(page, /update\+draw CPU ms/, 120000)];
        await page.touchscreen.touchEnd();
        console.log(`  map, driving: ${frameLine(line)}`);
        await close();
      }
      for (let i = 0; i < runs; i++) {
        const { page, close } = await openFiveStageBattle(server, '&frames=900&KROVELA_FRAME_STATS=1', null, PHONE);
        let stats = -1;
        const done = () => (stats = page.lines.findIndex((l) => /update\+draw CPU ms/.test(l))) >= 0;
        await tapLikeAPlayer(page, done);
        console.log(`  battle, five stages, bot taps: ${frameLine(page.lines[stats])}`);
        await close();
      }
    }

    if (wanted('heap')) console.log('wasm heap through a whole five-stage battle:');
    for (let i = 0; i < runs && wanted('heap'); i++) {
      const { page, close } = await openFiveStageBattle(server, '');
      await waitForLine(page, /^'level_number': '14'$/);
      const start = Date.now();
      await tapLikeAPlayer(page, () => page.lines.some((l) => /^Game Over: /.test(l)) || Date.now() - start > 300000);
      const over = page.lines.find((l) => /^Game Over: /.test(l)) || 'no end in 300 s';
      const memory = await page.evaluate(() => ({ peak: Module.ccall('KrovelaHeapPeak', 'number', [], []), size: HEAP8.length }));
      const stages = page.lines.filter((l) => /^'result': /.test(l)).join(' ');
      console.log(`  ${over} ${stages} after ${((Date.now() - start) / 1000).toFixed(0)} s: heap peak ${(memory.peak / 1e6).toFixed(1)} MB, wasm memory ${(memory.size / 1e6).toFixed(1)} MB`);
      await close();
    }
  } finally {
    await server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
