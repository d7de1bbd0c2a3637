// One rule decides whether a room can be entered, whichever button asks:
// a level-1 player is refused, and told why, by the top bar's limited-room
// and tournament buttons and by every entry through the shell (doors,
// campaigns, news, the rescue story) for a room above their level; at the
// room's level the same entry goes in.
#include <gtest/gtest.h>

#include <string>

#include "LockNotice.h"
#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "framework/locale/Locale.h"
#include "lobby/EntryChain.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "lobby/RoomStoryPopup.h"
#include "rooms/tournament/Tournament.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

struct LockedPlayer {
    LockedPlayer() : w("room-locks") {}
    void reachLobby() {
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_EQ(w.shell->economy()->level(), 1);
        link = w.shell->roomLink();
        ASSERT_NE(link, nullptr);
        w.runUntil([] { return false; }, 48);
        ASSERT_EQ(otherPopups(), "") << "the lobby settled without popups";
    }
    // Lets the entry start if it would; true when nothing was entered and
    // the lock notice (naming the room and its level) was shown.
    ::testing::AssertionResult refused(const content::RoomData& room) {
        const std::string text = lobby::unlockAtLevelText(room.level);
        const bool told = w.runUntil([&] {
            auto notice = apptest::popupOf<lobby::ErrorScreen>();
            return notice && apptest::showsText(notice->content().get(), text);
        }, 48);
        w.runUntil([] { return false; }, 48);
        if (link->entry().loadingGame() || link->world())
            return ::testing::AssertionFailure() << "a room was entered";
        if (!otherPopups().empty()) return ::testing::AssertionFailure() << "opened for the locked room: " << otherPopups();
        if (!told) return ::testing::AssertionFailure() << "no notice \"" << text << "\"";
        if (auto notice = apptest::popupOf<lobby::ErrorScreen>())
            if (auto shows = apptest::showsRoomLock(*notice, room); !shows) return shows;
        // The player closes the notice.
        if (auto notice = apptest::popupOf<lobby::ErrorScreen>()) notice->onCloseClick();
        if (!w.runUntil([] { return apptest::popupOf<lobby::ErrorScreen>() == nullptr; }, 24))
            return ::testing::AssertionFailure() << "the notice does not close";
        return ::testing::AssertionSuccess();
    }
    // Open popups other than the notice and the content downloads' own
    // notices, which come as their downloads end (the player closes them).
    static std::string otherPopups() {
        auto* manager = fw::UIManager::i();
        std::string names;
        if (!manager->popupScreens()) return names;
        const auto list = *manager->popupScreens();
        for (const auto& popup : list) {
            const std::string name = popup->className();
            if (name == "DownloadComplete") manager->removePopupScreen(popup);
            else if (!std::dynamic_pointer_cast<lobby::ErrorScreen>(popup)) names += name + " ";
        }
        return names;
    }
    // The bar's store button is on show: it and every group holding it visible.
    static bool barButtonsShown(rt::TestDriver& driver) {
        auto store = driver.find("buttonBar/storeBtn");
        if (!store || !store->stage()) return false;
        for (rt::DisplayObject* at = store.get(); at; at = at->parent())
            if (!at->visible()) return false;
        return true;
    }
    apptest::StartupWorld w;
    bingo::RoomLink* link = nullptr;
};

