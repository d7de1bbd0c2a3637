// The top bar's room-type buttons, made anew at each rebuild: the seasonal
// (limited-time) rooms' buttons that enter their room at once, the jewel
// and special tabs that switch the lobby's door carousel, with the
// selection arrow, and the seasonal reminder a day ahead.
#include <algorithm>
#include <set>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/ImageButtons.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/Notices.h"
#include "lobby/TopBar.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"

namespace lobby {

namespace {

// Length of the arrow's slide in moveArrow. A rebuild skips the slide and sets the position
// directly.
constexpr double kArrowSeconds = 0.5;

void notice(const std::string& text, double ms) {
    if (auto shown = AssetFail::make(text, ms)) fw::UIManager::i()->addPopUpScreen(shown);
}

// Three failures end in the same null: the library has no such class, creating it throws, or what
// it makes is not a MovieClip. Only the exception is logged here, so callers test the result and
// report the loss themselves.
std::shared_ptr<rt::MovieClip> symbol(const std::string& library, const std::string& name) {
    try {
        if (auto made = fw::Assets::getLibraryClass(library, name)) return std::dynamic_pointer_cast<rt::MovieClip>(made.create());
    } catch (const std::exception& e) {
        fw::Dev::log("top bar: " + name + " of " + library + ": " + e.what());
    }
    return nullptr;
}

// Without a text source the line is the bare "$X", so 3 days left reads "3". Only the first "$X"
// is replaced, and a text without one is shown as it stands.
std::string daysText(const TopBarRooms& r, std::int32_t room) {
    std::string line = r.text ? r.text("IDS_TAVI_BEACH_DAYS_LEFT") : std::string("$X");
    const int days = r.daysLeft ? r.daysLeft(room) : 0;
    if (auto at = line.find("$X"); at != std::string::npos) line.replace(at, 2, std::to_string(days));
    return line;
}

void clear(rt::DisplayObjectContainer& group) {
    while (group.numChildren() > 0) group.removeChildAt(0);
}

// An unset callback counts as 0, which buildRoomButtons reads as "no such room" for the seasonal,
// second and special rooms.
std::int32_t ask(const std::function<std::int32_t()>& f) { return f ? f() : 0; }

// Downloaded rooms whose tab pictures the content store did not have: their
// tabs are the built-in art for the rest of the run.
std::set<std::int32_t>& roomsWithoutTabPictures() {
    // Static, so the set outlives each rebuild. roomTab adds a room when its pictures fail and
    // looks here before it tries pictures again.
    static std::set<std::int32_t> rooms;
    return rooms;
}

} // namespace

// A tab is one of two kinds. Built-in art is found in m_tabs by group name; a picture tab is found
// by climbing from its content through "holder" to the group. Seasonal picture buttons hang
// directly in their group, without that "holder" step, so they are not matched. A picture tab
// already cleared out of its holder has no parent and is skipped too.
void TopBar::setTab(const std::string& group, bool enabled) {
    if (auto it = m_tabs.find(group); it != m_tabs.end() && it->second) it->second->setEnabled(enabled);
    for (auto& b : m_roomButtons)
        if (b && b->content()->parent() && b->content()->parent()->name() == "holder" && b->content()->parent()->parent() &&
            b->content()->parent()->parent()->name() == group)
            enabled ? b->enable() : b->disable();
}

// A seasonal room's button in the group: downloaded pictures, or the
// library's art with its days left. False when no button was made.
bool TopBar::seasonalButton(const std::string& groupName, std::int32_t room, std::int32_t plays, int offsetX) {
    // Two room numbers are at work: room names the built-in art and its days left, while plays
    // decides whether downloaded pictures are used and is the room such a button enters. The
    // built-in button enters room.
    const TopBarRooms& r = m_services.rooms;
    auto group = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part(groupName));
    if (!group) return false;
    if (r.downloaded && r.downloaded(plays)) {
        auto holder = rt::make<rt::Sprite>();
        group->addChild(holder);
        BlackOutBadge badge{m_services.mobile, ask(r.currentSeasonal), ask(r.secondSeasonal), r.daysLeft, r.text};
        m_roomButtons.push_back(std::make_unique<BlackOutButton>(holder, plays, badge, false, false, offsetX, 0));
        holder->addEventListener(rt::MouseEvent::CLICK, m_roomLife, [this, plays](rt::Event&) {
            if (m_services.rooms.playRoom) m_services.rooms.playRoom(plays);
        });
        return true;
    }
    // For room 105 the symbol is "blackOut_SA_105" when it stands alone, otherwise "blackOut_105".
    const bool sa = r.standAlone && r.standAlone(room);
    const std::string name = (sa ? "blackOut_SA_" : "blackOut_") + std::to_string(room);
    auto art = symbol(r.library ? r.library() : "leaderBoard", name);
    if (!art) {
        fw::Dev::log("Error creando seasonal room button:  " + name);
        notice("Error loading Blackout Button", 2);
        // The false result also keeps buildRoomButtons from scheduling the seasonal reminder.
        return false;
    }
    group->addChild(art);
    if (auto counter = art->getChildByNameAs<rt::TextField>("text_counter")) counter->setText(daysText(r, room));
    if (auto label = art->getChildByName("text_new")) label->setVisible(true);
    auto made = fw::create<fw::Button>(fw::PropertySet::withContent(art));
    made->addEventListener(rt::MouseEvent::CLICK, m_roomLife, [this, room](rt::Event&) {
        // The settings button is hidden only when playRoom reports that the room was entered; a
        // refused click leaves the bar as it was.
        if (m_services.rooms.playRoom && m_services.rooms.playRoom(room)) hideButtonSetting();
    });
    m_buttons.push_back(made);
    return true;
}

