/*
 * Fills a lobby door from a room record and acts on its buttons. The free functions hold the
 * counting and routing rules and touch no display. updateInfo() is the way in: it stores the
 * room's ids and level, rebuilds the buttons, jumps the clip to its open or locked frame and only
 * then writes that frame's texts, countdown and friends strip. Later clicks go through play() and
 * onInfo(), which work from the stored id, so updateInfo() has to run first. Answers that arrive
 * late come back through weak pointers, and m_fill tells an outdated friends answer from a current
 * one.
 */
#include "lobby/MainMenuEntry.h"

#include "framework/controls/CountdownDigits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

// A missing parent or field is passed over silently, so the same update code can serve door frames
// that hold different parts.
void putText(rt::DisplayObjectContainer* parent, const char* name, const std::string& text) {
    if (!parent) return;
    if (auto field = parent->getChildByNameAs<rt::TextField>(name)) field->setText(text);
}

void showChild(rt::DisplayObjectContainer* parent, const char* name, bool on) {
    if (!parent) return;
    if (auto child = parent->getChildByName(name)) child->setVisible(on);
}

// The two casts are separate tests because a clip can be both: it is stopped and then searched for
// clips nested inside it.
void stopAll(rt::DisplayObjectContainer& container) {
    for (int i = 0; i < container.numChildren(); ++i) {
        auto child = container.getChildAt(i);
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) clip->stop();
        if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) stopAll(*inner);
    }
}

} // namespace

Progress collectionProgress(RoomKind kind, const std::vector<CollectionItem>& items,
                            const std::function<std::int64_t(const std::string&)>& count) {
    Progress p;
    const auto n = static_cast<std::int64_t>(items.size());
    switch (kind) {
    // Each item brings its own threshold here: with completed = 3, a count of 2 adds nothing and a
    // count of 3 adds one.
    case RoomKind::Caterpillar:
        p.total = n;
        for (const auto& item : items)
            if (count(item.key) >= item.completed) ++p.done;
        break;
    case RoomKind::Pets:
        // Whole groups only: 9 items make 2 pets and the ninth item is ignored. That also keeps
        // the index pet * 4 + k inside the list, 7 being the highest one reached in this case.
        p.total = n / 4;
        for (std::int64_t pet = 0; pet < p.total; ++pet) {
            bool all = true;
            for (std::int64_t k = 0; k < 4; ++k)
                if (count(items[static_cast<std::size_t>(pet * 4 + k)].key) <= 0) all = false;
            if (all) ++p.done;
        }
        break;
    case RoomKind::Pattern:
        p.total = 5 * n;
        // The clamp stops spare copies of one item from standing in for another. Three items
        // counted 7, 2 and 0 give 5 + 2 + 0 = 7 of 15.
        for (const auto& item : items) p.done += std::clamp<std::int64_t>(count(item.key), 0, 5);
        break;
    case RoomKind::Ordinary:
        p.total = n;
        for (const auto& item : items)
            if (count(item.key) > 0) ++p.done;
        break;
    }
    return p;
}

RoomKind roomKind(std::int32_t roomId, std::int32_t caterpillarRoomId, std::int32_t puppyRoomId,
                  std::int32_t patternRoomId) {
    // The special ids are -1 when there is none, so an id that is not positive must be sorted out
    // before the comparisons, or a room id of -1 would pass for a caterpillar room.
    if (roomId <= 0) return RoomKind::Ordinary;
    if (roomId == caterpillarRoomId) return RoomKind::Caterpillar;
    if (roomId == puppyRoomId) return RoomKind::Pets;
    if (roomId == patternRoomId) return RoomKind::Pattern;
    return RoomKind::Ordinary;
}

int progressFrame(const Progress& p) {
    // Guards the division below.
    if (p.total <= 0) return 0;
    // Adding 0.5 before the floor rounds to the nearest whole: 1 of 3 gives 33, 2 of 3 gives 67.
    return static_cast<int>(std::floor(static_cast<double>(p.done) * 100.0 / static_cast<double>(p.total) + 0.5));
}

std::int64_t maxPayout(const content::RoomData& room) {
    std::int64_t sum = 0;
    // A list shorter than four is summed as far as it goes. Ticket rewards of 100, 50, 25, 10 and
    // 5 give 185 for the first four, so 370 is returned.
    for (std::size_t i = 0; i < room.rankRewards.size() && i < 4; ++i) sum += room.rankRewards[i].tickets;
    return 2 * sum;
}

std::pair<std::string, std::string> digitPair(std::int64_t value) { return fw::countdownDigitPair(value); }

