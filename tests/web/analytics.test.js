// The page's analytics against a ClickHouse of the test's own, behind a collector
// on another origin:
// simple requests only (no pre-flight, which ClickHouse never answers), and the
// last events delivered by the pagehide beacon when no fetch gets through.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const { PAGE_DIR, startServer, launchBrowser, openPage, waitForLine } = require('./support.js');
const { startClickHouse } = require('./clickhouse.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let server;
let clickhouse;
before(async () => {
  assert.ok(fs.existsSync(path.join(PAGE_DIR, 'krovela.wasm')), `no page in ${PAGE_DIR}: run scripts/web first`);
  server = await startServer();
  clickhouse = await startClickHouse();
});
after(async () => {
  if (server) await server.close();
  if (clickhouse) await clickhouse.stop();
});

// Rows of one kind in the de-duplicated view, waited for up to timeout.
async function rows(where, atLeast, timeout = 20000) {
  for (let start = Date.now(); ;) {
    const text = await clickhouse.query(
      `SELECT event, level_number, install_id, event_seq FROM krovela.events FINAL WHERE ${where} ` +
      'ORDER BY event_seq FORMAT JSONEachRow');
    const found = text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
    if (found.length >= atLeast || Date.now() - start > timeout) return found;
    await sleep(200);
  }
}

// The page's folder as IndexedDB holds it, once test(files) passes.
async function stored(page, test, timeout = 10000) {
  for (let start = Date.now(); ;) {
    const files = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/krovela');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const files = {};
        const cursor = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = (event) => {
          const at = event.target.result;
          if (!at) return resolve(files);
          files[at.key] = at.value.contents ? new TextDecoder().decode(at.value.contents) : null;
          at.continue();
        };
      };
    }));
    if (test(files)) return files;
    if (Date.now() - start > timeout) throw new Error(`IndexedDB never held what was expected: ${Object.keys(files)}`);
    await sleep(100);
  }
}

// Stands for the collector on its own origin and forwards to ClickHouse, noting
// every request: its method, content type and fetch mode (a beacon's is no-cors,
// a fetch's cors). refuse(request) answers 503 instead of forwarding.
async function startCollector(refuse = () => false) {
  const seen = [];
  const target = new URL(clickhouse.base);
  const proxy = http.createServer(async (request, response) => {
    const chunks = [];
    for await (const chunk of request) chunks.push(chunk);
    const note = { method: request.method, type: request.headers['content-type'] || '',
                   mode: request.headers['sec-fetch-mode'] || '' };
    seen.push(note);
    if (request.method !== 'POST') return;  // as ClickHouse does: a pre-flight hangs
    if (refuse(note)) {
      response.writeHead(503, { 'Access-Control-Allow-Origin': '*' });
      return response.end('not now');
    }
    const answer = await fetch(new URL(request.url, target), { method: 'POST', body: Buffer.concat(chunks) });
    const headers = {};
    const origin = answer.headers.get('access-control-allow-origin');
    if (origin) headers['Access-Control-Allow-Origin'] = origin;
    response.writeHead(answer.status, headers);
    response.end(await answer.text());
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  const insert = new URL(clickhouse.insertUrl);
  insert.port = proxy.address().port;
  return { url: insert.href, seen, close: () => { proxy.closeAllConnections(); return new Promise((r) => proxy.close(r)); } };
}

const pageUrl = (collector) => `${server.url}?scene=Battle&KROVELA_ANALYTICS_URL=${encodeURIComponent(collector.url)}`;

test('the page posts its events to a collector on another origin without a pre-flight', async () => {
  const collector = await startCollector();
  const { browser, close } = await launchBrowser();
  try {
    const page = await openPage(browser);
    await page.goto(pageUrl(collector));
    await waitForLine(page, /^EVENT: 'level_start'/);
    const found = await rows("platform = 'web' AND event = 'level_start'", 1);
    assert.equal(found.length, 1, 'the level_start arrived');
    assert.equal(found[0].level_number, 1);
    assert.ok(collector.seen.length > 0);
    for (const request of collector.seen) {
      assert.equal(request.method, 'POST', 'no OPTIONS pre-flight');
      assert.match(request.type, /^text\/plain/);
      assert.equal(request.mode, 'cors', 'a fetch, whose answer the page reads');
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await close();
    await collector.close();
  }
});

test('pagehide hands the last events to a beacon; a later visit sends the rest once', async () => {
  // No fetch gets through: what reaches ClickHouse came by the beacon.
  const beaconOnly = await startCollector((request) => request.mode !== 'no-cors');
  const { browser, close } = await launchBrowser();
  try {
    const page = await openPage(browser);
    await page.goto(pageUrl(beaconOnly));
    await waitForLine(page, /^EVENT: 'level_start'/);
    // The outbox is kept in IndexedDB as soon as the event is in it.
    const files = await stored(page, (f) => /level_start/.test(f['/krovela/analytics/events.jsonl'] || ''));
    const installId = JSON.parse(files['/krovela/save.json']).analytics_install_id;
    await page.goto('about:blank');  // pagehide
    const beaconed = await rows(`install_id = '${installId}'`, 1);
    assert.deepEqual(beaconed.map((r) => r.event), ['level_start'], 'the beacon delivered it');
    assert.ok(beaconOnly.seen.some((r) => r.mode === 'cors'), 'the fetch was tried and refused');
    assert.ok(beaconOnly.seen.some((r) => r.mode === 'no-cors' && r.method === 'POST' && /^text\/plain/.test(r.type)));

    // The beacon's answer is never heard, so the outbox kept the event: the next
    // visit sends it again with its own, and ClickHouse keeps one of each.
    const open = await startCollector();
    try {
      await page.goto(pageUrl(open));
      await waitForLine(page, /^EVENT: 'level_start'/);
      const after = await rows(`install_id = '${installId}'`, 2);
      assert.equal(after.length, 2);
      assert.equal(after[0].event_seq, beaconed[0].event_seq);
      assert.notEqual(after[1].event_seq, after[0].event_seq);
      const copies = await clickhouse.query(
        `SELECT count() FROM krovela.events FINAL WHERE install_id = '${installId}' AND event_seq = ${after[0].event_seq}`);
      assert.equal(copies.trim(), '1', 'sent twice, counted once');
    } finally {
      await open.close();
    }
  } finally {
    await close();
    await beaconOnly.close();
  }
});
