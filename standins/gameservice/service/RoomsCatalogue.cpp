/*
 * Turns the rooms document into a list of entries and answers from that list which rooms are open
 * at a given second and whether a room's end has come. Both factories go through parseCatalogue,
 * which as a friend fills the private members; afterwards the catalogue is only read. Reward and
 * price amounts are clamped while they are read, so later sums work with small, non-negative
 * numbers. A document that cannot be read gives an empty catalogue, not an exception.
 */
#include "standins/gameservice/service/RoomsCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace gs {

namespace {
// Far beyond any room's reward, so that sums of a round never overflow.
constexpr std::int64_t kMostReward = 1'000'000;
} // namespace

// Entries keep document order, and a room listed twice gives two entries. The origin only names
// the source in the log line.
RoomsCatalogue parseCatalogue(const std::string& xml, const std::string& origin) {
    RoomsCatalogue out;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    if (!parsed) {
        rt::debugOut("game service: rooms document " + origin + " unreadable: " + parsed.description());
        return out;
    }
    // The attribute is tested first because as_int() would read a missing one as 0, and 0 would
    // then pass for a limit the document states. Left alone, the optional stays empty.
    if (pugi::xml_node rooms = doc.select_node("//rooms").node(); rooms && rooms.attribute("chancesToEnterInGame"))
        out.m_chancesToEnterInGame = rooms.attribute("chancesToEnterInGame").as_int();
    for (pugi::xpath_node node : doc.select_nodes("//room")) {
        pugi::xml_node room = node.node();
        // These values follow the order in which Entry declares its first fields, so a field
        // inserted among those shifts them.
        RoomsCatalogue::Entry entry{room.attribute("id").as_string(), false, 0, 0, 0, {}, false, false};
        if (entry.id.empty()) continue;
        entry.type = room.attribute("type").as_string();
        // Copied for disco rooms only, so the field stays empty for another type even if its
        // element carries the attribute.
        if (entry.type == "disco") entry.discoDays = room.attribute("discoDays").as_string();
        entry.seasonal = std::string(room.attribute("isSeasonal").as_string()) == "true";
        entry.mysterySpecial = std::string(room.attribute("mysteryRoom").as_string()) == "yes" &&
                               std::string(room.attribute("isSpecial").as_string()) == "true";
        pugi::xml_node rewards = room.child("rewards");
        // A missing element or attribute reads as 0, so callers need no checks of their own.
        // Out-of-range values move to the nearest limit: -5 becomes 0 and 2000000 becomes 1000000.
        const auto amount = [](pugi::xml_node holder, const char* name) {
            return std::clamp<std::int64_t>(holder.attribute(name).as_llong(0), 0, kMostReward);
        };
        entry.xpPerDaub = amount(rewards, "xpPerNumber");
        entry.coinsPerLosing = amount(rewards, "coinsPerLosing");
        entry.coinsPerSpecial = amount(room.child("specialTile"), "coinsPerNumber");
        // A card has 24 cells besides its centre.
        entry.thunderCells = static_cast<int>(std::min<std::int64_t>(amount(room.child("specialTile"), "minThunderTile"), 24));
        entry.doubleThunderCells =
            static_cast<int>(std::min<std::int64_t>(amount(room.child("specialTile"), "minDoubleThunder"), 24));
        entry.ticketsPerBingo = amount(rewards, "ticketsPerBingo");
        entry.collectionTickets = amount(rewards, "ticketsCollections");
        // A positive "oldRoom" sets a floor of 50, not a fixed amount: 20 tickets become 50, while
        // 80 stay 80.
        if (amount(rewards, "oldRoom") > 0) entry.collectionTickets = std::max<std::int64_t>(entry.collectionTickets, 50);
        entry.dailyCollectionTickets = amount(rewards, "dailyTicketsCollections");
        pugi::xml_node prices = room.child("prices");
        entry.lotteryPrice = amount(prices, "lottery");
        // Four cards at 40 with a lottery of 10 give 50.
        entry.purchaseMost = amount(prices, "cards4") + entry.lotteryPrice;
        // The names count from one and the array from zero: n = 0 reads "cards1" and n = 3 reads
        // "cards4".
        for (std::size_t n = 0; n < entry.cardPrices.size(); ++n)
            entry.cardPrices[n] = amount(prices, ("cards" + std::to_string(n + 1)).c_str());
        // The leading dot keeps the search below this room, at any depth. Without it the path
        // would start at the document's root and could find another room's mystery.
        if (pugi::xml_node mystery = room.select_node(".//mysteryData").node())
            entry.mysteryTickets = amount(mystery.child("rewards"), "tickets");
        entry.giftPowerUps = std::min<std::int64_t>(amount(rewards, "giftPowerUp"), 8);
        for (pugi::xml_node row : rewards.children()) {
            if (std::string_view(row.name()) != "rankRewards" && std::string_view(row.name()) != "rankRewardsDisco")
                continue;
            (std::string_view(row.name()) == "rankRewards" ? entry.rankRows : entry.rankRowsDisco)
                .push_back({amount(row, "pos"), amount(row, "tickets"), amount(row, "coins"), amount(row, "xp")});
            // Rows of both kinds raise the same maxima, so the figures cover disco days and other
            // days alike. The tickets start from the "ticketsPerBingo" attribute read above: with
            // 5 there and rows of 3 and 8 the result is 8.
            entry.xpPerBingo = std::max(entry.xpPerBingo, amount(row, "xp"));
            entry.coinsPerBingo = std::max(entry.coinsPerBingo, amount(row, "coins"));
            entry.ticketsPerBingo = std::max(entry.ticketsPerBingo, amount(row, "tickets"));
        }
        entry.achievementsRarity = room.attribute("achievementsRarity").as_int(0);
        entry.level = std::clamp<std::int64_t>(room.attribute("level").as_llong(0), 0, kMostReward);
        entry.rareChance = std::clamp(room.child("rarity").attribute("rare").as_int(0), 0, 100);
        entry.uncommonChance = std::clamp(room.child("rarity").attribute("uncommon").as_int(0), 0, 100);
        entry.newRoomItemChance = std::clamp(room.attribute("newRoomItemChance").as_int(0), 0, 100);
        // The optional is set whenever the element exists, which keeps a room with a set apart
        // from one without. A part that does not start with a number becomes 0 through strtol.
        if (pugi::xml_node set = room.child("roomSet")) {
            std::vector<std::int32_t> ids;
            for (const std::string& id : rt::splitText(set.text().as_string(), ","))
                ids.push_back(static_cast<std::int32_t>(std::strtol(id.c_str(), nullptr, 10)));
            entry.vintageRoomSet = std::move(ids);
        }
        if (pugi::xml_node dates = room.child("dates")) {
            entry.dated = true;
            entry.starts = dates.attribute("starts").as_llong();
            entry.ends = dates.attribute("ends").as_llong();
            // Must be taken before the sign change below, because ended() compares the written
            // number. With ends="-2000" and the sign changed, ends is 2000 while endsAsWritten
            // stays -2000.
            entry.endsAsWritten = entry.ends;
            if (std::string(dates.attribute("changeSign").as_string()) == "true") {
                entry.starts = -entry.starts;
                entry.ends = -entry.ends;
            }
        }
        out.m_rooms.push_back(entry);
    }
    return out;
}

