#pragma once
#include <string>

// `krovela analytics report --clickhouse URL`: what players did, per level, read
// from the studio's ClickHouse (the URL of its HTTP interface, with the user and
// password of a reader in its query string), in the columns of `krovela balance`.
int RunAnalyticsReport(const std::string& clickhouseUrl);
