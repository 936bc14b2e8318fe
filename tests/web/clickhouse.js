// A ClickHouse of the test's own for the page's analytics: free loopback ports, a
// temporary folder, the shipped schema; stop() ends the server and removes the folder.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const net = require('node:net');
const { spawn, spawnSync } = require('node:child_process');

const SCHEMA = path.resolve(__dirname, '../../analytics/clickhouse/schema.sql');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function startClickHouse() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'krovela-clickhouse-'));
  const httpPort = await freePort();
  const tcpPort = await freePort();
  const server = spawn('clickhouse-server', [
    '--config-file=/etc/clickhouse-server/config.xml', '--',
    `--path=${folder}/data/`, `--tmp_path=${folder}/tmp/`, `--logger.log=${folder}/log.txt`,
    `--logger.errorlog=${folder}/err.txt`, `--http_port=${httpPort}`, `--tcp_port=${tcpPort}`,
    '--listen_host=127.0.0.1'], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${httpPort}/`;
  const stop = async () => {
    if (server.exitCode === null) {
      const exited = new Promise((resolve) => server.once('exit', resolve));
      server.kill('SIGTERM');
      await exited;
    }
    fs.rmSync(folder, { recursive: true, force: true });
  };
  const query = async (sql) => {
    const response = await fetch(base, { method: 'POST', body: sql });
    const text = await response.text();
    if (!response.ok) throw new Error(`ClickHouse answered ${response.status}: ${text}`);
    return text;
  };
  for (let start = Date.now(); ;) {
    try {
      if ((await (await fetch(base + 'ping')).text()).startsWith('Ok')) break;
    } catch (e) {
      if (Date.now() - start > 30000) {
        await stop();
        throw new Error('clickhouse-server did not answer /ping within 30 s');
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const schema = spawnSync('clickhouse-client', ['--port', String(tcpPort), '--multiquery'],
    { input: fs.readFileSync(SCHEMA) });
  if (schema.status !== 0) {
    await stop();
    throw new Error(`the schema did not apply: ${schema.stderr}`);
  }
  // What the page posts to: the insert, and the header that lets a page read the answer.
  const params = new URLSearchParams({
    query: 'INSERT INTO krovela.events FORMAT JSONEachRow',
    input_format_skip_unknown_fields: '1',
    add_http_cors_header: '1',
  });
  return { base, insertUrl: `${base}?${params}`, query, stop };
}

module.exports = { startClickHouse };