// Builds one tab, and can run again for the same group: the holder is emptied first, so the new
// tab replaces the old one. The picture fallback below depends on this. groupName is kept as a
// bare pointer by the delayed call, so it must outlive the build, as the string literals passed by
// buildRoomButtons do.
void TopBar::roomTab(const char* groupName, std::int32_t room, bool special) {
    const TopBarRooms& r = m_services.rooms;
    auto group = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part(groupName));
    if (!group) return;
    auto holder = group->getChildByNameAs<rt::DisplayObjectContainer>("holder");
    if (holder) clear(*holder);
    const bool isNew = r.tabNew && r.tabNew(groupName);
    const auto go = [this, special] { special ? gotoSpecialRooms() : gotoJewelRooms(); };
    // Pictures need all three: a downloaded room, a holder to put them in, and no earlier failure.
    // Without the last test the retry after a failure would choose pictures again and fail in a
    // loop.
    if (r.downloaded && r.downloaded(room) && holder && roomsWithoutTabPictures().count(room) == 0) {
        auto container = rt::make<rt::Sprite>();
        holder->addChild(container);
        BlackOutBadge badge{m_services.mobile, ask(r.currentSeasonal), ask(r.secondSeasonal), r.daysLeft, r.text};
        // Without its pictures the tab would be an empty place: the built-in
        // tab takes it, on the next turn of the loop (not inside this build).
        auto failed = [this, groupName, room, special] {
            fw::Dev::log("top bar: no tab pictures for room " + std::to_string(room) + "; the built-in tab stands in");
            // Must come before the retry is queued, since the retry reads this set to choose the
            // built-in branch.
            roomsWithoutTabPictures().insert(room);
            m_loop.setTimeout(0, m_roomLife.guard([this, groupName, room, special] { roomTab(groupName, room, special); }));
        };
        m_roomButtons.push_back(std::make_unique<BlackOutButton>(container, room, badge, special, !special, 10, -20, failed));
        // A disabled picture button still reports its click: the lobby lists the same rooms again.
        container->addEventListener(rt::MouseEvent::CLICK, m_roomLife, [go](rt::Event&) { go(); });
    } else {
        const bool sa = r.standAlone && r.standAlone(room);
        const std::string library = r.library ? r.library() : "leaderBoard";
        // Room 12 gives "specialRoom_12" or "specialRoom_SA_12" for the special tab,
        // "jewelRooms_12" or "jewelRooms_SA_12" for the jewel one.
        std::string name = std::string(special ? (sa ? "specialRoom_SA_" : "specialRoom_") : (sa ? "jewelRooms_SA_" : "jewelRooms_")) +
                           std::to_string(room);
        auto art = symbol(library, name);
        if (!art && special) art = symbol(library, m_services.mobile ? "specialRoom_101" : "specialRoom_60_week");
        if (!art) {
            fw::Dev::log(std::string(special ? "Error loading special button (" : "Error loading jewel button (") + name + ")");
            notice(special ? "Error loading Special button" : "Error loading jewel button", 0);
            return;
        }
        // This label belongs to the tab's art; the one handled further down belongs to the group.
        // Special art keeps its label even when the tab is not new.
        if (!isNew && !special)
            if (auto label = art->getChildByName("text_new")) art->removeChild(*label);
        (holder ? holder : group)->addChild(art);
        auto made = fw::create<fw::Button>(fw::PropertySet::withContent(art));
        made->addEventListener(rt::MouseEvent::CLICK, m_roomLife, [go](rt::Event&) { go(); });
        m_buttons.push_back(made);
        // Registers the tab for setTab. Picture tabs get no entry here and are reached through
        // m_roomButtons instead.
        m_tabs[groupName] = made;
    }
    // The group's label has three outcomes: a new tab raises it above the art just added, an old
    // special tab blanks its text but leaves it in place, and an old jewel tab removes it.
    if (auto label = group->getChildByName("text_new")) {
        if (isNew) group->addChild(label);  // to the top
        else if (special) {
            if (auto text = std::dynamic_pointer_cast<rt::TextField>(label)) text->setText("");
        } else
            group->removeChild(*label);
    }
    // The tab of the list on show starts disabled.
    setTab(groupName, special ? !MainMenuMgr::specialRooms : MainMenuMgr::specialRooms);
}

