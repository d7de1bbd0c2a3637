/*
 * Reads the lobby's balances out of the player save and reports which openers and hooks are still
 * unset. Nothing is cached: each getter goes back to the save, so a change there shows at the next
 * call. Attributes are fetched with null as the default and their JSON type is checked before use,
 * so an absent record counts as 0. The level is not read from the save but worked out from the XP
 * and the level starts.
 */
#include "lobby/LobbyServices.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"

#include "lobby/LobbyNeighbours.h"
#include "service/Save.h"
#include "service/StoredCounter.h"

namespace lobby {

namespace {

// Goes through double, so a fraction is cut toward zero (2.9 gives 2) and whole numbers above 2^53
// can lose their last digits.
std::int64_t number(const nlohmann::json& value) {
    return value.is_number() ? static_cast<std::int64_t>(value.get<double>()) : 0;
}

} // namespace

std::int64_t SaveCounters::coins() const { return m_save.money(); }

std::int64_t SaveCounters::tickets() const {
    const nlohmann::json record = m_save.getAttribute("tickets", nullptr);
    // The count sits one level down, in a record of the same name. The key must be tested first:
    // record is const, and nlohmann's const operator[] does not allow a missing key.
    if (!record.is_object() || !record.contains("tickets")) return 0;
    return svc::counterValue(record["tickets"]);
}

std::int64_t SaveCounters::xp() const {
    const nlohmann::json stored = m_save.getAttribute("xp", nullptr);
    return stored.is_number() ? svc::counterValue(stored) : 0;
}

std::int32_t SaveCounters::level() const {
    std::int32_t level = 1;
    const std::int64_t have = xp();
    // Starts at 1 because level 1 needs no XP, so the first entry is never read. There is no
    // break, so the last start reached wins and the list must ascend: with starts 0, 100, 250 and
    // 120 XP the result is 2.
    for (std::size_t i = 1; i < m_levelStarts.size(); ++i)
        if (have >= m_levelStarts[i]) level = static_cast<std::int32_t>(i + 1);
    return level;
}

std::int64_t SaveCounters::powerUps() const {
    const nlohmann::json record = m_save.getAttribute("powerUps", nullptr);
    // Entries are floored at 0 one by one, so a negative count cannot eat into another: 3 and -2
    // total 3.
    std::int64_t total = 0;
    if (record.is_object())
        for (const auto& [key, value] : record.items()) total += std::max<std::int64_t>(0, number(value));
    return total;
}

std::int64_t SaveCounters::spins() const {
    const nlohmann::json record = m_save.getAttribute("spins", nullptr);
    // Unlike the power-ups, a negative number is passed on as it is.
    return record.is_object() && record.contains("spins") ? number(record["spins"]) : 0;
}

std::int64_t SaveCounters::bingoMedals() const { return number(m_save.getAttribute("bingoMedals", nullptr)); }

std::vector<std::string> LobbyOpeners::missingSlots(const std::string& holder) const {
    return rt::unsetSlots(holder, {RT_SLOT(*this, megaCardRoom), RT_SLOT(*this, slotMachine),
                                   RT_SLOT(*this, tournamentMenu), RT_SLOT(*this, questAlreadyCompleted),
                                   RT_SLOT(*this, store), RT_SLOT(*this, ticketStore),
                                   RT_SLOT(*this, getSpins), RT_SLOT(*this, powerUpStore), RT_SLOT(*this, profile), RT_SLOT(*this, profileAt),
                                   RT_SLOT(*this, dailyBonus), RT_SLOT(*this, dailySpinner), RT_SLOT(*this, inbox), RT_SLOT(*this, prizeWheel),
                                   RT_SLOT(*this, help), RT_SLOT(*this, fullStore), RT_SLOT(*this, subscription),
                                   RT_SLOT(*this, rescueStory)});
}

void LobbyOpeners::open(const std::function<void()>& opener, const std::string& what) {
    if (opener) {
        opener();
        return;
    }
    rt::emptyHook(what);
}

std::vector<std::string> LobbyNeighbours::missingSlots() const {
    // A hook that has a fallback is listed too when unset, so an entry here does not by itself
    // mean the lobby lacks that function.
    return rt::unsetSlots("lobby", {RT_SLOT(*this, queue),
                            RT_SLOT(*this, teamBoardDataReady),
                            RT_SLOT(*this, makeTeamBoard),
                            RT_SLOT(*this, serverTime),
                            RT_SLOT(*this, gameDataTime),
                            RT_SLOT(*this, showDailyEvent),
                            RT_SLOT(*this, showCometCrossPromo),
                            RT_SLOT(*this, doAnimations),
                            RT_SLOT(*this, popupsShowed),
                            RT_SLOT(*this, entryListEnded),
                            RT_SLOT(*this, localFriends),
                            RT_SLOT(*this, adContentSupported),
                            RT_SLOT(*this, requestAdContent),
                            RT_SLOT(*this, listenAdContent),
                            RT_SLOT(*this, isExpenderCheck),
                            RT_SLOT(*this, loadSaveGameCompleted),
                            RT_SLOT(*this, firstTimeSpin),
                            RT_SLOT(*this, basicTutorialDone),
                            RT_SLOT(*this, tutorialShowing),
                            RT_SLOT(*this, openDailySpinner),
                            RT_SLOT(*this, registerNotifications)});
}

} // namespace lobby