// The fixed ids are tested first, so a surprise room that shares one of them still takes the fixed
// route. A surprise room whose quest is not completed is entered like any other room.
PlayRoute playRoute(std::int32_t roomId, std::int32_t surpriseRoomId, bool questCompleted) {
    if (roomId == 300) return PlayRoute::MegaCard;
    if (roomId == 400) return PlayRoute::SlotMachine;
    if (roomId == 101) return PlayRoute::Tournament;
    if (roomId == surpriseRoomId && questCompleted) return PlayRoute::QuestLimit;
    return PlayRoute::Room;
}

MainMenuEntry::MainMenuEntry(std::shared_ptr<rt::MovieClip> clip, EntryServices services)
    : fw::Component(fw::PropertySet::withContent(clip)), m_clip(std::move(clip)), m_services(std::move(services)) {}

void MainMenuEntry::init() {
    fw::Component::init();
    if (m_clip) {
        m_clip->stop();
        stopAll(*m_clip);
    }
}

// Without a text service the id itself is shown, so a door can be filled before any locale is
// wired.
std::string MainMenuEntry::text(const std::string& id) const {
    if (m_services.text) return m_services.text(id);
    return id;
}

// The pointer is borrowed from the clip's children and not owned. A frame jump can put other
// children in place, which is why updateInfo() asks for it again after each gotoAndStop().
rt::DisplayObjectContainer* MainMenuEntry::info() const {
    if (!m_clip) return nullptr;
    return m_clip->getChildByNameAs<rt::DisplayObjectContainer>("info").get();
}

// The lock state is read from the frame the clip stands on rather than kept in a field, so play()
// follows whatever updateInfo() last showed. Without a clip the door counts as locked.
bool MainMenuEntry::unlocked() const {
    if (!m_clip) return false;
    const std::string label = m_clip->currentLabel();
    return label == "normal" || label == "normal_small";
}

// Each button is destroyed as a child component before its pointer is dropped. updateInfo() calls
// this ahead of building new ones, so a reused clip does not keep the click handler of the
// previous room.
void MainMenuEntry::clearButtons() {
    if (m_playBtn) destroyChild(m_playBtn);
    if (m_infoBtn) destroyChild(m_infoBtn);
    if (m_rescueCollectionBtn) destroyChild(m_rescueCollectionBtn);
    if (m_rescueStoryBtn) destroyChild(m_rescueStoryBtn);
    m_playBtn.reset();
    m_infoBtn.reset();
    m_rescueCollectionBtn.reset();
    m_rescueStoryBtn.reset();
}

