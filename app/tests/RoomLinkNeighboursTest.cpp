// The room link's neighbours: each left out is listed by name while its
// hooks live, and the hooks reach each feature in the order the room needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/room/RoomLink.h"
#include "app/room/RoomLinkNeighbours.h"
#include "content/Rooms.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::RoomLinkNeighbours;

// Every neighbour over one object, writing what it was asked in one record.
class RoomLinkFakes final : public bingo::RoomLinkStartup,
                           public bingo::RoomLinkTutorial,
                           public bingo::RoomLinkContent,
                           public bingo::RoomLinkStore,
                           public bingo::RoomLinkBonus,
                           public bingo::RoomLinkSurprise,
                           public bingo::RoomLinkEconomy,
                           public bingo::RoomLinkCampaigns,
                           public bingo::RoomLinkMusic,
                           public bingo::RoomLinkRootServices {
public:
    const content::RoomRoles* roles() override { return nullptr; }
    bool roomDownloaded(int) override { return false; }
    bool saveLoaded() override { return true; }
    void closeLoadQueue() override { note("queue closed"); }
    void openLoadQueue() override { note("queue open"); }
    bool appActive() override { return true; }
    bool basicTutorialDone() override { return true; }
    std::string resolveAsset(const std::string& path) override { return "cache/" + path; }
    bool noMoney(bool, const std::string& what, std::function<void()>) override {
        note("no money " + what);
        return storeOpen;
    }
    void openPowerUps() override {}
    void openCoins() override {}
    void openTickets() override {}
    bool buyCoinItem(const std::string& item, std::function<void()> bought, std::function<void()>) override {
        if (!storeOpen) return false;
        note("bought " + item);
        bought();
        return true;
    }
    std::vector<std::string> packPowerUps() override { return {}; }
    bool roundPlayed() override { return storeOpen; }
    void openSlotMachine() override { note("slots"); }
    bool slotsOffered() override { return true; }
    bool adAvailable() override { return false; }
    void cardsShown() override { note("cards shown"); }
    void countCardsShown() override { note("quest counted"); }
    int playerLevel() override { return 7; }
    bool restartSession(std::function<void()> joined) override {
        if (!sessionOpen) return false;
        joined();
        return true;
    }
    bool outOfTicketsLimited(int) override { return false; }
    void showOutOfTicketsOffer() override {}
    void roundOverInterstitial() override {}
    void playRoomMusic(int) override {}
    void setMusicEnabled(bool) override {}
    void pauseRoomTrack() override { note("track paused"); }
    void showLoading(const std::string&) override {}
    void setMsgLoading(const std::string&) override {}
    void hideLoading() override {}
    std::shared_ptr<rt::Sprite> worldLayer() override { return nullptr; }
    void openHelp() override {}
    void openPuppiesHelp() override {}
    void showIncentiveAd() override {}
    void track(const std::string&, const std::map<std::string, std::string>&) override {}
    void switchToMainMenu() override { note("lobby"); }
    void switchToInGame() override {}
    void leaveToLobby() override {}
    void hideTopBar() override {}
    bool roomOpenToPlayer(int roomId) override { return roomId != lockedRoom; }
    void wireSpecialRooms(bingo::round::SpecialRoomHooks&, bingo::round::Room&,
                          std::function<bingo::round::BingoWorld*()>) override {}

    void note(std::string line) { record.push_back(std::move(line)); }
    bool storeOpen = true;
    bool sessionOpen = true;
    int lockedRoom = 0;
    std::vector<std::string> record;
};

RoomLinkNeighbours everyRoomLinkNeighbour(const std::shared_ptr<RoomLinkFakes>& all) {
    RoomLinkNeighbours n;
    n.startup = all;
    n.tutorial = all;
    n.content = all;
    n.store = all;
    n.bonus = all;
    n.surprise = all;
    n.economy = all;
    n.campaigns = all;
    n.music = all;
    n.root = all;
    return n;
}

bool roomLinkReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

struct RoomLinkMissingCase {
    const char* name;
    void (*leaveOut)(RoomLinkNeighbours&);
};

class RoomLinkMissingNeighbours : public ::testing::TestWithParam<RoomLinkMissingCase> {};