void TopBar::buildRoomButtons() {
    // Reset before anything is rebuilt, because the click listeners, the reminder timer and the
    // picture retry of the previous build are all bound to m_roomLife.
    m_roomLife.reset();
    m_roomButtons.clear();
    m_tabs.clear();
    const TopBarRooms& r = m_services.rooms;
    if (auto seasonal = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("seasonalRooms"))) {
        clear(*seasonal);
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(seasonal)) clip->stop();
    }
    const std::int32_t catalogueSeasonal = ask(r.seasonalRoom);
    // Kept as a member together with m_hasSecondBlackout: hideNoTeamButton reads both to decide
    // which room groups stay visible.
    m_withBlackout = catalogueSeasonal > 0;
    if (m_withBlackout) {
        const std::int32_t current = ask(r.currentSeasonal);
        const bool downloaded = r.downloaded && r.downloaded(catalogueSeasonal);
        // With catalogue room 7 and current room 105, the button plays 7 if 7 is downloaded and
        // 105 otherwise; the days left follow 105 either way. The reminder is scheduled only if a
        // button was made.
        if (seasonalButton("seasonalRooms", current, downloaded ? catalogueSeasonal : current, 8))
            m_loop.setTimeout(kSeasonalDelayMs, m_roomLife.guard([this] { seasonalNotification(); }));
    } else {
        // The tabs take the free place.
        for (const char* name : {"jewelRooms", "specialRooms"})
            if (auto group = part(name)) group->setY(group->y() - kGroupsRise);
    }
    if (auto second = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("secondBlackOutRoom"))) clear(*second);
    const std::int32_t second = ask(r.secondSeasonal);
    m_hasSecondBlackout = second != 0;
    if (m_hasSecondBlackout) seasonalButton("secondBlackOutRoom", second, second, 0);
    std::int32_t maxLevel = 0;
    try {
        // stoi throws on text without a leading number or out of range; maxLevel then stays 0 and
        // the jewel tab is built for room 0.
        maxLevel = std::stoi(MainMenuMgr::max_level);
    } catch (const std::exception&) {
    }
    roomTab("jewelRooms", maxLevel, false);
    const std::int32_t special = ask(r.newSpecialRoom);
    if (special > 0)
        roomTab("specialRooms", special, true);
    else if (auto group = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("specialRooms")))
        clear(*group);
    // Comes last because the arrow is placed from the groups' final positions and heights, after
    // any rise and after their art is in.
    moveArrow(MainMenuMgr::specialRooms, false);
}

