#pragma once
// Client of the portal's daily rankings, through the game service's
// client-integration HTTP interface. The rankings service takes the player
// from the session token sent with each request, never from the user id.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/http/HttpClient.h"

namespace bingo {

struct ScoreEntry {
    std::string dateText;    // as the reply gives it
    std::int64_t dateMs = 0; // parsed from it; 0 when it is not a date
    std::string id;
    long long score = 0;
    long long position = 0;
    std::string data;
    long long countToday = 0;
    long long countYesterday = 0;
};

class VantorAPI {
public:
    static constexpr const char* SAVE_PATH = "/clientintegrations/vantor/bingo.setrankingscore";
    static constexpr const char* LOAD_PATH = "/clientintegrations/vantor/bingo.getrankings";

    // The HTTP client, the API host ("http://127.0.0.1:port") and the
    // player's session token (sent as "Authorization: Bearer ...", and only
    // to an https host or one on this machine: to any other, requests fail
    // through the error handler).
    static void configure(rt::HttpClient* http, std::string apiHost, std::function<std::string()> sessionToken);
    // Where failures go ("error..." replies); the developer trace by default.
    static void setErrorHandler(std::function<void(const std::string& message)> handler);

    static void saveBingoScore(const std::string& userId, long long score, const std::string& data,
                               std::function<void()> callback);
    static void loadBingoRankings(bool today, const std::vector<std::string>& ids, int count, int offset,
                                  bool includeParticipantCount, std::function<void(std::vector<ScoreEntry>)> callback);

    // The reply of loadBingoRankings, read ("error..." replies are the caller's).
    static std::vector<ScoreEntry> parseRankings(const std::string& reply);
    // "YYYY-MM-DD", optionally followed by "THH:MM:SS" or " HH:MM:SS" and "Z"; UTC.
    static std::int64_t parseDateMs(const std::string& text);
    static std::string formEncode(const std::string& text);
};

} // namespace bingo
