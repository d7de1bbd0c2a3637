// The ticket and coin rules of the game data: what the causes the service
// cannot see one by one may pay at most (see TicketRules and CoinRules in
// GrantRules.h).
#include <algorithm>
#include <string_view>

#include <pugixml.hpp>

#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/RoomsCatalogue.h"

namespace gs {

namespace {

// Far beyond any honest amount, so that sums never overflow.
constexpr long long kMostTickets = 1'000'000;
constexpr long long kMostCoins = 100'000'000;

// A missing attribute reads as 0 and a negative one is raised to 0, so no rule built from these
// can go below nothing: "-5" gives 0, and "2500000" gives 1000000.
long long whole(const pugi::xml_attribute& a) { return std::clamp(a.as_llong(0), 0LL, kMostTickets); }
long long coins(const pugi::xml_attribute& a) { return std::clamp(a.as_llong(0), 0LL, kMostCoins); }

// The largest of the "amount…" attributes of an element.
std::int64_t largestAmount(const pugi::xml_node& node) {
    std::int64_t most = 0;
    // An icon may carry several amounts under names that share this prefix, and only the largest
    // bounds what one bet can pay: amount="10" with amount3="250" gives 250. An element with no
    // such attribute gives 0.
    for (pugi::xml_attribute a : node.attributes())
        if (std::string_view(a.name()).starts_with("amount")) most = std::max<std::int64_t>(most, coins(a));
    return most;
}

// Each row's amount by its ids ("id", "ios_id"); the largest amount.
std::int64_t readPacks(const pugi::xml_node& list, const char* row, std::map<std::string, std::int64_t>& out) {
    std::int64_t most = 0;
    for (pugi::xml_node pack : list.children(row)) {
        const long long amount = whole(pack.attribute("amount"));
        if (amount <= 0) continue;
        // A row with both ids is entered under each of them, so either store's product finds its
        // amount. When two rows share an id, the later one wins in the map, while the returned
        // maximum still covers both: amounts 50 then 20 leave 20 in the map and return 50.
        for (const char* id : {"id", "ios_id"})
            if (const std::string product = pack.attribute(id).as_string(); !product.empty()) out[product] = amount;
        most = std::max<std::int64_t>(most, amount);
    }
    return most;
}

// Mixes plain assignments with sums and appended tiers, so it has to run once per GrantRules: a
// second run would double its share of perDay and collectionsMost and repeat each tier.
void readGameDocument(GrantRules& rules, const std::string& xml) {
    TicketRules& t = rules.tickets;
    pugi::xml_document doc;
    // Leaves before the first write, so an empty or unparsable document keeps whatever the rules
    // held. Past this point an absent element is no error: pugixml hands back a null node, whose
    // attributes read as 0.
    if (xml.empty() || !doc.load_string(xml.c_str())) return;
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node tickets = root.child("tickets");
    t.firstTime = whole(tickets.attribute("firstTime"));
    t.welcome = TicketRules::kTutorialTickets + whole(tickets.attribute("firstTime")) +
                whole(tickets.attribute("afterTutorial"));
    t.perDay += whole(tickets.attribute("weeklyBonusGlimmo"));
    // The same amount goes into perDay and into collectionsMost, as the rooms' daily collections
    // do in addRoomTicketRules. Keep the two in step when changing either.
    rules.dailyBonus.collectionsMost += whole(tickets.attribute("weeklyBonusGlimmo"));
    t.packMost = readPacks(tickets, "ticket", t.packByProduct);
    readPacks(root.child("spins"), "spin", rules.spinPackByProduct);
    const pugi::xml_node daily = root.child("dailyBonus");
    // The daily limit takes the larger of the two bases plus the largest team row. With bases 5
    // and 8 and rows of 2 and 10 tickets, perDay grows by 8 + 10 = 18.
    long long dailyMost = std::max(whole(daily.attribute("ticketsByPlay")), whole(daily.attribute("ticketsByPlayMobile")));
    long long teamMost = 0;
    for (pugi::xml_node row : daily.children("bonus")) {
        teamMost = std::max(teamMost, whole(row.attribute("tickets")));
        // Tiers keep the document's row order; nothing here sorts them by team size.
        rules.dailyBonus.tiers.emplace_back(whole(row.attribute("teamMates")), whole(row.attribute("tickets")));
    }
    rules.dailyBonus.webBase = whole(daily.attribute("ticketsByPlay"));
    rules.dailyBonus.deviceBase = whole(daily.attribute("ticketsByPlayMobile"));
    t.perDay += dailyMost + teamMost;
    t.perWeek = whole(root.child("weeklyBonus").attribute("ticketsReward"));
    CoinRules& c = rules.coins;
    c.afterTutorial = coins(root.child("money").attribute("afterTutorial"));
    c.perWeek = coins(root.child("weeklyBonus").attribute("coinsReward"));
    rules.weeklyPowerUps = whole(root.child("weeklyBonus").attribute("powerupsReward"));
    rules.weeklyCoinsBingos = whole(root.child("weeklyBonus").attribute("coinsBingos"));
    rules.weeklyPowerUpsBingos = whole(root.child("weeklyBonus").attribute("powerupsBingos"));
    rules.weeklyTicketsBingos = whole(root.child("weeklyBonus").attribute("ticketsBingos"));
    rules.weeklyCollectionBingos = whole(root.child("weeklyBonus").attribute("collectionBingos"));
    rules.weeklyCollectionReward = whole(root.child("weeklyBonus").attribute("collectionReward"));
    for (pugi::xml_node prize : root.child("dailySpinner").children("prize"))
        c.perSpinnerSpin = std::max<std::int64_t>(c.perSpinnerSpin, coins(prize.attribute("amount")));
}

} // namespace

// The three documents are independent: one that is empty or does not parse adds nothing, and the
// others still count. The wheel and pay table limits only rise, since each is the maximum of its
// earlier value and the rows read.
void addTicketRules(GrantRules& rules, const std::string& gameDocumentXml, const std::string& wheelRewardsXml,
                    const std::string& payTableXml) {
    TicketRules& t = rules.tickets;
    readGameDocument(rules, gameDocumentXml);
    pugi::xml_document wheel;
    if (!wheelRewardsXml.empty() && wheel.load_string(wheelRewardsXml.c_str()))
        for (pugi::xml_node prize : wheel.document_element().child("iaSpinner").children("prize")) {
            const std::string_view type = prize.attribute("type").as_string();
            const std::int64_t quantity = whole(prize.attribute("quantity"));
            if (type == "tickets") t.perWheelSpin = std::max(t.perWheelSpin, quantity);
            if (type == "spins") rules.wheelSpinsPerSpin = std::max(rules.wheelSpinsPerSpin, quantity);
            // Read again through coins(), because quantity is already cut to the ticket bound: a
            // prize of 5000000 coins would otherwise count as 1000000.
            if (type == "coins")
                rules.coins.perWheelSpin = std::max<std::int64_t>(rules.coins.perWheelSpin, coins(prize.attribute("quantity")));
        }
    pugi::xml_document table;
    if (!payTableXml.empty() && table.load_string(payTableXml.c_str()))
        for (pugi::xml_node icon : table.document_element().children("icon")) {
            const std::string_view type = icon.attribute("type").as_string();
            // largestAmount() cuts at the coin bound, so tickets need their own, lower one here:
            // 5000000 becomes 1000000.
            if (type == "tickets")
                t.perSlotBet = std::max<std::int64_t>(t.perSlotBet, std::min<long long>(largestAmount(icon), kMostTickets));
            if (type == "coins") rules.coins.perSlotBet = std::max(rules.coins.perSlotBet, largestAmount(icon));
        }
}

void addRoomTicketRules(GrantRules& rules, const RoomsCatalogue& rooms) {
    TicketRules& t = rules.tickets;
    for (const RoomsCatalogue::Entry& room : rooms.rooms()) {
        // Collections can be finished in every room, so their tickets add up, while a refund
        // concerns a single purchase and takes the maximum. Two rooms with 10 and 15 collection
        // tickets and purchases of 40 and 60 add 25 to collections and give a refundMost of at
        // least 60. Because of the sums, run this once per GrantRules.
        t.collections += room.collectionTickets;
        t.perDay += room.dailyCollectionTickets;
        rules.dailyBonus.collectionsMost += room.dailyCollectionTickets;
        t.refundMost = std::max(t.refundMost, room.purchaseMost);
    }
}

} // namespace gs