// An empty path returns without a log line; only a path that does not open is reported.
RoomsCatalogue RoomsCatalogue::fromFile(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        rt::debugOut("game service: no rooms document at " + path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseCatalogue(text.str(), path);
}

RoomsCatalogue RoomsCatalogue::fromText(const std::string& xml) { return parseCatalogue(xml, "(text)"); }

// The result is a set of ids, so for a room listed more than once one open entry is enough.
std::set<std::string> RoomsCatalogue::switchedOn(std::int64_t nowSeconds) const {
    std::set<std::string> out;
    for (const Entry& room : m_rooms) {
        if (room.dated) {
            // A missing or unreadable date reads as 0, and a dated room lacking either bound
            // counts as closed, not as open without limit.
            if (room.starts == 0 || room.ends == 0) continue;
            // The bounds may come in either order, and both belong to the window: with 200 and 100
            // the room is open from 100 through 200.
            if (nowSeconds < std::min(room.starts, room.ends) || nowSeconds > std::max(room.starts, room.ends))
                continue;
        }
        out.insert(room.id);
    }
    return out;
}

// The first entry with the id decides, even if a later one has other dates. An undated entry keeps
// endsAsWritten at 0, which is at or before any present time.
bool RoomsCatalogue::ended(const std::string& id, std::int64_t nowSeconds) const {
    for (const Entry& room : m_rooms)
        if (room.id == id) return room.endsAsWritten <= nowSeconds;
    return true;
}

} // namespace gs