void MainMenuEntry::updateInfo(const content::RoomData& room, std::int32_t comparisonRoomId, bool special) {
    if (!m_clip) return;
    rt::DisplayObjectContainer* in = info();
    showChild(m_clip.get(), "playBtn", true);
    showChild(m_clip.get(), "friends", true);
    m_roomId = room.id;
    m_level = room.level;
    m_comparisonId = comparisonRoomId;
    m_special = special;
    stopAll(*m_clip);
    clearButtons();

    // With no counters wired the player is taken to be level 1.
    const std::int32_t playerLevel = m_services.counters ? m_services.counters->level() : 1;
    const std::string roomsName = special ? "Special Rooms" : "Jewel Rooms";
    // Gives back an empty pointer when the parent or the named clip is absent, so callers test the
    // result before using it. The listener is registered under this entry's lifetime(), because
    // the handlers capture this.
    auto makeButton = [this](rt::DisplayObjectContainer* parent, const char* name, std::function<void()> fn) {
        std::shared_ptr<fw::Button> button;
        if (!parent) return button;
        auto clip = parent->getChildByNameAs<rt::MovieClip>(name);
        if (!clip) return button;
        button = createChild<fw::Button>(fw::PropertySet::withContent(clip));
        button->addEventListener(rt::MouseEvent::CLICK, lifetime(), [fn](rt::Event&) { fn(); });
        return button;
    };

    if (roomUnlocked(room, playerLevel)) {
        // The jump comes before any text is written, since the fields belong to the frame; in is
        // then looked up afresh.
        m_clip->gotoAndStop(std::string("normal_small"));
        in = info();
        putText(in, "txt_roomName", roomsName);
        const auto onPlay = [this] {
            fw::SfxMgr::i()->playSound("btn_play");
            play();
        };
        m_playBtn = makeButton(m_clip.get(), "playBtn", onPlay);
        // The play button may sit on the door clip itself or inside its info panel; the panel is
        // tried only when the clip has none.
        if (!m_playBtn) m_playBtn = makeButton(in, "playBtn", onPlay);
        m_infoBtn = makeButton(in, "infoBtn", [this] { onInfo(); });

        const RoomKind kind = roomKind(room.id, m_services.caterpillarRoomId, m_services.puppyRoomId,
                                       m_services.patternRoomId);
        // Without a collection service the list is empty, the total becomes 0 and the progress
        // parts stay hidden.
        const std::vector<CollectionItem> items =
            m_services.collections ? m_services.collections->availableItems(room.id) : std::vector<CollectionItem>{};
        const CollectionCounts* counts = m_services.collections;
        const Progress p = collectionProgress(kind, items, [counts](const std::string& key) {
            return counts ? counts->count(key) : 0;
        });
        // A room without a collection has nothing to count: its door says
        // nothing of one rather than "0/0".
        showChild(in, "team_txt", room.id != 400 && p.total != 0);
        showChild(in, "dailyBar", room.id != 400 && p.total != 0);
        // The test for a total other than 0 is needed because 0 of 0 would otherwise read as a
        // completed collection.
        if (p.done == p.total && p.total != 0) {
            putText(in, "team_txt", text("IDS_TAVI_PROFILE_COMPLETE1"));
            showChild(in, "mc_check", true);
        } else {
            putText(in, "team_txt", std::to_string(p.done) + "/" + std::to_string(p.total) + " " +
                                        text("IDS_TAVI_PROFILE_COLLECTIONS"));
            showChild(in, "mc_check", false);
        }
        // Frames count from 1, so the percentage is moved up by one: 2 of 3 items is 67, shown on
        // frame 68. The inner limit stops at the bar's last frame and the outer one at its first.
        if (in)
            if (auto bar = in->getChildByNameAs<rt::MovieClip>("dailyBar"))
                bar->gotoAndStop(std::max(1, std::min(bar->totalFrames(), progressFrame(p) + 1)));
        if (m_playBtn) m_playBtn->setText(room.id == 300 ? "Enter" : "Play");
    } else {
        // The locked frame gets no play button, and play() refuses as well because the label is no
        // longer one of the open ones.
        m_clip->gotoAndStop(std::string("locked"));
        in = info();
        putText(in, "txt_roomName", roomsName);
        putText(in, "text_locked", text("IDS_TAVI_LOCKED"));
        putText(in, "text_sup", text("IDS_TAVI_GET_LEVEL"));
        putText(in, "text_level", std::to_string(room.level));
        m_infoBtn = makeButton(in, "infoBtn", [this] { onInfo(); });
    }

    // A rescue room's door opens its collection popup and its whole story.
    for (rt::DisplayObjectContainer* parent : {in, static_cast<rt::DisplayObjectContainer*>(m_clip.get())}) {
        // The first parent that yields a button wins, the info panel before the door clip. The
        // handler copies the room's id, as the record is only borrowed for this call.
        if (m_rescueStoryBtn || !parent || !parent->getChildByName("rescueStoryBtn")) continue;
        m_rescueStoryBtn = makeButton(parent, "rescueStoryBtn", [this, id = room.id] {
            rt::callHook(m_services.openers.rescueStory, "lobby doors: rescueStory", id);
        });
        if (m_rescueStoryBtn) m_rescueStoryBtn->setVisible(room.isRescueRoom);
    }
    for (rt::DisplayObjectContainer* parent : {in, static_cast<rt::DisplayObjectContainer*>(m_clip.get())}) {
        if (m_rescueCollectionBtn || !parent || !parent->getChildByName("rescueCollectionBtn")) continue;
        m_rescueCollectionBtn = makeButton(parent, "rescueCollectionBtn", [this, id = room.id] {
            rt::callHook(m_services.openers.rescueCollection, "lobby doors: rescueCollection", id);
        });
        if (m_rescueCollectionBtn) m_rescueCollectionBtn->setVisible(room.isRescueRoom);
    }

    // The countdown art stays hidden for other rooms, and only a rescue room starts the timer.
    if (in && in->getChildByName("countdown")) {
        showChild(in, "countdown", room.isRescueRoom);
        if (room.isRescueRoom) startCountdown(room, in);
    }

    showChild(in, "closes_info", false);
    if (room.isSpecial && m_services.daysLeft) {
        const int days = m_services.daysLeft(room.id);
        // Zero, negative or three-digit day counts leave the note hidden, as set just above.
        if (days > 0 && days < 100) {
            std::string t = text(days > 1 ? "IDS_TAVI_SPECIAL_CLOSE_DAYS" : "IDS_TAVI_SPECIAL_CLOSE_DAY");
            // Only the first "$X" is replaced, both its characters at once: with 3 days left the
            // plural text gets "3" in that place. A text without the mark is shown unchanged.
            if (auto at = t.find("$X"); at != std::string::npos) t.replace(at, 2, std::to_string(days));
            putText(in, "closes_info", t);
            showChild(in, "closes_info", true);
        }
    }
    putText(in, "maxPayout_txt", std::to_string(maxPayout(room)));
    // The coming-soon door stands for no room yet: nothing to win there.
    for (const char* part : {"maxPayoutLabel", "maxPayout_txt", "maxPayoutUnit"}) showChild(in, part, room.id != 500);
    m_friendsFilled = false;
    // This number marks the current filling of the door. A friends notification that was requested
    // for an earlier room carries a smaller one and is dropped in fillFriends(), even when the new
    // room returns early below.
    const int fill = ++m_fill;
    showChild(in, "friends", false);
    showChild(m_clip.get(), "friends", false);
    const bool noInfo = room.id == 500 || room.id == 400 || room.id == 300;
    // The button component and the art in the panel are both switched, since the art can be there
    // without a button having been made from it.
    if (m_infoBtn) m_infoBtn->setVisible(!noInfo);
    showChild(in, "infoBtn", !noInfo);
    if (room.id == 500) {
        showChild(m_clip.get(), "playBtn", false);
        return;
    }
    // What counts is whether a list is present, not whether it has entries: an empty loaded list
    // fills the strip at once instead of waiting.
    if (m_services.friends && m_services.friends()) {
        fillFriends(fill);
    } else if (m_services.socialConnected && m_services.socialConnected() && m_services.awaitFriends) {
        // The notification may come after the door is gone, so the callback holds no owning
        // pointer and checks before it calls.
        std::weak_ptr<MainMenuEntry> weak = std::static_pointer_cast<MainMenuEntry>(shared_from_this());
        m_services.awaitFriends([weak, fill] {
            if (auto self = weak.lock()) self->fillFriends(fill);
        });
    }
}

