// The page next to two peer pages in the same headless Chromium with software
// WebGL 2 (SwiftShader), at a phone's 390x844 CSS pixels and three device pixels
// each, one fresh browser per run, the pages interleaved round by round, medians
// of the rounds:
//
//   transfer             bytes the server sent for the load, gzip -9
//   first frame          navigation to the end of the first drawn frame (the
//                        pages' own performance.now())
//   CPU per drawn frame  user + system time of every process of the browser over
//                        5 s (after 3 s to settle), over the frames that drew
//   frames per second    frames that drew (made a draw call) in those 5 s
//   draw calls a frame   the draw calls of those frames, each over their count
//   main thread / frame  the renderer's main-thread task time (DevTools'
//                        TaskDuration) over the same frames
//   GPU process          resident memory of the GPU process at the end
//   still squad editor   all processes' CPU seconds over 20 s, as per minute
//   map at rest          the same for the map once its driving hint is done (a
//                        drive of 2.5 s, then the car left to stop): only the
//                        marker moves
//   first frame's split  when the page's files had come (the browser's resource
//                        timings) and how the game's own start-up line splits
//                        the rest, for the game's rows
//
// Peers (bench/web_peers, npm packages pinned in its lock file, served from
// 127.0.0.1): three.js drawing 100 bobbing low-poly meshes (6,400 triangles) with
// one shadowing light at the pixels the game's canvas has, and Phaser with
// 100 tweened sprites at the device's pixels. They are only measured.
//
//   scripts/web && (cd tests/web && npm ci) && (cd bench/web_peers && npm ci) &&
//   node bench/web_peer_figures.js [ROUNDS] [ROWS]
//
// ROWS: a regular expression; only the rows whose name it matches are run.
//
// KROVELA_BEFORE_DIR=<a page built from another commit> adds that page's battle
// and maps to each round, beside this one's: a change measured before and after
// under the same load.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { PAGE_DIR, startServer, launchBrowser, openPage, waitForLine } = require('../tests/web/support.js');

const rounds = Number(process.argv[2] || 5);
const rowFilter = new RegExp(process.argv[3] || '.');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const PEERS_DIR = path.resolve(__dirname, 'web_peers');
const VIEWPORT = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// On a CPU rasteriser the game's canvas holds 0.7 Mpx (568x1230 here, 1.458
// device pixels a CSS pixel) and its world is drawn straight into it: the
// three.js page draws as many pixels.
const MATCHED_RATIO = 1.458;
const SETTLE_MS = 3000, MEASURE_MS = 5000, STILL_MS = 20000;
const TICKS = 100;  // the kernel's clock ticks a second (getconf CLK_TCK)

// Frames that drew: animation-frame callbacks in which a draw call was made.
function countFrames() {
  window.drawCalls = 0;
  window.drawnFrames = 0;
  // WebGL 1 too: Phaser asks for it.
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
      const original = proto[name];
      if (!original) continue;
      proto[name] = function (...args) {
        window.drawCalls++;
        return original.apply(this, args);
      };
    }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const before = window.drawCalls;
    callback(t);
    if (window.drawCalls > before) window.drawnFrames++;
  });
}

// The browser's process and all its descendants.
function processTree(root) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const tree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) if (!tree.has(pid) && tree.has(parent)) { tree.add(pid); grew = true; }
  }
  return [...tree];
}

function cpuSeconds(root) {
  let ticks = 0;
  for (const pid of processTree(root)) {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = f.slice(f.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch { /* gone */ }
  }
  return ticks / TICKS;
}

function gpuProcessMegabytes(root) {
  for (const pid of processTree(root)) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=gpu-process')) continue;
      const kb = fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1];
      return Number(kb) / 1024;
    } catch { /* gone */ }
  }
  return NaN;
}

async function taskSeconds(page) {
  return (await page.metrics()).TaskDuration;
}

