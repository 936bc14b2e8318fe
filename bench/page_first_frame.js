// Page load to the first presented frame of two built pages, alternating, a fresh
// headless Chromium each time (the browser tests' server and browser), the first
// round of each left out; medians.
//
//   (cd tests/web && npm ci) && node bench/page_first_frame.js OLD_PAGE_DIR NEW_PAGE_DIR [ROUNDS]
'use strict';
const path = require('path');
const { startServer, launchBrowser, openPage, waitForLine } = require('../tests/web/support.js');

const [oldDir, newDir] = process.argv.slice(2, 4).map((d) => d && path.resolve(d));
const rounds = Number(process.argv[4] || 11);
if (!oldDir || !newDir) {
  console.error('usage: node bench/page_first_frame.js OLD_PAGE_DIR NEW_PAGE_DIR [ROUNDS]');
  process.exit(2);
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return (s[(s.length - 1) >> 1] + s[s.length >> 1]) / 2;
};

(async () => {
  const servers = { old: await startServer({ root: oldDir }), new: await startServer({ root: newDir }) };
  const times = { old: [], new: [] };
  for (let i = 0; i < rounds; i++) {
    for (const which of i % 2 ? ['new', 'old'] : ['old', 'new']) {
      const { browser, close } = await launchBrowser();
      try {
        const page = await openPage(browser);
        await page.goto(servers[which].url + '?frames=5&KROVELA_STARTUP_STATS=1');
        const line = page.lines[await waitForLine(page, /first frame presented/, 60000)];
        if (i > 0) times[which].push(Number(line.match(/presented (\d+) ms/)[1]));
      } finally {
        await close();
      }
    }
  }
  for (const which of ['old', 'new'])
    console.log(`${which}: median ${median(times[which])} ms of ${times[which].length} (${times[which].join(' ')})`);
  for (const server of Object.values(servers)) await server.close();
})();
