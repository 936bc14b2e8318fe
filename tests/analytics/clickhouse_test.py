#!/usr/bin/env python3
"""The game's analytics against a real ClickHouse: every event arrives exactly once.

Starts its own clickhouse-server on free loopback ports with a temporary data folder,
applies analytics/clickhouse/schema.sql, drives the built game (headless autoplay)
through faults, and stops everything it started.

    tests/analytics/clickhouse_test.py build/release/krovela
"""
import collections
import http.client
import http.server
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSERT = "INSERT INTO krovela.events FORMAT JSONEachRow"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ClickHouse:
    """A server of our own; stop() and start() again keep its data."""

    def __init__(self, folder):
        self.folder = folder
        self.http_port = free_port()
        self.tcp_port = free_port()
        self.process = None

    def start(self):
        d = self.folder
        self.process = subprocess.Popen(
            ["clickhouse-server", "--config-file=/etc/clickhouse-server/config.xml", "--",
             f"--path={d}/data/", f"--tmp_path={d}/tmp/", f"--logger.log={d}/log.txt",
             f"--logger.errorlog={d}/err.txt", f"--http_port={self.http_port}",
             f"--tcp_port={self.tcp_port}", "--listen_host=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                with urllib.request.urlopen(self.base + "ping", timeout=1) as r:
                    if r.read().startswith(b"Ok"):
                        return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("clickhouse-server did not answer /ping within 30 s")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    @property
    def base(self):
        return f"http://127.0.0.1:{self.http_port}/"

    def insert_url(self, base=None):
        query = urllib.parse.urlencode({"query": INSERT, "input_format_skip_unknown_fields": 1})
        return (base or self.base) + "?" + query

    def query(self, sql):
        with urllib.request.urlopen(urllib.request.Request(self.base, data=sql.encode()), timeout=30) as r:
            return r.read().decode()

    def apply_schema(self):
        with open(os.path.join(ROOT, "analytics", "clickhouse", "schema.sql"), "rb") as schema:
            subprocess.run(["clickhouse-client", "--port", str(self.tcp_port), "--multiquery"],
                           stdin=schema, check=True)


class FaultyProxy:
    """Stands between the game and ClickHouse and misbehaves by the batch: `faults`
    maps the attempt number of a batch (counted by its first line) to what happens:
    "stored-500" (forwarded, then answered 500: the game sends it again), "500"
    (not forwarded), "hang" (no answer for a long time), "slow" (forwarded, the
    answer held back)."""

    def __init__(self, target, faults):
        self.target = urllib.parse.urlsplit(target)
        self.faults = faults
        self.attempts = collections.Counter()
        self.lock = threading.Lock()
        self.released = threading.Event()
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                front = body.split(b"\n", 1)[0]
                with proxy.lock:
                    proxy.attempts[front] += 1
                    fault = proxy.faults(proxy.attempts[front], front)
                if fault == "hang":
                    proxy.released.wait(60)
                    self.close_connection = True
                    return
                status, answer = 500, b"Code: 1000, e.displayText() = proxy says no\n"
                if fault != "500":
                    status, answer = proxy.forward(self.path, body)
                    if fault == "stored-500":
                        status = 500
                    if fault == "slow":
                        time.sleep(0.4)
                try:
                    self.send_response(status)
                    self.send_header("Content-Length", str(len(answer)))
                    self.end_headers()
                    self.wfile.write(answer)
                except OSError:
                    pass  # the game let go (its exit flush is bounded)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def forward(self, path, body):
        connection = http.client.HTTPConnection(self.target.hostname, self.target.port, timeout=30)
        try:
            connection.request("POST", path, body, {"Content-Type": "text/plain"})
            response = connection.getresponse()
            return response.status, response.read()
        except OSError as e:
            return 502, str(e).encode()
        finally:
            connection.close()

    @property
    def base(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.released.set()
        self.server.shutdown()
        self.server.server_close()


class Game:
    """One install: a data folder of its own, and what its autoplay runs reported."""

    def __init__(self, binary, folder):
        self.binary = binary
        self.folder = folder
        self.expected = collections.Counter()
        self.next_level = 1  # the level the next battle plays

    def start(self, battles, url, seed):
        return subprocess.Popen(
            [self.binary, "--headless", "--autoplay", str(battles), "--seed", str(seed),
             "--data-dir", self.folder, "--analytics-url", url],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def record(self, stdout):
        """The events the game reported, read from its battle lines."""
        for match in re.finditer(r"^battle \d+: level (\d+), .*?, (victory|defeat|unfinished),", stdout, re.M):
            level, outcome = int(match.group(1)), match.group(2)
            self.next_level = level + 1 if outcome == "victory" else level
            self.expected[("level_start", level, "")] += 1
            if outcome == "unfinished":
                continue
            if outcome == "victory" and level == 1:
                self.expected[("tutorial", 0, "")] += 1
            self.expected[("level_finish", level, "win" if outcome == "victory" else "lose")] += 1

    def run(self, battles, url, seed):
        process = self.start(battles, url, seed)
        out, err = process.communicate(timeout=300)
        if process.returncode not in (0, 1):
            raise AssertionError(f"the game failed ({process.returncode}): {err}")
        self.record(out)
        return out, err

    def relaunch(self, url):
        """A short launch that sends what an earlier one left in the outbox."""
        subprocess.run([self.binary, "--headless", "--frames", "1", "--data-dir", self.folder,
                        "--analytics-url", url], check=True, capture_output=True, timeout=60)

    def install_id(self):
        with open(os.path.join(self.folder, "save.json")) as f:
            return json.load(f)["analytics_install_id"]

    def outbox(self):
        try:
            with open(os.path.join(self.folder, "analytics", "events.jsonl")) as f:
                return f.read()
        except FileNotFoundError:
            return ""


def stored(clickhouse, games):
    ids = ",".join(f"'{g.install_id()}'" for g in games)
    rows = clickhouse.query(
        "SELECT event, level_number, result, count() FROM krovela.events FINAL "
        f"WHERE install_id IN ({ids}) GROUP BY event, level_number, result FORMAT TabSeparated")
    counts = collections.Counter()
    for line in rows.splitlines():
        event, level, result, n = line.split("\t")
        counts[(event, int(level), result)] = int(n)
    return counts


def check_exactly_once(name, clickhouse, games, interrupted=None):
    """What the games reported is stored once each and nothing else is, and the
    outboxes are empty. interrupted: battles a kill cut off before their line was
    printed; each may have sent its level_start (and nothing more)."""
    expected = collections.Counter()
    for g in games:
        expected.update(g.expected)
        assert g.outbox() == "", f"{name}: the outbox of {g.folder} still holds {g.outbox()!r}"
    got = stored(clickhouse, games)
    extra = got - expected
    assert not expected - got, f"{name}: lost {dict(expected - got)}"
    allowed = interrupted or collections.Counter()
    assert not extra - allowed, f"{name}: stored {dict(extra - allowed)} that no game reported"
    # Every key is one event; within a launch the numbers run without a gap.
    ids = ",".join(f"'{g.install_id()}'" for g in games)
    rows = clickhouse.query(
        "SELECT count(), uniqExact(event_seq), max(event_seq) - min(event_seq) + 1 FROM krovela.events FINAL "
        f"WHERE install_id IN ({ids}) GROUP BY session_id FORMAT TabSeparated")
    for row in rows.splitlines():
        n, unique, span = map(int, row.split("\t"))
        assert n == unique == span, f"{name}: a launch's events {n}, numbers {unique}, span {span}"
    print(f"ok: {name}: {sum(got.values())} events, each stored once")


def parallel(games, battles, url, seed):
    processes = [(g, g.start(battles, url, seed + i)) for i, g in enumerate(games)]
    for g, p in processes:
        out, err = p.communicate(timeout=300)
        assert p.returncode in (0, 1), f"the game failed ({p.returncode}): {err}"
        g.record(out)


def test_parallel_battles(binary, clickhouse, work):
    games = [Game(binary, os.path.join(work, f"parallel-{i}")) for i in range(4)]
    parallel(games, 5, clickhouse.insert_url(), 11)
    check_exactly_once("20 battles on 4 processes at once", clickhouse, games)
    return games


def test_report(binary, clickhouse, games):
    out = subprocess.run([binary, "analytics", "report", "--clickhouse", clickhouse.base],
                         check=True, capture_output=True, text=True, timeout=60).stdout
    expected = collections.Counter()
    for g in games:
        expected.update(g.expected)
    levels = sorted({level for (event, level, _) in expected if event == "level_start"})
    header = "level  won  lost  win%  tries  battle_s  starts  leaves"
    lines = out.splitlines()
    assert header in lines, out
    rows = lines[lines.index(header) + 1:lines.index(header) + 1 + len(levels)]
    for level, row in zip(levels, rows):
        won = expected[("level_finish", level, "win")]
        lost = expected[("level_finish", level, "lose")]
        fields = row.split()
        assert fields[0] == str(level - 1) and fields[1] == str(won) and fields[2] == str(lost), row
        rate = f"{100 * won / (won + lost):.0f}" if won + lost else "-"
        assert fields[3] == rate, f"win% {fields[3]} for {won} won {lost} lost: {row}"
        assert fields[6] == str(expected[("level_start", level, "")]) and fields[7] == "0", row
    print(f"ok: analytics report: {len(levels)} levels as stored")


def test_server_restart(binary, clickhouse, work):
    games = [Game(binary, os.path.join(work, f"restart-{i}")) for i in range(2)]
    processes = [(g, g.start(40, clickhouse.insert_url(), 21 + i)) for i, g in enumerate(games)]
    time.sleep(0.3)
    clickhouse.stop()
    time.sleep(1.0)
    clickhouse.start()
    for g, p in processes:
        out, err = p.communicate(timeout=300)
        assert p.returncode in (0, 1), err
        g.record(out)
    for g in games:
        g.relaunch(clickhouse.insert_url())
    check_exactly_once("the server stopped mid-run and started again", clickhouse, games)


def test_faulty_proxy(binary, clickhouse, work):
    # By the batch: stored but answered 500, then 500 again, then through; every
    # fifth batch also hangs on its first try.
    def faults(attempt, front):
        if attempt == 1 and sum(front) % 5 == 0:
            return "hang"
        return {1: "stored-500", 2: "500"}.get(attempt, "pass")

    proxy = FaultyProxy(clickhouse.base, faults)
    try:
        games = [Game(binary, os.path.join(work, f"proxy-{i}")) for i in range(2)]
        parallel(games, 12, clickhouse.insert_url(proxy.base), 31)
        # What the faults held back goes on the next launch, through the same proxy.
        for _ in range(3):
            for g in games:
                if g.outbox():
                    g.relaunch(clickhouse.insert_url(proxy.base))
        assert any(n > 1 for n in proxy.attempts.values()), "the proxy never made the game retry"
        check_exactly_once("a proxy answering 500 or hanging", clickhouse, games)
    finally:
        proxy.close()


def test_kill_mid_send(binary, clickhouse, work):
    proxy = FaultyProxy(clickhouse.base, lambda attempt, front: "slow")
    try:
        game = Game(binary, os.path.join(work, "killed"))
        interrupted = collections.Counter()
        for seed in (41, 42, 43):
            process = game.start(40, clickhouse.insert_url(proxy.base), seed)
            time.sleep(0.7)
            process.send_signal(signal.SIGKILL)
            out, _ = process.communicate(timeout=60)
            game.record(out)
            interrupted[("level_start", game.next_level, "")] += 1
        game.relaunch(clickhouse.insert_url())
        check_exactly_once("the game killed mid-send and restarted", clickhouse, [game], interrupted)
    finally:
        proxy.close()


def test_switched_off(binary, clickhouse, work):
    game = Game(binary, os.path.join(work, "off"))
    os.makedirs(game.folder)
    with open(os.path.join(game.folder, "save.json"), "w") as f:
        json.dump({"analytics_sharing": False, "analytics_install_id": "switched-off"}, f)
    game.run(3, clickhouse.insert_url(), 51)
    assert game.outbox() == "", game.outbox()
    n = int(clickhouse.query("SELECT count() FROM krovela.events WHERE install_id = 'switched-off'"))
    assert n == 0, f"{n} events reached the server with sharing off"
    print("ok: sharing switched off: nothing sent, nothing kept")


def test_unusable_urls(binary, work):
    """A URL that cannot be posted to is one line at start, and the events stay on the device."""
    for i, url in enumerate(["ftp://127.0.0.1/", "http://", "not a url"]):
        folder = os.path.join(work, f"bad-url-{i}")
        result = subprocess.run([binary, "--headless", "--autoplay", "1", "--data-dir", folder,
                                 "--analytics-url", url], capture_output=True, text=True, timeout=60)
        assert result.returncode == 0, result.stderr
        lines = [l for l in result.stderr.splitlines() if "analytics collector's URL cannot be used" in l]
        assert len(lines) == 1, f"{url!r}: {result.stderr}"
        assert url not in lines[0], "the URL (which may hold a password) is not logged"
        with open(os.path.join(folder, "analytics", "events.jsonl")) as f:
            assert "level_start" in f.read(), "the spool keeps the events as before"
    print("ok: unusable collector URLs: one line each, events kept on the device")


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/krovela"))
    with tempfile.TemporaryDirectory(prefix="krovela-clickhouse-") as work:
        clickhouse = ClickHouse(os.path.join(work, "server"))
        clickhouse.start()
        try:
            clickhouse.apply_schema()
            games = test_parallel_battles(binary, clickhouse, work)
            test_report(binary, clickhouse, games)
            test_switched_off(binary, clickhouse, work)
            test_unusable_urls(binary, work)
            test_server_restart(binary, clickhouse, work)
            test_faulty_proxy(binary, clickhouse, work)
            test_kill_mid_send(binary, clickhouse, work)
        finally:
            clickhouse.stop()


if __name__ == "__main__":
    main()
