#include "economy/collections/CheckCollections.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace eco {

namespace {
using A = Achievements;

// The plain kinds that compare a room counter with the value.
const std::map<std::string, std::vector<const char*>>& counterKinds() {
    static const std::map<std::string, std::vector<const char*>> kinds{
        {A::CONDITION_1PLACE, {A::FIRST_PLACE}},
        {A::CONDITION_INSTANTWIN, {A::INSTANT_WIN}},
        {A::CONDITION_AMOUNTBINGOS, {A::BINGOS}},
        {A::CONDITION_PLAYCARDS, {A::PLAY_CARDS}},
        {A::CONDITION_BINGOSCENTER, {A::BINGOS_CENTER}},
        {A::CONDITION_PLAYROOMDAYS, {A::PLAY_ROOM_DAYS}},
        {A::CONDITION_PLAYROOMSATURDAYS, {A::PLAY_ROOM_SATURDAYS}},
        {A::CONDITION_BINGOSCORNER, {A::BINGOS_CORNER}},
        {A::CONDITION_BINGOSB, {A::BINGOS_B}},
        {A::CONDITION_BINGOSI, {A::BINGOS_I}},
        {A::CONDITION_BINGOSN, {A::BINGOS_N}},
        {A::CONDITION_BINGOSG, {A::BINGOS_G}},
        {A::CONDITION_BINGOSO, {A::BINGOS_O}},
        {A::CONDITION_BINGOSHORIZONTAL, {A::BINGOS_HORIZONTAL}},
        {A::CONDITION_BINGOSTHUNDER, {A::BINGOS_THUNDER}},
        {A::CONDITION_WINXBINGOSWEEKEND, {A::BINGOS_SATURDAYS, A::BINGOS_SUNDAYS}},
        {A::CONDITION_WINXBINGOSLAST5DAYSM, {A::BINGOS_LAST5_DAYS_M}},
        {A::CONDITION_WINXBINGOSFIRST3DAYSW, {A::BINGOS_FIRST3_DAYS_W}},
        {A::CONDITION_WINXBINGOSMONDAYS, {A::BINGOS_MONDAYS}},
        {A::CONDITION_USEXPOWERUPSWEEKEND, {A::POWERUPS_SATURDAYS, A::POWERUPS_SUNDAYS}},
        {A::CONDITION_USEXPOWERUPSLAST5DAYSM, {A::POWERUPS_LAST5_DAYS_M}},
        {A::CONDITION_USEXPOWERUPSFIRST3DAYSW, {A::POWERUPS_FIRST3_DAYS_W}},
        {A::CONDITION_USEXPOWERUPSMONDAY, {A::POWERUPS_MONDAYS}},
        {A::CONDITION_BINGOWITHOUTPOWERUP, {A::BINGOS_WITHOUT_POWERUP}},
        {A::CONDITION_WINXBINGOSSINGLEDAUB, {A::BINGOS_SINGLE_DAUB}},
        {A::CONDITION_WINXBINGOSDOUBLEDAUB, {A::BINGOS_DOUBLE_DAUB}},
        {A::CONDITION_WINXBINGOSLOTTERY, {A::BINGOS_LOTTERY}},
        {A::CONDITION_PLAYXGAMESNOBINGO, {A::GAMES_WITHOUT_BINGO}},
        {A::CONDITION_PLAYXCONSECUTIVE4CARDS, {A::CONSECUTIVE_GAMES_4_CARDS}},
        {A::CONDITION_GATHERCOINS, {A::COINS_GAINED}},
        {A::CONDITION_GATHEREXPERIENCE, {A::EXPERIENCE_GAINED}},
    };
    return kinds;
}
} // namespace

CheckCollections::CheckCollections(CheckServices services) : m_s(std::move(services)) {
    if (!m_s.collections || !m_s.achievements)
        throw std::logic_error("CheckCollections needs the collections and the achievements");
}

std::int32_t CheckCollections::room() const { return m_s.playedRoom ? m_s.playedRoom().roomId : 0; }

bool CheckCollections::plainHolds(const ConditionPart& part, const RoundFacts& round) {
    const std::int64_t x = part.value;
    const std::string& kind = part.kind;
    auto counter = counterKinds().find(kind);
    if (counter != counterKinds().end()) {
        std::int64_t sum = 0;
        for (const char* prefix : counter->second) sum += m_s.achievements->get(prefix, room());
        return sum >= x;
    }
    if (kind == A::CONDITION_BINGOBEFOREBALL) return round.ballsBeforeBingo > 0 && round.ballsBeforeBingo <= x;
    if (kind == A::CONDITION_EARNXP) return std::max<std::int64_t>(round.xp, 0) >= x;
    if (kind == A::CONDITION_EARNCOINS) return std::max<std::int64_t>(round.coins, 0) >= x;
    if (kind == A::CONDITION_USEAMOUNTPOWERUPS) return std::max<std::int64_t>(round.usedPowerUps, 0) >= x;
    if (kind == A::CONDITION_OPENGIFTBOXES) return std::max<std::int64_t>(round.gifts, 0) >= x;
    if (kind == A::CONDITION_LEVELUP) return std::max(round.level, 0) >= x;
    if (kind == A::CONDITION_BINGOSINONEROUND) return static_cast<std::int64_t>(round.myPos.size()) >= x;
    if (kind == A::CONDITION_USEXDIFFERENTPOWERUPS) return std::max(round.differentPowerUpsUsed, 0) >= x;
    if (kind == A::CONFITION_BINGOINLASTPLACE)
        return !round.myPos.empty() && round.myPos.back() == round.totalWinners && !round.wasLastBingoWithExtraBall;
    return false;
}