// Drives the car for a while and lets it stop: the map's first-visit hint is
// done, and what moves afterwards is the map's own.
async function driveAndStop(page) {
  await page.touchscreen.touchStart(195, 600);
  for (let i = 1; i <= 25; i++) {
    await page.touchscreen.touchMove(195, 600 - Math.min(i, 10) * 8);
    await sleep(100);
  }
  await page.touchscreen.touchEnd();
  await sleep(2000);
}

// When the page's own files had come, from navigation (ms).
function fileTimes() {
  const out = {};
  for (const e of performance.getEntriesByType('resource')) {
    const name = e.name.split('/').pop().split('?')[0];
    if (/^krovela\.(wasm|data|js)$/.test(name)) out[name] = Math.round(e.responseEnd);
  }
  return out;
}

// One run of one page in a fresh browser: its figures.
async function measure(server, url, still, prepare) {
  for (const key of Object.keys(server.sent)) delete server.sent[key];
  const { browser, close } = await launchBrowser();
  try {
    const pid = browser.process().pid;
    const page = await openPage(browser);
    await page.setViewport(VIEWPORT);
    await page.evaluateOnNewDocument(countFrames);
    await page.goto(url);
    const line = page.lines[await waitForLine(page, /first frame presented \d+/, 30000)];
    const firstFrame = Number(line.match(/first frame presented (\d+)/)[1]);
    const files = await page.evaluate(fileTimes);
    const startLine = page.lines.find((l) => /krovela: started in/.test(l)) || '';
    const start = startLine.match(/started in ([\d.]+) ms: content ([\d.]+) ms, scenes registered ([\d.]+) ms.*first scene ([\d.]+) ms/);
    const split = line.match(/\((-?\d+) ms before the window.*window (\d+) ms, renderer set-up (\d+) ms, first frame (\d+) ms/);
    if (prepare) await prepare(page);
    await sleep(SETTLE_MS);
    const span = still ? STILL_MS : MEASURE_MS;
    const cpu0 = cpuSeconds(pid), task0 = await taskSeconds(page);
    const counts = () => page.evaluate(() => [window.drawnFrames, window.drawCalls]);
    const [frames0, calls0] = await counts();
    await sleep(span);
    const cpu = cpuSeconds(pid) - cpu0, task = (await taskSeconds(page)) - task0;
    const [frames1, calls1] = await counts();
    const frames = frames1 - frames0;
    const transfer = Object.values(server.sent).reduce((a, b) => a + b, 0);
    if (page.errors.length) throw new Error(`${url}: ${page.errors.join('; ')}`);
    return {
      transfer: transfer / 1e3, firstFrame,
      cpuPerFrame: frames > 0 ? (cpu / frames) * 1e3 : NaN,
      fps: frames / (span / 1e3),
      callsPerFrame: frames > 0 ? (calls1 - calls0) / frames : NaN,
      mainPerFrame: frames > 0 ? (task / frames) * 1e3 : NaN,
      gpuMemory: gpuProcessMegabytes(pid),
      cpuPerMinute: cpu * (60000 / span),
      wasmIn: files['krovela.wasm'] ?? NaN,
      filesIn: Object.keys(files).length ? Math.max(...Object.values(files)) : NaN,
      beforeWindow: split ? Number(split[1]) : NaN,
      gameStart: start ? Number(start[1]) : NaN,
      content: start ? Number(start[2]) : NaN,
      scenes: start ? Number(start[3]) : NaN,
      firstScene: start ? Number(start[4]) : NaN,
      window: split ? Number(split[2]) : NaN,
      rendererSetUp: split ? Number(split[3]) : NaN,
      firstFrameDrawn: split ? Number(split[4]) : NaN,
    };
  } finally {
    await close();
  }
}

const median = (values) => {
  const v = values.filter((x) => !Number.isNaN(x)).sort((a, b) => a - b);
  return v.length ? v[Math.floor((v.length - 1) / 2)] : NaN;
};

(async () => {
  if (!fs.existsSync(path.join(PEERS_DIR, 'node_modules/three')))
    throw new Error('no peers: run (cd bench/web_peers && npm ci) first');
  const game = await startServer({ root: PAGE_DIR });
  const peers = await startServer({ root: PEERS_DIR });
  const beforeDir = process.env.KROVELA_BEFORE_DIR;
  const before = beforeDir ? await startServer({ root: path.resolve(beforeDir) }) : null;
  const runs = [
    ['krovela battle', () => game.url + '?scene=Battle&KROVELA_STARTUP_STATS=1', game],
    ['krovela map', () => game.url + '?scene=Map&KROVELA_STARTUP_STATS=1', game],
    ['krovela squad editor (still)', () => game.url + '?scene=SquadEditor&KROVELA_STARTUP_STATS=1', game, true],
    ['krovela map at rest', () => game.url + '?scene=Map&KROVELA_STARTUP_STATS=1', game, true, driveAndStop],
    [`three.js (pixel ratio ${MATCHED_RATIO})`, () => peers.url + `three.html?ratio=${MATCHED_RATIO}`, peers],
    ['Phaser (100 sprites)', () => peers.url + 'phaser.html', peers],
  ];
  if (before)
    runs.unshift(
      ['krovela battle (before)', () => before.url + '?scene=Battle&KROVELA_STARTUP_STATS=1', before],
      ['krovela map (before)', () => before.url + '?scene=Map&KROVELA_STARTUP_STATS=1', before],
      ['krovela map at rest (before)', () => before.url + '?scene=Map&KROVELA_STARTUP_STATS=1', before, true, driveAndStop],
    );
  const chosen = runs.filter(([name]) => rowFilter.test(name));
  runs.splice(0, runs.length, ...chosen);
  const results = new Map(runs.map(([name]) => [name, []]));
  try {
    console.error(`${rounds} rounds; load average ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
    for (let round = 1; round <= rounds; round++) {
      for (const [name, url, server, still, prepare] of runs) {
        const r = await measure(server, url(), still, prepare);
        results.get(name).push(r);
        console.error(`round ${round}, ${name}: ${JSON.stringify(r, (k, v) => (typeof v === 'number' ? Number(v.toFixed(2)) : v))}`);
      }
    }
    console.error(`load average after: ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
  } finally {
    await game.close();
    await peers.close();
    if (before) await before.close();
  }
  const fmt = (v, digits = 0) => (Number.isNaN(v) ? '–' : v.toFixed(digits));
  console.log('| page | transfer, gzip | first drawn frame | all-process CPU per drawn frame | frames drawn a second | draw calls a drawn frame | main thread per frame | GPU process | all-process CPU a minute |');
  console.log('|---|---|---|---|---|---|---|---|---|');
  for (const [name] of runs) {
    const rs = results.get(name);
    const m = (key) => median(rs.map((r) => r[key]));
    console.log(`| ${name} | ${fmt(m('transfer'))} kB | ${fmt(m('firstFrame'))} ms | ${fmt(m('cpuPerFrame'), 1)} ms | ${fmt(m('fps'), 1)} | ${fmt(m('callsPerFrame'))} | ${fmt(m('mainPerFrame'), 2)} ms | ${fmt(m('gpuMemory'))} MB | ${fmt(m('cpuPerMinute'), 2)} s |`);
  }
  const games = runs.filter(([name]) => name.startsWith('krovela'));
  if (!games.length) return;
  console.log('');
  console.log('| page | wasm in | all files in | first drawn frame | of it: before the window | of that: the game start (content, scenes, first scene) | window | renderer set-up | first frame drawn |');
  console.log('|---|---|---|---|---|---|---|---|---|');
  for (const [name] of games) {
    const m = (key) => median(results.get(name).map((r) => r[key]));
    console.log(`| ${name} | ${fmt(m('wasmIn'))} ms | ${fmt(m('filesIn'))} ms | ${fmt(m('firstFrame'))} ms | ${fmt(m('beforeWindow'))} ms | ${fmt(m('gameStart'))} ms (${fmt(m('content'))}, ${fmt(m('scenes'))}, ${fmt(m('firstScene'))}) | ${fmt(m('window'))} ms | ${fmt(m('rendererSetUp'))} ms | ${fmt(m('firstFrameDrawn'))} ms |`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