TEST_P(RoomLinkMissingNeighbours, AreListedByNameWhileTheHooksLive) {
    const RoomLinkMissingCase& c = GetParam();
    RoomLinkNeighbours n = everyRoomLinkNeighbour(std::make_shared<RoomLinkFakes>());
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    const std::string slot = std::string("room link neighbours: ") + c.name;
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        const bingo::RoomLinkHooks hooks = bingo::roomLinkHooksOf(n);
        EXPECT_TRUE(roomLinkReported(slot)) << c.name;
    }
    EXPECT_FALSE(roomLinkReported(slot)) << c.name << ": the hooks are gone";
}

INSTANTIATE_TEST_SUITE_P(
    RoomLinkNeighbours, RoomLinkMissingNeighbours,
    ::testing::Values(RoomLinkMissingCase{"startup", [](RoomLinkNeighbours& n) { n.startup.reset(); }},
                      RoomLinkMissingCase{"tutorial", [](RoomLinkNeighbours& n) { n.tutorial.reset(); }},
                      RoomLinkMissingCase{"content", [](RoomLinkNeighbours& n) { n.content.reset(); }},
                      RoomLinkMissingCase{"store", [](RoomLinkNeighbours& n) { n.store.reset(); }},
                      RoomLinkMissingCase{"bonus", [](RoomLinkNeighbours& n) { n.bonus.reset(); }},
                      RoomLinkMissingCase{"surprise", [](RoomLinkNeighbours& n) { n.surprise.reset(); }},
                      RoomLinkMissingCase{"economy", [](RoomLinkNeighbours& n) { n.economy.reset(); }},
                      RoomLinkMissingCase{"campaigns", [](RoomLinkNeighbours& n) { n.campaigns.reset(); }},
                      RoomLinkMissingCase{"music", [](RoomLinkNeighbours& n) { n.music.reset(); }},
                      RoomLinkMissingCase{"root", [](RoomLinkNeighbours& n) { n.root.reset(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Every hook the room link checks is filled from a full set, so the link's
// own report lists nothing.
TEST(RoomLinkNeighbours, AFullSetLeavesNoHookOfTheLinkEmpty) {
    const bingo::RoomLinkHooks hooks = bingo::roomLinkHooksOf(everyRoomLinkNeighbour(std::make_shared<RoomLinkFakes>()));
    // The round's summary, items and counters are set on the link once the
    // record's owners exist, not by its neighbours.
    const std::vector<std::string> laterOnes{"room link: openSummary", "room link: collectibleWon",
                                             "room link: itemPicturePath"};
    EXPECT_EQ(hooks.missingSlots(), laterOnes);
}

// Back to the lobby reopens the deferred queue first; a locked slot machine
// room does not open; a store or a session that is not there yet still ends
// the room's wait (the popup's close, the failed purchase, the failed restart).
TEST(RoomLinkNeighbours, TheRoomsWaysOutEndEvenWhenTheirOwnerIsNotMadeYet) {
    auto all = std::make_shared<RoomLinkFakes>();
    const bingo::RoomLinkHooks hooks = bingo::roomLinkHooksOf(everyRoomLinkNeighbour(all));
    hooks.switchToMainMenu();
    hooks.openSlotMachine();
    all->lockedRoom = content::Rooms::kSlotMachineRoom;
    hooks.openSlotMachine();
    hooks.cardsShown();
    hooks.roomTrack(true);
    hooks.roomTrack(false);
    hooks.buyCoinItem("pack", [&] { all->note("bought ran"); }, [&] { all->note("failed ran"); });
    all->storeOpen = false;
    all->sessionOpen = false;
    hooks.noMoney(true, "cards", [&] { all->note("closed"); });
    hooks.buyCoinItem("pack", [&] { all->note("bought ran"); }, [&] { all->note("failed ran"); });
    hooks.restartSession([&] { all->note("joined"); }, [&](const std::string& why) { all->note("failed: " + why); });
    EXPECT_EQ(all->record, (std::vector<std::string>{"queue open", "lobby", "slots", "cards shown", "quest counted", "track paused",
                                                     "bought pack", "bought ran", "no money cards", "closed",
                                                     "failed ran", "failed: no session to restart"}));
    EXPECT_EQ(hooks.playerLevel(), 7);
    EXPECT_EQ(hooks.resolveAsset("a.png"), "cache/a.png");
}

} // namespace
