/*
 * Queries ClickHouse over HTTP and prints a table with one line per level. The URL is checked
 * first, then curl posts QUERY and Collect gathers the answer in a string, which is parsed as six
 * numbers per line in the order QUERY selects them, so a change to the SELECT list needs the same
 * change in the parsing. The result is 0 when the table was printed and 2 when the URL, the
 * transfer or the answer's status is bad.
 */
#include "app/AnalyticsReportCommand.h"

#include <curl/curl.h>

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

#include "analytics/CurlPost.h"

namespace {

// One row per level: the de-duplicated view (FINAL), so that a retried batch counts once.
constexpr const char* QUERY =
    "SELECT level_number, countIf(event = 'level_start'), countIf(result = 'win'), countIf(result = 'lose'), "
    "countIf(result = 'leave'), quantileExactIf(0.5)(time, result IN ('win', 'lose')) "
    "FROM krovela.events FINAL WHERE event IN ('level_start', 'level_finish') AND level_number > 0 "
    "GROUP BY level_number ORDER BY level_number FORMAT TabSeparated";

// curl may call this several times for one body, so it appends; returning a count other than the
// one received makes curl fail the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::string Fixed(double v, int precision = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(precision) << v;
    return s.str();
}

}  // namespace

int RunAnalyticsReport(const std::string& clickhouseUrl) {
    if (const std::string why = CurlPost::Check(clickhouseUrl); !why.empty()) {
        std::fprintf(stderr, "krovela: --clickhouse: the URL cannot be used (%s)\n", why.c_str());
        return 2;
    }
    CURL* curl = curl_easy_init();
    std::string body;
    std::string query = QUERY;
    curl_easy_setopt(curl, CURLOPT_URL, clickhouseUrl.c_str());
    // curl knows other schemes too, such as file; these are refused.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // curl keeps this pointer without copying the text, so query must live until the transfer is
    // done.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, query.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 60000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        std::fprintf(stderr, "krovela: ClickHouse cannot be reached: %s\n", curl_easy_strerror(result));
        return 2;
    }
    // An error status is still a successful transfer for curl; the start of the body is shown to
    // help explain it.
    if (status != 200) {
        std::fprintf(stderr, "krovela: ClickHouse answered %ld: %s\n", status, body.substr(0, 300).c_str());
        return 2;
    }

    // The columns of `krovela balance`, level by level index, then what only players do.
    std::cout << "krovela analytics report: players' battles per level index\n\n";
    std::cout << "level  won  lost  win%  tries  battle_s  starts  leaves\n";
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        long long number = 0, starts = 0, wins = 0, losses = 0, leaves = 0;
        double median = 0.0;
        if (!(fields >> number >> starts >> wins >> losses >> leaves >> median)) continue;
        // Leaves do not count: 6 wins and 2 losses make 8 finished, so win% is 75 and tries is 8 /
        // 6, shown as 1.3. A zero divisor prints a dash.
        const long long finished = wins + losses;
        // The query keeps level numbers above 0 and the table counts from 0, so number 1 prints as
        // 0.
        std::cout << std::setw(5) << number - 1 << std::setw(5) << wins << std::setw(6) << losses
                  << std::setw(6)
                  << (finished ? Fixed(100.0 * double(wins) / double(finished), 0) : std::string("-"))
                  << std::setw(7) << (wins ? Fixed(double(finished) / double(wins)) : std::string("-"))
                  << std::setw(10) << (finished ? Fixed(median) : std::string("-")) << std::setw(8) << starts
                  << std::setw(8) << leaves << "\n";
    }
    std::cout << "\nwin% of finished battles (leaves aside); tries: finished battles per win;"
                 " battle_s: median seconds of a finished battle\n";
    return 0;
}
