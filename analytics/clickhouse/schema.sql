-- Krovela's analytics events in ClickHouse: one row per event, as the game posts them
-- (POST /?query=INSERT INTO krovela.events FORMAT JSONEachRow&input_format_skip_unknown_fields=1).
--
-- The game sends a batch again when it did not hear the answer to it, so a row may
-- arrive twice. (install_id, event_seq) names one event of one install for good:
-- ReplacingMergeTree keeps one row per key once its parts are merged, and a query
-- with FINAL sees that de-duplicated view at once. A resent row is the same line,
-- so it falls into the same monthly partition as the first copy.
--
-- Apply with: clickhouse-client --multiquery < analytics/clickhouse/schema.sql

CREATE DATABASE IF NOT EXISTS krovela;

CREATE TABLE IF NOT EXISTS krovela.events
(
    event        String,
    event_time   UInt64,                  -- UTC, milliseconds since 1970
    install_id   String,                  -- random, made on the device's first run
    session_id   String,                  -- random, one per launch
    event_seq    UInt64,                  -- the install's own counter, never repeated
    platform     String,                  -- desktop or web
    game_version String,
    -- The events' own parameters; an event without one gets the type's default
    -- (this version fills a missing field with it, not with a DEFAULT expression).
    level_number Int32  DEFAULT 0,        -- level_start, level_finish
    level_name   String DEFAULT '',
    result       String DEFAULT '',       -- level_finish: win, lose or leave
    time         Int32  DEFAULT 0,        -- level_finish: whole seconds played
    step_name    String DEFAULT ''        -- tutorial
)
ENGINE = ReplacingMergeTree
PARTITION BY toYYYYMM(toDateTime(intDiv(event_time, 1000)))
ORDER BY (install_id, event_seq);

-- A sharded cluster (a <remote_servers> entry named krovela in every server's
-- configuration): the table above on every shard, created there with
-- ON CLUSTER krovela, and a Distributed table in front that the ingest proxy
-- inserts into and the reports read. Rows go to shards by install_id, so that
-- every copy of an event lands on the same shard, whose table merges it.
--
-- CREATE TABLE IF NOT EXISTS krovela.events_all ON CLUSTER krovela AS krovela.events
-- ENGINE = Distributed(krovela, krovela, events, cityHash64(install_id));