// Once per fill of the panel: the friends whose level lies between the
// room's and the comparison room's (or the highest level).
void MainMenuEntry::fillFriends(int fill) {
    if (fill != m_fill || m_friendsFilled || !m_clip) return;
    // Set before the checks below, so a second notification for the same filling does nothing even
    // when this one ends early.
    m_friendsFilled = true;
    const content::RoomData* comparison = m_services.findRoom ? m_services.findRoom(m_comparisonId) : nullptr;
    if (m_services.mobile) return;
    rt::DisplayObjectContainer* in = info();
    auto strip = in ? in->getChildByNameAs<rt::MovieClip>("friends") : nullptr;
    if (!strip) return;
    showChild(m_clip.get(), "friends", true);
    strip->setVisible(true);
    const std::int32_t top = m_services.maxLevel ? m_services.maxLevel() : std::numeric_limits<std::int32_t>::max();
    // For a room of level 5 and a comparison room of level 12 the band is 5 to 12. When the
    // comparison room is not found or has level 0, the highest level closes the band, or the
    // largest 32-bit number if no such level is known.
    const std::int32_t high = comparison && comparison->level != 0 ? comparison->level : top;
    std::vector<LobbyFriend> all;
    if (m_services.friends)
        if (auto known = m_services.friends()) all = std::move(*known);
    // The strip object is made on first use and refilled afterwards. Its click handler copies
    // profileOf instead of capturing this, so it does not depend on the entry.
    if (!m_friends)
        m_friends = std::make_unique<FriendsStrip>(fw::AppContext::current().loop(), [open = m_services.profileOf](const std::string& user) {
            rt::callHook(open, "lobby doors: profileOf", user);
        });
    m_friends->fill(strip, friendsInBand(all, m_level, high));
}

// A rescue room counts down to its end date in the units its view shows
// (a view without days counts the whole days in its hours).
void MainMenuEntry::startCountdown(const content::RoomData& room, rt::DisplayObjectContainer* in) {
    // The previous room's timer has to end first, or its ticks would write into the same digits.
    if (m_countdown) m_countdown->destroy();
    m_countdown.reset();
    auto view = in->getChildByNameAs<rt::DisplayObjectContainer>("countdown");
    // Held weakly because the view belongs to the door's art; onCountdownTick() skips the tick
    // once the view is gone.
    m_countdownView = view;
    if (!view) return;
    const std::string units = fw::countdownUnits(*view);
    if (units.empty()) return;
    // No digits tick for a room whose end has passed.
    for (const char* name : {"days1", "days2", "hrs1", "hrs2", "mins1", "mins2"}) putText(view.get(), name, "");
    std::weak_ptr<MainMenuEntry> weak = std::static_pointer_cast<MainMenuEntry>(shared_from_this());
    // The end date is kept in seconds and the countdown runs in milliseconds, hence the factor:
    // 1,000 becomes 1,000,000.
    m_countdown = std::make_unique<fw::Countdown>(
        fw::AppContext::current().loop(), static_cast<double>(room.endDate) * 1000.0,
        [weak](const fw::Countdown::Remaining& left) {
            if (auto self = weak.lock()) self->onCountdownTick(left);
        },
        0, units, m_services.clock);
}

