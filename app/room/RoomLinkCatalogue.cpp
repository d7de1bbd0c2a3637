/*
 * Finds a room's record in the lobby's lists, converts it to the round engine's form, and answers
 * prize, payout and text lookups. The lookup returns a pointer into the lobby's own map, while the
 * conversion copies values into a new record. Prize rows in that record's form can later go to the
 * rank lookup, which rebuilds them as the summary's row type. The functions keep no state of their
 * own here.
 */
#include "app/room/RoomLinkCatalogue.h"

#include "app/startup/GameData.h"
#include "economy/summary/RankRewards.h"
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"

namespace bingo::roomlink {

const content::RoomData* catalogueRoom(int roomId) {
    const auto& setup = lobby::MainMenu::setup();
    // Regular rooms are searched first, so an id in both lists yields the regular record. A list
    // whose getter is not set becomes null and is skipped.
    for (const auto* rooms : {setup.regularRooms ? &setup.regularRooms() : nullptr,
                              setup.specialRooms ? &setup.specialRooms() : nullptr}) {
        if (!rooms) continue;
        // Points at the map's own element, so it is valid only while that entry stays in place.
        if (auto it = rooms->find(roomId); it != rooms->end()) return &it->second;
    }
    return nullptr;
}

round::RoomRecord roundRecord(const content::RoomData& data) {
    round::RoomRecord r;
    r.type = data.type.empty() ? std::string(round::Room::TYPE_CLASSIC) : data.type;
    r.name = data.name;
    r.xpPerNumber = data.xpPerNumber;
    // An empty colour leaves the record's default untouched.
    if (!data.colorDaub.empty()) r.colorDaub = data.colorDaub;
    r.artId = data.artId;
    r.collectionsId = data.collectionsId;
    r.musicId = data.musicId;
    const auto rows = [](const std::vector<content::RankRewardData>& from) {
        std::vector<round::RankRewardRow> to;
        for (const auto& row : from) to.push_back({row.pos, row.tickets, row.coins, row.xp});
        return to;
    };
    r.rankRewards = rows(data.rankRewards);
    if (data.rankRewardsDisco) r.rankRewardsDisco = rows(*data.rankRewardsDisco);
    if (data.daubColors) r.patternDaubColors = *data.daubColors;
    r.achievementsRarity = data.achievementsRarity;
    r.coinsPerLosing = data.coinsPerLosing;
    r.matchesToTips = data.matchesToTips;
    r.coolDown = data.coolDown;
    r.minDoubleThunder = data.minDoubleThunder;
    r.minThunderTile = data.minThunderTile;
    r.coinsPerNumber = data.coinsPerNumber;
    r.isStandAlone = data.isStandAlone;
    r.cardPrices.assign(data.cardPrices.begin(), data.cardPrices.end());
    r.lotteryPrice = data.lotteryPrice;
    if (data.hasAutoMode)
        r.autoDaub = round::RoomRecord::AutoDaub{data.autoModeNormalPrice, data.autoModeSalePrice, data.isAutoModeSaleOn};
    r.rareChance = data.rare;
    r.uncommonChance = data.uncommon;
    return r;
}

round::RankReward rankReward(const std::vector<round::RankRewardRow>& rows, int position) {
    std::vector<eco::summary::RankRewardData> table;
    table.reserve(rows.size());
    for (const auto& row : rows) table.push_back({row.pos, row.tickets, row.coins, row.xp});
    const eco::summary::RankRewardData r = eco::summary::getRewards(table, position);
    // The field order changes here: a chosen row of position 1, 50 tickets, 200 coins and 10 xp
    // returns as {200, 10, 50}.
    return {r.coins, r.xp, r.tickets};
}

double payoutFraction(const std::string& roomType, int players) {
    const GameData* data = GameData::i();
    // Without loaded game data the fraction is 1.0, which leaves a multiplied prize whole.
    if (!data || !data->data()) return 1.0;
    return eco::summary::getPercent(roomType, players,
                                    eco::summary::readPayoutRows(data->data()->root().child("payoutPercent")));
}

std::string localeText(const std::string& id) {
    if (id.empty()) return id;
    if (auto* locale = fw::Locale::i()) return locale->getString(id).value_or(id);
    return id;
}

void applyRoomRoles(const content::RoomRoles& roles, round::Room& room) {
    room.blackOutId = roles.blackOutId;
    for (const auto id : roles.blackOutIds) room.addBlackOutId(id);
    // The single ids overwrite the room's old values; loadBatch reads four of them right after
    // this call.
    room.specialPatternId = roles.specialPatternId;
    room.discoRoomId = roles.discoRoomId;
    room.patternRoomId = roles.patternRoomId;
    room.puppyRoomId = roles.puppyRoomId;
    room.pandaJamId = roles.pandaJamId;
    room.caterpillarRoomId = roles.caterpillarRoomId;
    room.specialNewRoomId = roles.specialNewRoomId;
}

} // namespace bingo::roomlink