// Centres the arrow on a tab: a group at y 100 with height 60 and an arrow of height 20 give 100 +
// 30 - 10 = 120. If a group is absent, its last stored position is kept.
void TopBar::moveArrow(bool special, bool tween) {
    auto arrow = part("btnArrowSelected");
    if (!arrow) return;
    // One point level with each tab.
    for (auto [name, y] : {std::pair{"jewelRooms", &m_arrowJewelY}, std::pair{"specialRooms", &m_arrowSpecialY}})
        if (auto group = part(name)) *y = group->y() + group->height() / 2 - arrow->height() / 2;
    const double to = special ? m_arrowSpecialY : m_arrowJewelY;
    if (!tween) return arrow->setY(to);
    // The tween's accessors hold the arrow weakly, so they do not keep old art alive; once it is
    // gone, reading gives 0 and writing does nothing.
    std::weak_ptr<rt::DisplayObject> weak = arrow;
    std::vector<rt::TweenProperty> props{{[weak] { auto a = weak.lock(); return a ? a->y() : 0.0; },
                                          [weak](double v) { if (auto a = weak.lock()) a->setY(v); }, to}};
    fw::AppContext::current("the top bar").tweener().to(rt::TweenTarget(arrow), kArrowSeconds, std::move(props));
}

// The chosen tab is disabled and the other enabled before the list is requested, so just one of
// the two is enabled at a time. gotoJewelRooms mirrors this.
void TopBar::gotoSpecialRooms() {
    setTab("specialRooms", false);
    setTab("jewelRooms", true);
    moveArrow(true, true);
    if (m_services.rooms.showRooms) m_services.rooms.showRooms("special");
}

void TopBar::gotoJewelRooms() {
    setTab("jewelRooms", false);
    setTab("specialRooms", true);
    moveArrow(false, true);
    if (m_services.rooms.showRooms) m_services.rooms.showRooms("jewel");
}

void TopBar::gotoTournamentRoom() { LobbyOpeners::open(m_services.openers.tournamentRoom, "tournament room"); }

// A local notification a day ahead, at most once per 24 hours of
// connection times; it waits for the session room.
void TopBar::seasonalNotification() {
    const TopBarRooms& r = m_services.rooms;
    if (!r.sessionConnected || !r.sessionConnected()) {
        m_loop.setTimeout(kSeasonalDelayMs, m_roomLife.guard([this] { seasonalNotification(); }));
        return;
    }
    const nlohmann::json stored = r.attribute ? r.attribute("seasonalNotificationTime") : nlohmann::json();
    // A missing or non-numeric attribute counts as 0, meaning no reminder was sent yet.
    const double last = stored.is_number() ? stored.get<double>() : 0;
    const double connected = r.connectionTime ? r.connectionTime() : 0;
    // The stored value is the end of the quiet period, in seconds. After a reminder at connection
    // time 100000 it is 186400, so connections up to and including 186400 send nothing. With no
    // connection time both sides can be 0, which also returns.
    if (last >= connected) return;
    const std::int32_t room = ask(r.currentSeasonal);
    const int days = r.daysLeft ? r.daysLeft(room) : 0;
    const std::string name = r.roomName ? r.roomName(room) : std::string();
    // Device time is in milliseconds, so the day added here is 86400000, against 86400 for the
    // stored connection time.
    const double at = (r.deviceNowMs ? r.deviceNowMs() : 0) + 86400000.0;
    if (r.sendNotification)
        r.sendNotification(at, "Hurry up! Just " + std::to_string(days) + " days left to play the " + name + "!",
                           "countdownAvailability");
    if (r.setAttribute) r.setAttribute("seasonalNotificationTime", connected + 86400);
}

} // namespace lobby
