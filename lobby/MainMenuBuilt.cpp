// What the lobby does once it stands: its team board, the daily event and
// cross-promotion popups, the entry chain's friends wait and the first-time
// daily spinner.
#include <algorithm>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "framework/dev/SaveAccess.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "service/FBManager.h"
#include "service/Save.h"

namespace lobby {

namespace {

rt::Tweener& tweener() { return fw::AppContext::current("the lobby").tweener(); }

LobbyNeighbours& neighbours() { return MainMenu::setup().neighbours; }

bool teamBoardDataReady() {
    // A hook in the setup decides alone. Otherwise the save must be loaded and the friend lists
    // must have raised their flag.
    if (neighbours().teamBoardDataReady) return neighbours().teamBoardDataReady();
    const svc::Save* save = svc::Save::i();
    return save && save->loadedData() && svc::FBManager::exists() &&
           svc::FBManager::instance().friendLists().m_canInitTeamBoard;
}

double serverTime() { return neighbours().serverTime ? neighbours().serverTime() : fw::TimeStamp::utcTime(); }

// Whether the server clock lies in the game data's window, both ends
// included; a window the game data does not give is closed.
bool inWindow(const char* startElement, const char* endElement) {
    if (!neighbours().gameDataTime) return false;
    const auto start = neighbours().gameDataTime(startElement);
    const auto end = neighbours().gameDataTime(endElement);
    if (!start || !end) return false;
    const double now = serverTime();
    return *start <= now && now <= *end;
}

void open(const std::function<void()>& opener, const char* what) {
    rt::callHook(opener, std::string("lobby: ") + what);
}

// Without a queue the action runs at once, inside this call.
void queue(std::function<void()> action, const std::string& id) {
    if (neighbours().queue)
        neighbours().queue(std::move(action), id);
    else
        action();
}

// otherwise is the answer when the query is not set, so each caller states its own default.
bool ask(const std::function<bool()>& query, bool otherwise) { return query ? query() : otherwise; }

} // namespace

bool MainMenu::isCurrentScreen() const {
    auto* manager = fw::UIManager::i();
    return manager && manager->screen().get() == this;
}

void MainMenu::createTeamBoard() {
    ++m_teamBoardTries;
    // The count goes up before the test, so the 50th call goes on without the data, after 49 waits
    // of 0.1 s, about 4.9 s. It is not set back, so calls after that no longer wait.
    if (!teamBoardDataReady() && m_teamBoardTries < TEAM_BOARD_MAX_TRIES) {
        tweener().delayedCall(TEAM_BOARD_RETRY, [this] { createTeamBoard(); }, rt::TweenTarget(lifetime()));
        return;
    }
    // A lobby that is no longer on screen gets no board on the web, but the event and promotion
    // checks below still run.
    if (isCurrentScreen() || setup().device) {
        if (!m_teamBoard) {
            auto* manager = fw::UIManager::i();
            if (neighbours().makeTeamBoard && manager && manager->middleContainer)
                m_teamBoard = neighbours().makeTeamBoard(*manager->middleContainer);
            // No board yet (its maker or its layer is missing): the next
            // call, from the top bar or the store, tries again.
            if (!m_teamBoard) fw::Dev::log("lobby: the team board could not be made yet");
        }
        if (auto placeholder = child("leaderboardLoading"); placeholder && placeholder->parent())
            placeholder->parent()->removeChild(*placeholder);
    }
    if (!s_wasDailyEventShown && inWindow("DailyEventStartDate", "DailyEventEndDate")) {
        // Set before the popup opens and kept for the whole run, so later lobbies do not show it
        // again.
        s_wasDailyEventShown = true;
        open(neighbours().showDailyEvent, "daily event popup");
    }
    // One pending check at a time: a later call starts the wait afresh.
    if (m_cometPromoDelay) tweener().kill(m_cometPromoDelay);
    m_cometPromoDelay = tweener().delayedCall(
        COMET_PROMO_DELAY,
        [this] {
            // The call has fired, so its id is forgotten and neither destroy() nor a later
            // createTeamBoard tries to kill it.
            m_cometPromoDelay = 0;
            cometCrossPromoPopup();
        },
        rt::TweenTarget(lifetime()));
}

void MainMenu::cometCrossPromoPopup() {
    const fw::SaveAccess* save = fw::SaveAccess::current();
    const nlohmann::json viewed = save ? save->attribute("cometPromoViewed") : nlohmann::json();
    // Any number other than 0 means viewed; a missing save, a missing value or one that is not a
    // number counts as not viewed.
    if (viewed.is_number() && viewed.get<double>() != 0) return;
    if (s_wasCrossPromoShown || !inWindow("crossPromoStartDate", "crossPromoEndDate")) return;
    // Marked only once the window is open, so a check made too early leaves the popup for a later
    // lobby.
    s_wasCrossPromoShown = true;
    open(neighbours().showCometCrossPromo, "cross-promotion popup");
}

void MainMenu::startEntryChain() {
    // An unset query counts as no popup shown, so the chain starts. Stage 5 and the friends
    // announcement both come through here, and this test keeps the second pass from following a
    // popup.
    if (ask(neighbours().popupsShowed, false)) return;
    open(neighbours().doAnimations, "lobby entry chain");
}

// The first announcement of the cached friends starts a pass, unless one
// has already shown a popup; later ones are not heard.
void MainMenu::localFillFriends() {
    // Releasing the lifetime ends the listening, so the chain is started from here once at most.
    m_friendsListening.reset();
    startEntryChain();
}

void MainMenu::requestPreGameContent() {
    if (!ask(neighbours().adContentSupported, false)) return;
    // The setup's own check comes before the switches in FBManager; with neither, the player
    // counts as no spender and the request goes out.
    bool spender = false;
    if (neighbours().isExpenderCheck) {
        spender = neighbours().isExpenderCheck();
    } else if (svc::FBManager::exists()) {
        const auto& switches = svc::FBManager::instance().switches();
        const fw::SaveAccess* save = fw::SaveAccess::current();
        spender = isRecentSpender(switches.halvexAvoidExpenders, static_cast<double>(switches.halvexAvoidExpendersDays),
                                  save ? save->attribute("vips") : nlohmann::json(), fw::TimeStamp::utcTime());
    }
    if (spender) return;
    if (neighbours().requestAdContent) neighbours().requestAdContent("pre_game", true);
    if (neighbours().listenAdContent)
        for (const char* event : {"DID_DISPLAY_CONTENT", "DID_DISMISS_CONTENT", "CONTENT_FAILED"})
            neighbours().listenAdContent(event);
}

void MainMenu::showDailySpinFirstTime() {
    auto& n = neighbours();
    // This and the next test return without setting the flag, so a later lobby of the same run can
    // try again.
    if (!ask(n.loadSaveGameCompleted, false)) return;
    if (!ask(n.firstTimeSpin, false) || !ask(n.basicTutorialDone, true) || ask(n.tutorialShowing, false) ||
        s_dailySpinAlreadyCheckedFirstTime)
        return;
    // Set before the look at the open popups: a DailySpinner already there uses up this run's one
    // check.
    s_dailySpinAlreadyCheckedFirstTime = true;
    if (auto* manager = fw::UIManager::i(); manager && manager->popupScreens())
        for (const auto& popup : *manager->popupScreens())
            if (popup && std::string(popup->className()) == "DailySpinner") return;
    queue(
        [] {
            // Captures nothing and reads the hook when it runs, so the queue may call it after
            // this lobby has gone.
            rt::callHook(MainMenu::setup().neighbours.openDailySpinner, "lobby: openDailySpinner", true);
        },
        "dailySpinFirstTime");
}

bool isRecentSpender(bool avoidSwitch, double days, const nlohmann::json& vips, double now) {
    if (!avoidSwitch || !vips.is_object()) return false;
    const auto buys = vips.find("buys");
    if (buys == vips.end() || !buys->is_array()) return false;
    // With now = 1000000 and 7 days, from is 1000000 - 604800 = 395200: a purchase at 400000
    // counts, one at exactly 395200 does not. A days value of 0 or less widens the window to 3650
    // days.
    const double from = now - (days > 0 ? days : 3650) * 86400;
    return std::any_of(buys->begin(), buys->end(),
                       [from](const nlohmann::json& t) { return t.is_number() && t.get<double>() > from; });
}

} // namespace lobby
