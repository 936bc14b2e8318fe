// Shared pieces of the browser tests: a static server for the built page on
// 127.0.0.1, Debian's headless Chromium with software WebGL, and a page that
// collects the game's console lines.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const PAGE_DIR = process.env.KROVELA_PAGE_DIR || path.resolve(__dirname, '../../build/web');
const BROWSER = process.env.KROVELA_BROWSER || '/usr/bin/chromium-headless-shell';
const WIDTH = 540;
const HEIGHT = 960;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the page folder; `refuse` names files answered with 404 (a failed
// download). Answers gzip when asked, as a real server would, and counts bytes
// and answers by file. `isolated` serves the page cross-origin isolated, which
// gives its performance.now() 5 us steps instead of 100 us.
async function startServer({ root = PAGE_DIR, refuse = [], isolated = false } = {}) {
  const sent = {};
  const served = {};
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || refuse.includes(path.basename(file)) || !fs.existsSync(file)) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (isolated) Object.assign(headers, { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    // Every answer counts: a file fetched twice is sent twice.
    sent[path.basename(file)] = (sent[path.basename(file)] || 0) + body.length;
    served[path.basename(file)] = (served[path.basename(file)] || 0) + 1;
    response.writeHead(200, headers);
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, sent, served, close: () => new Promise((resolve) => server.close(resolve)) };
}

// A fresh browser with its own profile folder, removed on close; args are
// further Chromium switches.
async function launchBrowser({ webgl = true, args: extra = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'krovela-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    `--user-data-dir=${profile}`,
  ];
  if (!webgl) args.push('--disable-webgl', '--disable-3d-apis');
  args.push(...extra);
  // Chromium's sandbox does not start for root (containers, CI).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: BROWSER, headless: 'shell', args, userDataDir: profile,
    defaultViewport: { width: WIDTH, height: HEIGHT, hasTouch: true, isMobile: true, deviceScaleFactor: 1 },
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page whose console lines (the game's log) collect in page.lines.
async function openPage(browser) {
  const page = await browser.newPage();
  page.lines = [];
  page.errors = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.errors.push(String(error)));
  return page;
}

// Waits until a console line matches; fails with the lines seen.
async function waitForLine(page, pattern, timeout = 20000, from = 0) {
  const start = Date.now();
  for (;;) {
    const index = page.lines.findIndex((line, i) => i >= from && pattern.test(line));
    if (index >= 0) return index;
    if (Date.now() - start > timeout)
      throw new Error(`no console line matched ${pattern} in ${timeout} ms; lines:\n${page.lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The canvas as RGBA pixels (top-left origin, CSS pixels at scale 1).
async function pixels(page) {
  const png = await page.screenshot({ type: 'png' });
  return decodePng(png);
}

// A minimal PNG reader for the screenshots Chromium writes (8-bit RGB/RGBA).
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, colorType = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colorType = data[9];
      if (data[8] !== 8 || (colorType !== 2 && colorType !== 6)) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    offset += 12 + length;
  }
  const channels = colorType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0;
      const b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      out[(y * width + x) * 4] = line[x * channels];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return {
    width, height, data: out,
    at(x, y) { const i = (y * width + x) * 4; return [out[i], out[i + 1], out[i + 2]]; },
    // Pixels in [x0,x1)×[y0,y1) for which test(r, g, b) holds.
    count(x0, y0, x1, y1, test) {
      let n = 0;
      for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) { const [r, g, b] = this.at(x, y); if (test(r, g, b)) n++; }
      return n;
    },
  };
}

module.exports = { PAGE_DIR, WIDTH, HEIGHT, startServer, launchBrowser, openPage, waitForLine, pixels, decodePng };
