/*
 * Builds form-encoded GET requests to the rankings service and turns its text replies into rows.
 * Both public calls go through get(), which adds the session token, sends the request and sorts
 * failures from good replies, so a caller's callback runs only for a good reply. The client, host,
 * token source and error handler sit in one process-wide record, so configure() has to come before
 * the first request.
 */
#include "platform/VantorAPI.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace bingo {

namespace {

struct Config {
    rt::HttpClient* http = nullptr;
    std::string host;
    std::function<std::string()> token;
    std::function<void(const std::string&)> onError;
};

Config& config() {
    static Config c;
    return c;
}

void fail(const std::string& message) {
    if (config().onError) config().onError(message);
    else rt::debugOut("rankings: " + message);
}

// Reads the leading digits and gives 0 for empty, non-numeric or overflowing text; "12x" gives 12,
// as characters after the number are not looked at.
long long wholeNumber(const std::string& text) {
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() ? v : 0;
}


void get(const std::string& path, const std::string& query, std::function<void(const std::string&)> onText) {
    auto& c = config();
    if (!c.http || c.host.empty()) {
        fail("no rankings host configured");
        return;
    }
    auto request = rt::HttpRequest::get(c.host + path + "?" + query);
    if (c.token) {
        // The token is asked for anew with each request, so a renewed one is used at once; an
        // empty one sends the request without the header.
        const std::string token = c.token();
        if (!token.empty()) {
            // The token lets anyone who reads it act as the player.
            if (!rt::carriesSecretsSafely(request.url)) {
                fail("the rankings host must use https (or be on this machine) to receive the session token");
                return;
            }
            request.headers.emplace_back("Authorization", "Bearer " + token);
        }
    }
    c.http->request(std::move(request), [onText = std::move(onText)](const rt::HttpResponse& response) {
        if (!response.error.empty()) {
            rt::debugOut("rankings: transport failure: " + response.error);
            return;
        }
        const std::string text = response.text();
        // Tested before the status, so the service's own error text reaches the handler even when
        // the status is a failure too.
        if (text.rfind("error", 0) == 0) {
            fail(text);
            return;
        }
        if (!response.ok()) {
            fail("HTTP status " + std::to_string(response.status));
            return;
        }
        onText(text);
    });
}

} // namespace

void VantorAPI::configure(rt::HttpClient* http, std::string apiHost, std::function<std::string()> sessionToken) {
    // Held as a plain pointer and not owned: the client must outlive its use here.
    config().http = http;
    config().host = std::move(apiHost);
    config().token = std::move(sessionToken);
}

void VantorAPI::setErrorHandler(std::function<void(const std::string&)> handler) {
    config().onError = std::move(handler);
}

std::string VantorAPI::formEncode(const std::string& text) {
    std::string out;
    // Unsigned bytes keep values above 0x7F positive for isalnum and two digits wide in the
    // escape; "a b," gives "a+b%2C".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else if (c == ' ') out += '+';
        else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

void VantorAPI::saveBingoScore(const std::string& userId, long long score, const std::string& data,
                               std::function<void()> callback) {
    std::string query = "userId=" + formEncode(userId) + "&score=" + std::to_string(score);
    if (!data.empty()) query += "&data=" + formEncode(data);
    get(SAVE_PATH, query, [callback = std::move(callback)](const std::string&) {
        if (callback) callback();
    });
}

void VantorAPI::loadBingoRankings(bool today, const std::vector<std::string>& ids, int count, int offset,
                                  bool includeParticipantCount,
                                  std::function<void(std::vector<ScoreEntry>)> callback) {
    std::string joined;
    // Ids 7 and 8 join to "7,8" and go out as "7%2C8", since the list is encoded as one value.
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    const std::string query = std::string("date=") + (today ? "today" : "yesterday") + "&userIds=" +
                              formEncode(joined) + "&rowCount=" + std::to_string(count) +
                              "&offset=" + std::to_string(offset) +
                              "&includeParticipantCount=" + (includeParticipantCount ? "true" : "false");
    get(LOAD_PATH, query, [callback = std::move(callback)](const std::string& text) {
        if (callback) callback(parseRankings(text));
    });
}

std::vector<ScoreEntry> VantorAPI::parseRankings(const std::string& reply) {
    std::vector<ScoreEntry> rows;
    // The totals carry over to the rows that follow them. A first section "today:12|yesterday:9"
    // and then "2024-01-02|7|500|1|x" give one row with id 7, score 500, position 1 and the counts
    // 12 and 9; a section with neither 2 nor 5 parts is skipped.
    long long today = 0, yesterday = 0;
    if (reply.empty()) return rows;
    for (const auto& section : rt::splitText(reply, "\xC2\xA7")) {
        const auto parts = rt::splitText(section, "|");
        if (parts.size() == 2) {
            const auto number = [](const std::string& part) {
                const auto colon = part.find(':');
                return colon == std::string::npos ? 0 : wholeNumber(part.substr(colon + 1));
            };
            today = number(parts[0]);
            yesterday = number(parts[1]);
        } else if (parts.size() == 5) {
            rows.push_back({parts[0], parseDateMs(parts[0]), parts[1], wholeNumber(parts[2]),
                            wholeNumber(parts[3]), parts[4], today, yesterday});
        }
    }
    return rows;
}

std::int64_t VantorAPI::parseDateMs(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    // n counts the fields read: 3 is a bare date, 4 a date and one more character, 7 a full time.
    // A time cut short, as in "2024-01-02T10:00" with n 6, gives 0.
    if (n < 3 || (n > 3 && n < 7 && n != 4)) return 0;
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Days that do not exist, such as 02-30, give 0; second 60 passes and runs into the next
    // minute.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return 0;
    const auto t = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
    return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

} // namespace bingo