bool CheckCollections::joinedHolds(const ConditionPart& first, const ConditionPart& second, const RoundFacts& round) {
    Achievements& a = *m_s.achievements;
    const std::int32_t r = room();
    const std::int64_t x = first.value, y = second.value;
    if (first.kind == A::CONDITION_JOINEDCUSEXPOWERUPS) {
        if (a.get(A::LAST_GAME_POWERUPS_AMOUNT, r) >= x)
            a.saveConsecutiveGamesWithPowerups(r);
        else
            a.saveConsecutiveGamesWithPowerups(r, true);
        return a.get(A::CONSECUTIVE_GAMES_WITH_POWERUPS, r) == y;
    }
    const bool coins = first.kind == A::CONDITION_JOINEDCGATHERXCOINS;
    if (coins || first.kind == A::CONDITION_JOINEDCGATHERXEXPERIENCE) {
        const char* rounds = coins ? A::CONSECUTIVE_GAMES_COINS_GAINED : A::CONSECUTIVE_GAMES_EXPERIENCE_GAINED;
        const char* gathered = coins ? A::CONSECUTIVE_COINS_GAINED : A::CONSECUTIVE_EXPERIENCE_GAINED;
        const std::int64_t thisRound = coins ? round.coins : round.xp;
        auto restart = [&] {
            a.set(gathered, r, thisRound);
            a.set(rounds, r, 1);
        };
        const std::int64_t streak = a.get(rounds, r);
        if (streak > y) {
            restart();
            return false;
        }
        if (a.get(gathered, r) >= x) return true;
        if (streak == y) restart();
        return false;
    }
    if (first.kind == A::CONDITION_JOINEDCEARNBINGOINBETWEENXPLACE)
        return std::any_of(round.myPos.begin(), round.myPos.end(), [&](int p) { return p >= x && p <= y; });
    return false;
}

bool CheckCollections::itemHolds(const WrpCollectionItem& item, const RoundFacts& round) {
    if (!item.isShowToday || !item.rarity.empty() || item.conditionArray.empty()) return false;
    const ConditionPart first = WrpCollectionItem::conditionPart(item.conditionArray.front());
    if (WrpCollectionItem::isJoinedKind(first.kind)) {
        const ConditionPart second =
            item.conditionArray.size() > 1 ? WrpCollectionItem::conditionPart(item.conditionArray[1]) : ConditionPart{};
        return joinedHolds(first, second, round);
    }
    for (const std::string& text : item.conditionArray)
        if (!plainHolds(WrpCollectionItem::conditionPart(text), round)) return false;
    return true;
}

bool CheckCollections::holdsThisRound(const WrpCollectionItem& item, const RoundFacts& round) {
    if (round.told) {
        const auto has = [&item](const std::vector<std::string>& keys) {
            return std::find(keys.begin(), keys.end(), item.key) != keys.end();
        };
        if (has(round.told->judged)) return has(round.told->given);
    }
    return itemHolds(item, round);
}

std::vector<CollectionItemPtr> CheckCollections::awardedItems(const RoundFacts& round) {
    std::vector<CollectionItemPtr> out;
    const PlayedRoom played = m_s.playedRoom ? m_s.playedRoom() : PlayedRoom{};
    for (const auto& item : m_s.collections->getItemsByRoom(played.roomId)) {
        if (m_s.collections->count(item->key) > 0) continue;
        if (!holdsThisRound(*item, round)) continue;
        item->verifyPath(played.collectionsId > 0 ? played.collectionsId : played.roomId);
        out.push_back(item);
    }
    return out;
}

void CheckCollections::doCheck(const RoundFacts& round, std::vector<CollectionItemPtr>& won) {
    if (!won.empty()) return;
    const PlayedRoom played = m_s.playedRoom ? m_s.playedRoom() : PlayedRoom{};
    if (!round.myPos.empty() && round.myPos.front() == 1) {
        m_s.achievements->save1stPlaceBingo(played.roomId);
        if (played.roomId == m_s.surpriseRoomId && m_s.quests) m_s.quests->save1stPlaceBingo(A::CONDITION_1PLACE);
    }
    if (played.type == "pandaJam") {
        if (m_s.panda && m_s.panda->won() && m_s.panda->specialPanda()) {
            won.push_back(m_s.panda->specialPanda());
            m_s.panda->pandaCollectionAdded();
        }
        for (const auto& item : won) m_s.collections->add(item->key);
        return;
    }
    if (played.type == "tutorial") return;
    won = awardedItems(round);
    if (played.type == "pattern") return;
    for (auto it = won.rbegin(); it != won.rend(); ++it) {
        if (m_s.track)
            m_s.track("GAME_ACHIEVEMENT", nlohmann::json{{"level_cd", round.level},
                                                         {"room_id", played.roomIdTrack},
                                                         {"achievement_id", (*it)->key},
                                                         {"achievment_type", "INGAME"}});
        m_s.collections->add((*it)->key);
    }
}

} // namespace eco