void MainMenuEntry::onCountdownTick(const fw::Countdown::Remaining& left) {
    auto view = m_countdownView.lock();
    if (!view) return;
    fw::writeCountdownDigits(*view, left);
}

void MainMenuEntry::onInfo() {
    if (m_infoOpen) return;
    if (!m_services.openInfo) {
        fw::Dev::log("room info: not available");
        return;
    }
    // Raised before the popup is opened, so a closed callback that runs straight away still leaves
    // the flag down. Until that callback comes, further clicks are ignored.
    m_infoOpen = true;
    std::weak_ptr<MainMenuEntry> weak = std::static_pointer_cast<MainMenuEntry>(shared_from_this());
    m_services.openInfo(m_roomId, m_special, [weak] {
        if (auto self = weak.lock()) self->infoPopupClosed();
    });
}

void MainMenuEntry::play() {
    if (!unlocked()) return;
    // The quest state is asked at every press and not remembered from updateInfo(), so a quest
    // finished in between counts.
    const bool questDone =
        m_services.openers.questAlreadyCompleted ? m_services.openers.questAlreadyCompleted() : false;
    switch (playRoute(m_roomId, m_services.openers.surpriseRoomId, questDone)) {
    case PlayRoute::MegaCard:
        if (m_services.hideBarButtons) m_services.hideBarButtons();
        LobbyOpeners::open(m_services.openers.megaCardRoom, "mega card room");
        break;
    case PlayRoute::SlotMachine:
        LobbyOpeners::open(m_services.openers.slotMachine, "slot machine");
        break;
    case PlayRoute::Tournament:
        openTournament();
        break;
    case PlayRoute::QuestLimit:
        if (auto notice = AssetFail::make(std::string("You reached the maximum Playable Count, Come back tomorrow"), 5000))
            fw::UIManager::i()->addPopUpScreen(notice);
        break;
    case PlayRoute::Room:
        if (m_services.hideButtonSetting) m_services.hideButtonSetting();
        if (m_services.entry)
            m_services.entry->playRoom(m_roomId);
        else
            rt::emptyHook("lobby doors: entry");
        break;
    }
}

// The menu opens whether the picture came or not; a second press while it
// loads does nothing.
void MainMenuEntry::openTournament() {
    if (!m_services.loadTournamentBackground) {
        LobbyOpeners::open(m_services.openers.tournamentMenu, "tournament menu");
        return;
    }
    if (m_tournamentLoading) return;
    m_tournamentLoading = true;
    if (m_services.showLoading) m_services.showLoading();
    std::weak_ptr<MainMenuEntry> weak = std::static_pointer_cast<MainMenuEntry>(shared_from_this());
    // The entry can still be owned somewhere after its life as a component has ended, so the
    // callback checks this token in addition to the weak pointer.
    std::weak_ptr<bool> alive = lifetime().token();
    // A copy is taken because destroy() empties m_services, and the callback must still be able to
    // lift the overlay afterwards.
    auto services = m_services;
    m_services.loadTournamentBackground([weak, alive, services](std::shared_ptr<rt::BitmapData> picture) {
        // A lobby gone while the picture loaded opens nothing, but the
        // overlay still comes off.
        auto self = weak.lock();
        const auto on = alive.lock();
        if (!self || !on || !*on) {
            if (services.hideLoading) services.hideLoading();
            return;
        }
        // Cleared before the menu opens, so the door can be pressed again later. The overlay comes
        // off last and covers the change of background; a null picture leaves the background as it
        // is.
        self->m_tournamentLoading = false;
        LobbyOpeners::open(services.openers.tournamentMenu, "tournament menu");
        if (picture && services.changeBackGround) services.changeBackGround(std::move(picture));
        if (services.hideLoading) services.hideLoading();
    });
}

// The friends strip and the countdown go first, while the clip they draw into is still held; the
// base class is torn down last.
void MainMenuEntry::destroy() {
    m_friends.reset();
    if (m_countdown) m_countdown->destroy();
    m_countdown.reset();
    m_playBtn.reset();
    m_infoBtn.reset();
    m_services = {};
    m_clip.reset();
    fw::Component::destroy();
}

} // namespace lobby
