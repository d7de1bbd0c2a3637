/*
 * Brings a player's stored counters and groups back into their valid ranges, once per save.
 * runOnce() checks a stored flag and calls testBigDB(), which runs one guarded step per group, so
 * that an exception in one leaves the others to run. Steps edit the attributes in place through
 * the MergeTarget and request saves as they go; room data comes through the optional hooks of
 * RepairCollections.
 */
#include "service/SaveRepair.h"

#include <exception>

#include "framework/util/NumberUtil.h"
#include "runtime/data/TextSplit.h"

namespace svc {

namespace {

std::int64_t number(const nlohmann::json& v) {
    // Tested first because the library also reports unsigned values as integers, and one above the
    // signed range would turn negative if read as int64. Anything that isn't a number counts as 0.
    if (v.is_number_unsigned()) return fw::NumberUtil::toWholeCount(static_cast<double>(v.get<std::uint64_t>()));
    if (v.is_number_integer()) return fw::NumberUtil::toWholeCount(v.get<std::int64_t>());
    if (v.is_number_float()) return fw::NumberUtil::toWholeCount(v.get<double>());
    return 0;
}

nlohmann::json& object(MergeTarget& save, const std::string& name) {
    auto& a = save.attribute(name);
    if (!a.is_object()) a = nlohmann::json::object();
    return a;
}

// Reads a field with its default, storing the default when absent.
std::int64_t field(nlohmann::json& obj, const std::string& key) {
    // Null is treated like an absent field, and the 0 is written into the save, not just returned.
    if (!obj.contains(key) || obj[key].is_null()) obj[key] = 0;
    return number(obj[key]);
}

// Limits a std::exception to its group: the rest of that step is skipped, changes already made
// stay, and the log hook, if given, gets the group's name.
void guarded(const char* group, const std::function<void(const std::string&)>& errorLog,
             const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        if (errorLog) errorLog(std::string("save repair ") + group + ": " + e.what());
    }
}

} // namespace

bool SaveRepair::runOnce(MergeTarget& save, const RepairCollections& collections,
                         const std::function<void(const std::string&)>& errorLog) {
    auto& flag = save.attribute("versionCheck");
    if (number(flag) >= 1) return false;
    testBigDB(save, collections, errorLog);
    // Set even when a group threw, so a failed step isn't tried again on the next start. The
    // attribute is looked up anew, as the steps in between add and remove attributes.
    save.attribute("versionCheck") = 1;
    return true;
}

bool SaveRepair::testBigDB(MergeTarget& save, const RepairCollections& collections,
                           const std::function<void(const std::string&)>& errorLog) {
    // The stored form of a count of zero, and so the lowest valid value of the biased counters
    // below.
    const std::int64_t B = save.counterBias();
    guarded("xp", errorLog, [&] {
        auto& xp = save.attribute("xp");
        if (number(xp) < B) {
            xp = B;
            save.save();
        }
    });
    guarded("tickets", errorLog, [&] {
        auto& t = object(save, "tickets");
        if (field(t, "tickets") < B) {
            t["tickets"] = B;
            save.save();
        }
    });
    guarded("powerUps", errorLog, [&] {
        auto& p = object(save, "powerUps");
        for (const char* id : {"double_payout", "randomizer", "coins_reward", "single_cover", "double_cover",
                               "double_xp", "extra_color", "instant_win", "gift_box"})
            if (field(p, id) < 0) {
                p[id] = 0;
                save.save();
            }
    });
    guarded("bonus", errorLog, [&] {
        auto& b = object(save, "bonus");
        for (const char* f : {"weeklyTime", "lastReceivedCollections", "lastReceivedPowerUps", "lastReceivedTickets",
                              "lastReceivedDailyBonus", "lastReceivedSpin", "lastReceivedCoins", "activeTeamMates"})
            if (field(b, f) < 0) {
                b[f] = 0;
                save.save();
            }
    });
    guarded("tournament", errorLog, [&] {
        auto& t = object(save, "tournament");
        bool changed = false;
        if (field(t, "totalRounds") < B) t["totalRounds"] = B, changed = true;
        if (field(t, "currentRound") < B) t["currentRound"] = B, changed = true;
        // Runs after both values have been raised to the floor. With a total of B+3 and a current
        // round of B+5, the current round becomes B+3. One save request covers all corrections of
        // the group.
        if (number(t["currentRound"]) > number(t["totalRounds"])) t["currentRound"] = t["totalRounds"], changed = true;
        for (const char* f : {"todayTime", "tomorrowTime"})
            if (field(t, f) < 0) t[f] = 0, changed = true;
        if (changed) save.save();
    });
    guarded("megaCard", errorLog, [&] {
        save.removeAttribute("megacard");
        save.save();
        auto& m = object(save, "megaCard");
        if (field(m, "lastMegaCard") < B) {
            m["lastMegaCard"] = B;
            save.save();
        }
        // The reward's name carries the plain number, so the bias is taken off first.
        const std::int64_t n = number(m["lastMegaCard"]) - B;
        if (!m.contains("itemReward") || !m["itemReward"].is_string()) m["itemReward"] = "";
        std::string rest = m["itemReward"].get<std::string>();
        if (auto at = rest.find("megacard_"); at != std::string::npos) rest.erase(at, 9);
        // Reads the leading digits after the prefix, at most 18 so that stoll can't overflow. With
        // n = 4, "megacard_4" stays, while "megacard_3" and an empty reward become "megacard_4".
        std::size_t digits = 0;
        while (digits < rest.size() && digits < 18 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 0 || std::stoll(rest.substr(0, digits)) != n) m["itemReward"] = "megacard_" + std::to_string(n);
    });
    guarded("collections", errorLog, [&] {
        if (!collections.lastRoomCompleted) return;
        const std::string stored = collections.lastRoomCompleted();
        auto rooms = stored.empty() ? std::vector<std::string>{} : rt::splitText(stored, "_");
        // Walks backwards so that erasing a room doesn't shift those still to be visited. With
        // "1_2_3" and only 4 of the 5 items of room 2 owned, "1_3" remains. A room whose item
        // count is unknown or 0 is kept.
        for (std::size_t i = rooms.size(); i-- > 0;) {
            const int items = collections.itemsOfRoom ? collections.itemsOfRoom(rooms[i]) : 0;
            if (items > 0 && collections.ownedOfRoom && collections.ownedOfRoom(rooms[i]) < items)
                rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(i));
        }
        std::string joined;
        for (const auto& r : rooms) joined += (joined.empty() ? "" : "_") + r;
        // Written back only when a room was dropped or the text changed in rejoining, so an intact
        // list causes no store.
        if (joined != stored && collections.saveLastRoomCompleted) collections.saveLastRoomCompleted(joined);
        auto& c = object(save, "collections");
        if (collections.completedCollections) {
            const auto done = collections.completedCollections();
            if (done != field(c, "lastCompleted")) c["lastCompleted"] = done;
        }
    });
    return true;
}

} // namespace svc