TEST(RoomLocksFlow, ALevelOnePlayerIsRefusedEveryLockedRoomWhicheverButtonAsks) {
    LockedPlayer p;
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    rt::TestDriver driver(p.w.shell->stage());
    const content::Rooms* rooms = p.w.shell->catalogue();
    ASSERT_NE(rooms, nullptr);

    // Every room above level 1 the catalogue holds, through the shell's one way in.
    int checked = 0;
    for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
        for (const auto& [id, room] : *table) {
            if (room.level <= 1) continue;
            p.w.enterRoom(id);
            EXPECT_TRUE(p.refused(room)) << "room " << id;
            ++checked;
        }
    EXPECT_GT(checked, 5);

    // The top bar's tournament button.
    const content::RoomData& tournament = rooms->specialRoomsData().count(rooms::Tournament::ROOM_ID)
                                              ? rooms->specialRoomsData().at(rooms::Tournament::ROOM_ID)
                                              : rooms->roomsData().at(rooms::Tournament::ROOM_ID);
    ASSERT_GT(tournament.level, 1);
    ASSERT_TRUE(p.w.runUntil([&] { return p.otherPopups().empty() && driver.click("tournamentRoom"); }, 200))
        << driver.lastError();
    EXPECT_TRUE(p.refused(tournament)) << "the top bar's tournament button";

    // The top bar's limited room: refused, and the bar keeps the lobby's
    // buttons (store, mail, wheel) it would have put away for the room.
    auto seasonal = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(driver.find("seasonalRooms"));
    ASSERT_TRUE(seasonal && seasonal->numChildren() > 0) << "the top bar shows the limited room";
    ASSERT_TRUE(p.barButtonsShown(driver)) << "before the limited room's button";
    auto button = seasonal->getChildAt(seasonal->numChildren() - 1);
    const rt::Rect box = button->getBounds(button->stage());
    driver.clickAt(box.x + box.width / 2, box.y + box.height / 2);
    // The button plays the room the room handle holds: its level is the one the notice names.
    const content::RoomData* named = nullptr;
    p.w.runUntil([&] {
        auto notice = apptest::popupOf<lobby::ErrorScreen>();
        auto name = notice ? apptest::findText(notice->content(), "txt_roomName") : nullptr;
        for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
            for (const auto& entry : *table)
                if (name && entry.second.level > 1 && name->text() == entry.second.name &&
                    apptest::showsText(notice->content().get(), lobby::unlockAtLevelText(entry.second.level)))
                    named = &entry.second;
        return named != nullptr;
    }, 48);
    EXPECT_TRUE(named && p.refused(*named)) << "the top bar's limited room";
    EXPECT_TRUE(p.barButtonsShown(driver)) << "the lobby's buttons after the refused limited room";

    // At the room's level the same way in enters it.
    p.w.reachLevelOf(2);
    p.w.enterRoom(2);
    EXPECT_TRUE(p.w.runUntil([&] { return p.link->entry().loadingGame() || p.link->world(); }, 200));
}

// The rescue room's story, as the lobby's entry popups bring it: its Play
// now enters the room for a player at the room's level, and tells a player
// below it the level instead of only closing.
struct StoryCase {
    const char* name;
    bool atRoomLevel;
};

class RescueStoryPlay : public ::testing::TestWithParam<StoryCase> {};

TEST_P(RescueStoryPlay, PlayNowEntersTheRescueRoomOnlyAtItsLevel) {
    const StoryCase c = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w(std::string("rescue-play-") + c.name, o);
    w.firstLobbyPopups = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    const content::RoomData* rescue = w.shell->catalogue()->rescueRoomData();
    ASSERT_NE(rescue, nullptr);
    ASSERT_GT(rescue->level, 1);
    if (c.atRoomLevel) w.reachLevel(rescue->level);
    // The entry popups before the story are closed as the player closes them.
    std::shared_ptr<lobby::RoomStoryPopup> story;
    for (int step = 0; step < 20 && !story; ++step) {
        w.runUntil([] { return false; }, 30);
        if ((story = apptest::popupOf<lobby::RoomStoryPopup>())) break;
        fw::UIManager::i()->removeAllPopupScreens();
        w.shell->entryChain()->doAnimations();
    }
    ASSERT_NE(story, nullptr) << "the lobby brought no rescue story";
    rt::TestDriver driver(w.shell->stage());
    // Below the room's level the last page offers no "Play now" the lobby
    // would refuse, only "Continue".
    const char* action = c.atRoomLevel ? "playNowBtn" : "letsGoBtn";
    const auto shown = [&](const char* name) {
        auto button = driver.find(name);
        return button && button->visible();
    };
    for (int page = 0; page < 10 && !shown(action); ++page) {
        ASSERT_TRUE(driver.click("nextBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 6);
    }
    ASSERT_TRUE(shown(action)) << "the last page's " << action;
    ASSERT_EQ(shown("playNowBtn"), c.atRoomLevel) << "Play now offered below the room's level";
    ASSERT_TRUE(driver.click(action)) << driver.lastError();
    bingo::RoomLink* link = w.shell->roomLink();
    if (c.atRoomLevel) {
        EXPECT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
        EXPECT_EQ(link->entry().loadRoomId(), rescue->id);
        return;
    }
    EXPECT_TRUE(story->closed()) << "Continue closes the story";
    w.runUntil([] { return false; }, 48);
    EXPECT_EQ(apptest::popupOf<lobby::ErrorScreen>(), nullptr) << "nothing offered was refused";
    EXPECT_FALSE(link->entry().loadingGame() || link->world()) << "the locked rescue room was entered";
}

INSTANTIATE_TEST_SUITE_P(Levels, RescueStoryPlay, ::testing::Values(StoryCase{"below", false}, StoryCase{"at", true}),
                         [](const ::testing::TestParamInfo<StoryCase>& param) { return std::string(param.param.name); });

} // namespace
