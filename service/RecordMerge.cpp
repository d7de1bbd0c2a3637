/*
 * Folds a guest's stored record into the player's attributes: mergeRecord() walks the record's
 * keys and hands each name it knows to that attribute's own rule, passing over the rest. Several
 * stored counters carry an offset, player.counterBias(), which is taken off before a value is
 * tested against zero or against the player's figure, while values copied from attribute to
 * attribute keep it. The rules edit the player's attributes in place. The bonus dates and sound
 * settings have separate entry points, and the callbacks in MergeRules are optional.
 */
#include "service/RecordMerge.h"

#include <charconv>
#include <string_view>

#include "framework/util/NumberUtil.h"

namespace svc {

namespace {

// A stored value read as an integer: numbers, numeric texts and flags; 0 otherwise.
std::int64_t intOf(const nlohmann::json& v) {
    // Unsigned values are tested first because is_number_integer() is also true for them, and
    // reading a very large one as signed would turn it negative.
    if (v.is_number_unsigned()) return fw::NumberUtil::toWholeCount(static_cast<double>(v.get<std::uint64_t>()));
    if (v.is_number_integer()) return fw::NumberUtil::toWholeCount(v.get<std::int64_t>());
    if (v.is_number_float()) return fw::NumberUtil::toWholeCount(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // Only the leading digits have to parse: "12abc" is taken as 12, while "abc", "+5" and a
        // number beyond 64 bits give 0.
        return ec == std::errc() ? fw::NumberUtil::toWholeCount(out) : 0;
    }
    return 0;
}

bool truthy(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    // A text is true unless it is empty or "false", so "0" counts as true here although intOf()
    // reads it as 0.
    if (v.is_string()) return !v.get_ref<const std::string&>().empty() && v != "false";
    return false;
}

// A null value is reported like a missing one, so callers need a single test. The pointer leads
// into the object itself and holds only while that entry stays in place.
const nlohmann::json* field(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The round of a day's "round_<n>" key written as the game writes it (no
// sign, no leading zero); 0 for any other key.
std::int64_t roundOfKey(const std::string& key) {
    constexpr std::string_view prefix = "round_";
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    if (*first == '0') return 0;
    std::int64_t n = 0;
    auto [p, ec] = std::from_chars(first, last, n);
    // The whole rest of the key must be digits: "round_12" gives 12, "round_3x" stops before the
    // end and gives 0, and "round_-3" parses but fails the sign test.
    return ec == std::errc() && p == last && n > 0 ? n : 0;
}

// The player's attribute as an object, made one when absent.
nlohmann::json& objectAttribute(MergeTarget& player, const std::string& name) {
    auto& a = player.attribute(name);
    // A value of another type is dropped here, so the rules can index the result without checking
    // it.
    if (!a.is_object()) a = nlohmann::json::object();
    return a;
}

void mergeTutorial(const nlohmann::json& rec, MergeTarget& player, const MergeRules& rules, MergeKind kind) {
    auto& mine = objectAttribute(player, "tutorial");
    for (const char* f : {"basic", "megacard", "skip", "tournament", "profileskip"}) {
        const auto* theirs = field(rec, f);
        if (!theirs) continue;
        bool done = field(mine, f) && truthy(mine[f]);
        if (std::string(f) == "basic" && kind == MergeKind::Web && rules.basicTutorialDone)
            done = done || rules.basicTutorialDone();
        // A flag that is already done is never taken back; one that is not done takes the guest's
        // value, which may also be false.
        if (!done) mine[f] = truthy(*theirs);
    }
    // The guest's number of plays counts only while the player's own is absent or 0; the two are
    // not added.
    if (const auto* plays = field(rec, "plays"); plays && intOf(mine.value("plays", nlohmann::json(0))) == 0)
        mine["plays"] = intOf(*plays);
    // The same test of "done" as above: on the web the local flag counts too.
    bool basic = field(mine, "basic") && truthy(mine["basic"]);
    if (kind == MergeKind::Web && rules.basicTutorialDone) basic = basic || rules.basicTutorialDone();
    // Decided after the merge, so a guest who finished the basic tutorial spares the player the
    // welcome.
    if (!basic && rules.welcome) rules.welcome();
}

void mergePowerUps(const nlohmann::json& rec, MergeTarget& player, const MergeRules& rules) {
    auto& mine = objectAttribute(player, "powerUps");
    for (const auto& id : rules.powerUpIds) {
        const auto* theirs = field(rec, id);
        if (!theirs) continue;
        const std::int64_t held = field(mine, id) ? intOf(mine[id]) : 0;
        const std::int64_t count = intOf(*theirs);
        // The stocks are added only when the guest's is the larger: 3 held and 5 from the guest
        // make 8, while 5 held and 3 from the guest stay 5.
        if (count > held) mine[id] = held + count;
    }
}

void mergeTournament(const nlohmann::json& rec, MergeTarget& player) {
    auto& mine = objectAttribute(player, "tournament");
    const std::int64_t bias = player.counterBias();
    const auto stored = field(mine, "currentRound");
    // A player who has already begun a round keeps the whole tournament as it is. With a bias of
    // 10, a stored 10 means round 0 and lets the merge go on.
    if (stored && intOf(*stored) - bias != 0) return;
    if (const auto* v = field(rec, "showYesterday")) mine["showYesterday"] = *v;
    std::int64_t round = 0;
    if (const auto* v = field(rec, "extraRound")) mine["extraRound"] = intOf(*v);
    if (const auto* v = field(rec, "currentRound")) {
        mine["currentRound"] = intOf(*v);
        // The attribute keeps the bias but this local limit does not, as the round keys below are
        // numbered without it. Without a guest round it stays 0 and no score is copied.
        round = intOf(*v) - bias;
    }
    // The guest's scores of today, under the player's own day.
    const std::string day = "r_" + std::to_string(intOf(mine.value("todayTime", nlohmann::json(0))));
    // The key is built from the player's todayTime, so a guest's scores under another day are not
    // found and stay behind.
    const auto* theirs = field(rec, day);
    if (!theirs) return;
    auto& today = mine[day];
    if (!today.is_object()) today = nlohmann::json::object();
    // Walks the rounds the guest's day holds, not every number up to the
    // round it claims (a forged record claims more than a loop can count).
    if (!theirs->is_object()) return;
    for (auto it = theirs->begin(); it != theirs->end(); ++it) {
        const std::int64_t r = roundOfKey(it.key());
        // With a limit of 3, "round_3" is taken and "round_4" is skipped; keys that are not rounds
        // come back as 0 and fall out here too.
        if (r < 1 || r > round || it->is_null()) continue;
        // A score equal to the bias is really 0 and is not copied; others are stored with the bias
        // still in them.
        if (intOf(*it) - bias != 0) today[it.key()] = intOf(*it);
    }
}

void mergeMegaCard(const nlohmann::json& rec, MergeTarget& player) {
    auto& mine = objectAttribute(player, "megaCardNew");
    const std::int64_t bias = player.counterBias();
    // A mega card of the player's own blocks the whole merge, so the parts and items of two cards
    // are never mixed.
    if (const auto* last = field(mine, "lastMegaCard"); last && intOf(*last) - bias != 0) return;
    if (const auto* v = field(rec, "itemReward")) mine["itemReward"] = *v;
    if (const auto* v = field(rec, "lastMegaCard")) mine["lastMegaCard"] = intOf(*v);
    for (const char* part : {"part1", "part2", "part3"})
        if (const auto* v = field(rec, part)) mine[part] = *v;
    if (const auto* items = field(rec, "items"); items && items->is_array()) {
        auto& list = mine["items"];
        if (!list.is_array()) list = nlohmann::json::array();
        // The guest's items are appended to the player's list without a check for duplicates;
        // empty and non-text entries are left out.
        for (const auto& key : *items)
            if (key.is_string() && !key.get_ref<const std::string&>().empty()) list.push_back(key);
    }
}

void mergeCollections(const nlohmann::json& rec, MergeTarget& player, const MergeRules& rules) {
    auto& mine = objectAttribute(player, "collections");
    // The last completion is taken over without a comparison; only the item counts below keep the
    // larger of the two values.
    if (const auto* v = field(rec, "lastCompleted")) mine["lastCompleted"] = intOf(*v);
    if (const auto* v = field(rec, "lastRoomCompleted"); v && v->is_string()) mine["lastRoomCompleted"] = *v;
    for (const auto& key : rules.collectionItemKeys) {
        const auto* theirs = field(rec, key);
        if (theirs && intOf(*theirs) > (field(mine, key) ? intOf(mine[key]) : 0)) mine[key] = intOf(*theirs);
    }
}

void mergeAchievements(const nlohmann::json& rec, MergeTarget& player) {
    if (!rec.is_object()) return;
    auto& mine = objectAttribute(player, "achievements");
    // No list of known achievements is consulted: each key in the guest's record is considered,
    // and the higher value wins.
    for (auto it = rec.begin(); it != rec.end(); ++it) {
        if (it->is_null()) continue;
        const std::int64_t held = field(mine, it.key()) ? intOf(mine[it.key()]) : 0;
        if (intOf(*it) > held) mine[it.key()] = intOf(*it);
    }
}

void mergeDeviceTickets(const nlohmann::json& rec, MergeTarget& player, const MergeRules& rules) {
    const auto* stored = field(rec, "tickets");
    if (!stored) return;
    const std::int64_t guest = intOf(*stored) - player.counterBias();
    if (guest <= 0 || guest == player.tickets()) return;
    // With firstTimeTickets at 20, a guest's 50 tickets add 50 for a first-time player and 30 for
    // another; a guest with 20 or fewer then adds nothing.
    const std::int64_t grant = guest - (player.isFirstTime() ? 0 : rules.firstTimeTickets);
    if (grant > 0) {
        player.addTickets(grant, "UpSell guest");
        if (rules.redrawTickets) rules.redrawTickets();
    }
}

void mergeDeviceXp(const nlohmann::json& rec, MergeTarget& player, const MergeRules& rules) {
    // xp() and setXp() work without the bias, so it comes off the guest's value first. The higher
    // XP replaces the player's rather than being added.
    const std::int64_t guest = intOf(rec) - player.counterBias();
    if (guest > player.xp()) {
        player.setXp(guest);
        if (rules.redrawXp) rules.redrawXp();
    }
}

} // namespace

void mergeRecord(const nlohmann::json& record, MergeTarget& player, const MergeRules& rules, MergeKind kind) {
    if (!record.is_object()) return;
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string& name = it.key();
        const auto& value = *it;
        if (name == "tutorial") mergeTutorial(value, player, rules, kind);
        else if (name == "powerUps") mergePowerUps(value, player, rules);
        else if (name == "tournament") mergeTournament(value, player);
        else if (name == "megaCardNew") mergeMegaCard(value, player);
        else if (name == "bingos") {
            const std::int64_t theirs = intOf(value) - player.counterBias();
            const auto& mine = player.attribute("bingos");
            // An absent attribute counts as 0, not as 0 minus the bias. With a bias of 100, a
            // guest's 107 against the player's 103 compares 7 with 3 and stores 107.
            const std::int64_t held = mine.is_null() ? 0 : intOf(mine) - player.counterBias();
            if (theirs > held) player.attribute("bingos") = theirs + player.counterBias();
        } else if (name == "collections") mergeCollections(value, player, rules);
        else if (name == "achievements") mergeAchievements(value, player);
        else if (kind == MergeKind::Device && name == "tickets") mergeDeviceTickets(value, player, rules);
        else if (kind == MergeKind::Device && name == "xp") mergeDeviceXp(value, player, rules);
    }
}

void copyBonusDates(const nlohmann::json& record, MergeTarget& player, const MergeRules& rules) {
    const auto* bonus = field(record, "bonus");
    if (!bonus || !bonus->is_object()) return;
    auto& mine = objectAttribute(player, "bonus");
    // The daily dates move as a group, and only while today's bonus is unclaimed, so a claim by
    // the player is not overwritten by the guest's date. A missing callback counts as unclaimed.
    if (!(rules.hasReceivedTodayBonus && rules.hasReceivedTodayBonus()))
        for (const char* f : {"lastReceivedSpin", "lastReceivedDailyBonus", "extraSpinMb", "todayTime"})
            if (const auto* v = field(*bonus, f)) mine[f] = intOf(*v);
    const std::pair<const char*, const char*> weekly[] = {{"lastReceivedPowerUps", "PowerUps"},
                                                           {"lastReceivedTickets", "Tickets"},
                                                           {"lastReceivedCoins", "Coins"},
                                                           {"lastReceivedCollections", "Collections"}};
    // Each weekly bonus is judged by its own kind: having claimed the tickets does not stop the
    // coins' date from being copied.
    for (const auto& [f, kind] : weekly)
        if (const auto* v = field(*bonus, f); v && !(rules.hasReceivedWeekly && rules.hasReceivedWeekly(kind)))
            mine[f] = intOf(*v);
}

void copySound(const nlohmann::json& record, MergeTarget& player, const MergeRules& rules) {
    const auto* sound = field(record, "sound");
    if (!sound || !sound->is_object()) return;
    auto& mine = objectAttribute(player, "sound");
    // A setting the guest's record lacks counts as on, and both flags then overwrite the player's
    // own.
    const bool music = field(*sound, "musicEnabled") ? truthy((*sound)["musicEnabled"]) : true;
    const bool fx = field(*sound, "soundEnabled") ? truthy((*sound)["soundEnabled"]) : true;
    mine["musicEnabled"] = music;
    mine["soundEnabled"] = fx;
    // The callback takes the effects flag first and the music flag second.
    if (rules.applySound) rules.applySound(fx, music);
}

} // namespace svc
