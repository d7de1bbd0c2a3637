// The session room's screens and neighbours as the start-up fills them: the
// server-restart notice and its closing (which the social session's end
// shows too), the way out of a round with its bought cards given back, the record's reload, the friends of the social
// network with their weekly data, the gift records' push notifications, the
// web page's incentive-ad handshake and the tracking line.
#include "app/startup/SessionScreens.h"

#include <utility>

#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "platform/PushNotifications.h"
#include "runtime/core/Loop.h"
#include "service/FriendLists.h"
#include "service/Guest.h"
#include "service/Session.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

// The lobby's board, once filled, shows the team's weeks again.
void showTeamWeeksAgain() {
    if (const auto board = social::TeamBoard::current(); board && board->m_friendsok) board->updateFriends();
}

} // namespace

SessionScreens::SessionScreens(rt::Loop& loop, StartupModule& startup, PlatformModule& platform,
                               SessionScreenFeatures features)
    : m_loop(loop), m_startup(startup), m_platform(platform), m_n(std::move(features)) {}

void SessionScreens::release() {
    m_n = {};
    m_lifetime.reset();
    m_wiring = {};
}

void SessionScreens::fillSessionScreens(svc::SessionHooks& h) {
    // The session room's first promotions notice asks for the lobby's campaign.
    h.showLobbyCampaign = [this] {
        if (m_n.campaigns) m_n.campaigns->showLobbyCampaign();
    };
    h.track = [this](const std::string& event, const std::map<std::string, std::string>& fields) {
        if (m_n.tracking) m_n.tracking->track(event, nlohmann::json(fields));
    };
    h.showServerRestart = [this](const std::string& text) { showServerNotice(text); };
    h.closeServerRestart = [this] {
        if (auto shown = m_startup.serverRestart.lock()) shown->closePopUp();
        m_startup.serverRestart.reset();
    };
    // The round on screen gives its bought cards back, ends, and the lobby shows.
    h.refundBoughtCards = [this] {
        if (m_n.room) m_n.room->refundRoundCards();
    };
    h.leaveRoundForLobby = [this] {
        if (m_n.room) m_n.room->leaveRoundForLobby();
    };
    h.reloadSave = [this](std::function<void()> done) {
        if (!m_startup.save) {
            if (done) done();
            return;
        }
        m_startup.save->load(m_lifetime.guard([done](const svc::SaveResult&) {
            if (done) done();
        }));
    };
    h.guestUpgradeRunning = [] { return svc::Guest::upSell(); };
    h.initPushNotificationsWithInfo = [](const std::string& records) {
        PushNotifications::initPushNotificationsWithInfo(records);
    };

    // The friends of the social network, with their weekly data.
    h.friendUids = [this] {
        std::vector<std::string> uids;
        for (const svc::Friend& f : m_startup.login->friends()) uids.push_back(f.uid());
        return uids;
    };
    h.friendsCompleted = [this] { return m_startup.login->friendLists().fbFriendsCompleted; };
    h.onFriendsLoaded = [this](std::function<void()> loaded) {
        m_startup.login->friendLists().fbFriendsDispatcher.addListener(svc::FB_FRIENDS_LOADED, m_lifetime, std::move(loaded));
    };
    // Answers told after the board was filled (friends a later read of the
    // list added, the player's own week) show on it at once.
    auto told = std::make_shared<bool>(false);
    h.applyFriendData = [this, told](const svc::FriendWeekData& d) {
        *told = true;
        for (svc::Friend& f : m_startup.login->friends()) {
            if (f.uid() != d.uid) continue;
            // Into the stored object's "data", where the board and the bar
            // read a friend's week counts and xp.
            gs::DbObject& object = f.object();
            gs::DbObject data = object.getObject("data") ? *object.getObject("data") : gs::DbObject();
            gs::DbObject bonus = data.getObject("bonus") ? *data.getObject("bonus") : gs::DbObject();
            bonus.set("weeklyTime", d.weeklyTime);
            for (const auto& [week, count] : d.weeks) bonus.set(week, count);
            data.set("bonus", std::move(bonus));
            if (d.xp) data.set("xp", *d.xp);
            object.set("data", std::move(data));
        }
    };
    h.applyOwnWeekData = [this](const svc::FriendWeekData& d) {
        svc::ServiceWeek week;
        week.weeklyTime = static_cast<double>(d.weeklyTime);
        for (const auto& [key, count] : d.weeks) week.weeks[key] = static_cast<double>(count);
        auto& held = m_startup.login->friendLists().ownWeek;
        const bool changed = !held || held->weeklyTime != week.weeklyTime || held->weeks != week.weeks;
        held = std::move(week);
        if (changed) showTeamWeeksAgain();
    };
    // The session's fallback timer may outlive the screens: the completion goes with them.
    h.friendsCompletion = m_lifetime.guard([this, told] {
        // A board still waiting for the team fills from the announcement.
        const auto board = social::TeamBoard::current();
        const bool filled = board && board->m_friendsok;
        m_startup.login->doPlayerIOFriendsLoaded();
        if (std::exchange(*told, false) && filled) showTeamWeeksAgain();
    });

    // The web page's incentive ads: the page script gets the handshake, and
    // its reward call goes back to the session room.
    h.pageInitHalvex = [this](const std::map<std::string, std::string>& page) {
        auto& bridge = m_platform.platform->page();
        if (!bridge.available()) return;
        bridge.addCallback("halvexReward", [](const nlohmann::json& args) {
            fw::Dev::log("incentive ad: reward " + args.dump());
            if (svc::Session* session = svc::Session::instance()) session->halvexReward();
            return nlohmann::json();
        });
        try {
            bridge.call("initHalvex", nlohmann::json::array({nlohmann::json(page)}));
        } catch (const std::exception& e) {
            fw::Dev::log(std::string("incentive ad: the page's initHalvex failed: ") + e.what());
        }
    };
}

void SessionScreens::showServerNotice(const std::string& text) {
    auto show = [this, text] {
        if (auto shown = m_startup.serverRestart.lock()) shown->closePopUp();
        auto notice = lobby::ServerRestart::make(text.empty() ? std::nullopt : std::optional<std::string>(text));
        if (!notice) return;
        m_startup.serverRestart = notice;
        fw::UIManager::i()->addPopUpScreen(notice);
    };
    // A room on screen is torn down on the next turn, and its popups go
    // with it: the notice comes after, so the player still reads it.
    if (m_n.room && m_n.room->roundOnScreen()) m_loop.setTimeout(0, m_lifetime.guard(show));
    else show();
}

void SessionScreens::socialSessionExpired() {
    if (m_n.room && m_n.room->roundOnScreen()) {
        m_n.room->refundRoundCards();
        m_n.room->leaveRoundForLobby();
    }
    auto* locale = fw::Locale::i();
    showServerNotice(locale ? locale->getString("IDS_TAVI_OTHER_FACEBOOK").value_or("IDS_TAVI_OTHER_FACEBOOK")
                            : std::string("IDS_TAVI_OTHER_FACEBOOK"));
}

} // namespace bingo
