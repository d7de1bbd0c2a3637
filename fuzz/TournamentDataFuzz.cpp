// The daily tournament's outside input: the game data's tournament element,
// the stored "tournament" record of the player save, the rankings' reply and
// the rankings book's file. None of them crashes; the day's counters stay
// within their rules (rounds remaining never negative) and a prize is never
// negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/VantorAPI.h"
#include "rooms/tournament/Tournament.h"
#include "runtime/data/XmlDocument.h"
#include "standins/rankings/RankingsBook.h"

namespace {

struct MemorySave : fw::SaveAccess {
    nlohmann::json record;
    nlohmann::json attribute(std::string_view) const override { return record; }
    void setAttribute(std::string_view, nlohmann::json value) override { record = std::move(value); }
    void requestSave() override {}
};

void rules(std::string_view text) {
    auto parsed = rt::XmlDocument::parse(text);
    if (!parsed.document) return;
    const auto r = rooms::TournamentRules::fromGameData(parsed.document->root());
    for (std::int64_t pos : {0, 1, 4, 11, 1000})
        for (std::int64_t players : {0, 50, 500, 5000}) {
            const auto prize = r.prize(pos, players);
            if (prize.coins < 0 || prize.tickets < 0) std::abort();
        }
}

void record(std::string_view text) {
    MemorySave save;
    save.record = nlohmann::json::parse(text, nullptr, false);
    rooms::Tournament t(save);
    rooms::TournamentRules r;
    r.totalRounds = 5;
    if (t.roundsRemaining() < 0) std::abort();
    (void)t.dayScore();
    (void)t.entryState();
    t.deleteOldRounds(false, r);
    t.rollOver(1798790400, r);
    if (t.roundsRemaining() != 5) std::abort();
}

void storage(std::string_view text) {
    const auto file = std::filesystem::temp_directory_path() / "fuzz-rankings-book.json";
    { std::ofstream(file, std::ios::trunc) << text; }
    standin::RankingsBook book([] { return std::string("2027-01-02"); });
    book.setStorage(file);
    (void)book.claimYesterday("mb1");
    (void)book.getRankings({{"date", "yesterday"}, {"includeParticipantCount", "true"}});
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".damaged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: rules(text); break;
    case 1: record(text); break;
    case 2: (void)bingo::VantorAPI::parseRankings(std::string(text)); break;
    default: storage(text); break;
    }
    return 0;
}
