#!/usr/bin/env python3
"""How many events a second one ClickHouse on this machine takes from 8 game processes.

Starts its own ClickHouse (as the analytics tests do), then for each total rate runs
8 sender processes (bench/analytics_bench --load: the game's outbox, sender and
libcurl) for a few seconds each, and reports what was stored, how many posts the
server took and how much was left waiting in the outboxes. A rate the server keeps
up with leaves nothing behind; past that the outboxes keep a backlog. Also: 8
processes of real autoplay, and the bytes of an event on the wire and on disk.

    bench/analytics_load.py [build/release] [SECONDS] [RATE ...]
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "analytics"))
from clickhouse_test import ClickHouse, Game  # noqa: E402

PROCESSES = 8


def count(clickhouse):
    return int(clickhouse.query("SELECT count() FROM krovela.events FINAL"))


def inserts(clickhouse):
    return int(clickhouse.query("SELECT value FROM system.events WHERE event = 'InsertQuery'") or 0)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    rates = [int(r) for r in sys.argv[3:]] or [800, 4000, 16000, 40000, 80000]
    with tempfile.TemporaryDirectory(prefix="krovela-load-") as work:
        clickhouse = ClickHouse(os.path.join(work, "server"))
        clickhouse.start()
        try:
            clickhouse.apply_schema()
            url = clickhouse.insert_url()

            games = [Game(os.path.join(build, "krovela"), os.path.join(work, f"game-{i}")) for i in range(PROCESSES)]
            before, started = count(clickhouse), time.time()
            processes = [g.start(60, url, 100 + i) for i, g in enumerate(games)]
            for p in processes:
                p.communicate()
            took = time.time() - started
            stored = count(clickhouse) - before
            print(f"autoplay: {PROCESSES} processes x 60 battles: {stored} events in {took:.1f} s, "
                  f"{stored / took:.0f} events/s stored, outboxes left {sum(len(g.outbox()) for g in games)} bytes")

            print(f"{'rate/s':>8} {'reported':>9} {'stored':>8} {'stored/s':>9} {'posts':>7} {'ev/post':>8} {'left kB':>8}")
            for rate in rates:
                before, posts_before = count(clickhouse), inserts(clickhouse)
                runs = [subprocess.Popen([os.path.join(build, "analytics_bench"), "--load", url, str(seconds),
                                          str(rate / PROCESSES)], stdout=subprocess.PIPE, text=True)
                        for _ in range(PROCESSES)]
                reported = left = 0
                for r in runs:
                    words = r.communicate()[0].split()
                    reported += int(words[1])
                    left += int(words[3])
                stored = count(clickhouse) - before
                posts = inserts(clickhouse) - posts_before
                print(f"{rate:>8} {reported:>9} {stored:>8} {stored / seconds:>9.0f} {posts:>7} "
                      f"{stored / max(posts, 1):>8.1f} {left / 1024:>8.0f}")

            rows = count(clickhouse)
            wire = clickhouse.query("SELECT sum(length(event)) FROM krovela.events")  # warms the table's parts
            del wire
            disk = int(clickhouse.query(
                "SELECT sum(bytes_on_disk) FROM system.parts WHERE database = 'krovela' AND active"))
            print(f"on disk: {disk} bytes for {rows} rows, {disk / max(rows, 1):.1f} bytes a row (before merges finish)")
        finally:
            clickhouse.stop()


if __name__ == "__main__":
    main()
