// The entry chain's neighbours of the other features: each left out is
// listed by name while the chain's hooks live; a starter pack that did not
// show lets the chain go on, the experience reset and the free spins redraw
// the top bar's counter only when their owner changed it, and the lobby is
// current only once switched to and on show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/EntryChainNeighbours.h"
#include "lobby/EntryChain.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::EntryChainNeighbours;

// Every neighbour over one object, with what the chain asked of it.
class EntryChainFakes final : public bingo::EntryChainStartUp,
                              public bingo::EntryChainPlatform,
                              public bingo::EntryChainStore,
                              public bingo::EntryChainEconomy,
                              public bingo::EntryChainBonus,
                              public bingo::EntryChainTutorial,
                              public bingo::EntryChainSocial,
                              public bingo::EntryChainSpecialRooms,
                              public bingo::EntryChainSummary,
                              public bingo::EntryChainCampaigns,
                              public bingo::EntryChainLobbyScreen,
                              public bingo::EntryChainRootServices {
public:
    // Answers not tied to a flag below are fixed, so a test that flips one flag changes one
    // condition and leaves the rest of the chain's view as it was.
    bool standaloneWeb() override { return false; }
    // The action runs inside the call, so anything the chain queues has finished by the time the
    // hook returns and no test has to pump a loop.
    void queue(std::function<void()> action, const std::string&) override { action(); }
    bool hasRecord() override { return true; }
    bool recordLoaded() override { return recordIsLoaded; }
    // Only "seen" has a stored value; any other key gives the caller's fallback back. The answer
    // does not depend on recordIsLoaded, so an empty result for "seen" before loading can only
    // come from the hook holding the read back.
    nlohmann::json attribute(const std::string& key, const nlohmann::json& otherwise) override {
        return key == "seen" ? nlohmann::json(true) : otherwise;
    }
    // Keeps the key and whether the save was immediate, and drops the value: "seen" written with
    // saveNow set is logged as "seen saved", without it as plain "seen".
    void setAttribute(const std::string& key, const nlohmann::json&, bool saveNow) override {
        written.push_back(key + (saveNow ? " saved" : ""));
    }
    bool webGuest() override { return false; }
    bool guestFirstTime() override { return false; }
    bool merging() override { return false; }
    bool upsellShowing() override { return false; }
    bool openAccountCreation(const std::string&) override { return true; }
    bool interstitialEnabled() override { return false; }
    bool promotionWindow() override { return false; }
    bool friendsLoaded() override { return true; }
    std::string gameData(const std::string&, const std::string&) override { return {}; }
    std::string fileUrl(const std::string& path) override { return path; }
    // Loading succeeds at once, before the call returns; the failure callback is dropped and never
    // runs.
    void loadLibrary(const std::string&, std::function<void()> loaded, std::function<void(const std::string&)>) override {
        loaded();
    }
    void requestPlacement(const std::string&) override {}
    void checkNotifications() override {}
    bool giftRecordsLoaded() override { return true; }
    bool giftWaiting() override { return false; }
    std::optional<nlohmann::json> nextGift() override { return std::nullopt; }
    void takeGift() override {}
    void listenForGifts(std::function<bool()>, std::function<bool()>, std::function<void()>) override {}
    bool storeOpen() override { return false; }
    bool vipPopupDue() override { return false; }
    void openVipPopup() override {}
    bool starterPackAvailable() override { return true; }
    // The return value tells the chain whether a pack really came up, separately from
    // starterPackAvailable, which says yes throughout. That makes "available but not shown"
    // reachable.
    bool openStarterPack() override { return packShows; }
    bool starterPackShown() override { return false; }
    void forgetStarterPackShown() override {}
    bool promotionAvailable() override { return false; }
    void openPromotion() override {}
    void resetPromotionSessions() override {}
    void openStorePromotion(const std::string&, int) override {}
    bool sessionConnected() override { return true; }
    bool paymentsReady() override { return true; }
    // True means the owner changed the experience; the hook decides from this answer whether the
    // counter is redrawn.
    bool resetXp() override { return economyResets; }
    void refundAtNextLoad() override {}
    int playerLevel() override { return 1; }
    bool hasWallet() override { return true; }
    std::string creditGift(int, long long, const std::vector<std::string>&) override { return {}; }
    void stampDailyTimes() override {}
    void openWheelIntro() override {}
    void checkWeeklyBonus() override {}
    bool addSpins(int) override { return spinsAdded; }
    bool roomTutorialShowing() override { return false; }
    bool tutorialShowing() override { return false; }
    bool basicTutorialDone() override { return true; }
    void startIfDue() override {}
    bool inboxHasNew() override { return false; }
    void openInbox() override {}
    void syncQuests() override {}
    bool collectionCompleted() override { return false; }
    // With popups installed the popup closes immediately, so `closed` has already run when true is
    // returned. Without them `closed` is never called and false is the only signal the caller
    // gets.
    bool showCollectionComplete(std::function<void()> closed) override {
        if (popupsInstalled) closed();
        return popupsInstalled;
    }
    void openWhatsNewCampaign() override {}
    void continueLobbyPopups() override { ++continued; }
    bool onShow() override { return lobbyOnShow; }
    int instances() override { return 1; }
    void showTopBar() override {}
    bool hasTeamBoard() override { return false; }
    void collapseTeamBoard() override {}
    void acceptDoorMoves() override {}
    std::optional<std::int32_t> rescueRoom() override { return std::nullopt; }
    // Keeps each kind in call order, so a test comparing the whole list also catches a second
    // redraw or one of the wrong counter.
    void refreshTopBar(const std::string& kind) override { refreshed.push_back(kind); }
    // This and lobbyStaysOnShow share one flag and change together, while onShow has its own. A
    // lobby that is built but not yet switched to is therefore switchedToLobby false with
    // lobbyOnShow true.
    bool inLobby() override { return switchedToLobby; }
    bool lobbyStaysOnShow() override { return switchedToLobby; }
    void showLoading() override {}
    void hideLoading() override {}

    // The flags start on the path where everything works. They are read at the moment of each
    // call, so a test has to set its flag before it calls the hook, not necessarily before the
    // hooks are filled.
    bool recordIsLoaded = true;
    bool popupsInstalled = true;
    std::vector<std::string> written;
    bool packShows = true;
    bool economyResets = true;
    bool spinsAdded = true;
    bool lobbyOnShow = true;
    bool switchedToLobby = true;
    int continued = 0;
    std::vector<std::string> refreshed;
};

// The list is positional: twelve copies of one pointer, each converted to the interface its slot
// takes, so a slot added to the set needs an entry here too. All share ownership, so resetting one
// slot leaves the object alive for the others.
EntryChainNeighbours allOf(const std::shared_ptr<EntryChainFakes>& fakes) {
    return {fakes, fakes, fakes, fakes, fakes, fakes, fakes, fakes, fakes, fakes, fakes, fakes};
}

bool chainNeighbourListed(const std::string& slot) {
    // The list is asked for afresh on each call and belongs to no particular hooks object, so the
    // answer holds only for that moment. The match is on the whole text, prefix included.
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

TEST(EntryChainNeighbours, EachLeftOutIsListedWhileTheHooksLive) {
    // Each row pairs a slot's name, as it ends the listed text, with a lambda emptying that slot.
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*leaveOut)(EntryChainNeighbours&);
    } cases[] = {
        {"startup", [](EntryChainNeighbours& n) { n.startup.reset(); }},
        {"platform", [](EntryChainNeighbours& n) { n.platform.reset(); }},
        {"store", [](EntryChainNeighbours& n) { n.store.reset(); }},
        {"economy", [](EntryChainNeighbours& n) { n.economy.reset(); }},
        {"bonus", [](EntryChainNeighbours& n) { n.bonus.reset(); }},
        {"tutorial", [](EntryChainNeighbours& n) { n.tutorial.reset(); }},
        {"social", [](EntryChainNeighbours& n) { n.social.reset(); }},
        {"specialRooms", [](EntryChainNeighbours& n) { n.specialRooms.reset(); }},
        {"summary", [](EntryChainNeighbours& n) { n.summary.reset(); }},
        {"campaigns", [](EntryChainNeighbours& n) { n.campaigns.reset(); }},
        {"lobby", [](EntryChainNeighbours& n) { n.lobby.reset(); }},
        {"root", [](EntryChainNeighbours& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<EntryChainFakes>();
    for (const auto& c : cases) {
        const std::string slot = std::string("entry chain neighbours: ") + c.name;
        {
            // A new full set for each row: leaveOut empties one slot and the fill then takes the
            // set by move, so `n` must not be read after that.
            EntryChainNeighbours n = allOf(fakes);
            c.leaveOut(n);
            // Declared inside the inner block so that it is destroyed before the last check of the
            // pass, which depends on the hooks being gone.
            lobby::EntryChainHooks hooks;
            bingo::fillEntryChainFeatures(hooks, std::move(n));
            EXPECT_TRUE(chainNeighbourListed(slot)) << c.name;
            for (const auto& other : cases) {
                // Comparing the pointers is enough, since both loops walk the same array and a
                // row's name has the same address in each. The eleven other names are then checked
                // to be absent.
                if (other.name == c.name) continue;
                EXPECT_FALSE(chainNeighbourListed(std::string("entry chain neighbours: ") + other.name))
                    << other.name << " with " << c.name << " left out";
            }
        }
        // The entry has to go with the hooks. Were it to stay, the next pass would find it among
        // the names that must not be listed: "startup" would still be there while "platform" is
        // left out.
        EXPECT_FALSE(chainNeighbourListed(slot)) << c.name << ": the hooks are gone";
    }
}

TEST(EntryChainNeighbours, AStarterPackThatDidNotShowLetsTheChainGoOn) {
    for (const bool shows : {true, false}) {
        // A new object for each pass, so the count of continued popups starts from zero.
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->packShows = shows;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        // Checked first because open() is only meaningful for a pack on offer; a failure here ends
        // the test rather than blaming the count below.
        ASSERT_TRUE(hooks.starterPack.available());
        hooks.starterPack.open();
        // With packShows false, openStarterPack returns false and the hook itself must call
        // continueLobbyPopups, giving exactly 1. With it true the count stays 0, as the chain
        // waits behind the open pack.
        EXPECT_EQ(fakes->continued, shows ? 0 : 1) << (shows ? "shown" : "not shown");
    }
}

TEST(EntryChainNeighbours, TheExperienceResetRedrawsItsCounterOnlyWhenDone) {
    for (const bool resets : {true, false}) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->economyResets = resets;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        hooks.resetXp();
        // When the owner answers false the list must be empty: no counter of any kind is redrawn,
        // not merely no "XP".
        EXPECT_EQ(fakes->refreshed, resets ? std::vector<std::string>{"XP"} : std::vector<std::string>{});
    }
}

TEST(EntryChainNeighbours, FreeSpinsRedrawTheirCounterOnlyWhenAdded) {
    for (const bool added : {true, false}) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->spinsAdded = added;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        // The fake ignores the amount, so 3 is arbitrary here; only the owner's yes or no decides
        // the redraw.
        hooks.addSpins(3);
        EXPECT_EQ(fakes->refreshed, added ? std::vector<std::string>{"Spins"} : std::vector<std::string>{});
    }
}

// The chain's passes run only in the lobby the player switched to; a lobby
// still built under the loading screen, or a room's screen, is not current.
TEST(EntryChainNeighbours, TheLobbyIsCurrentOnlyOnceSwitchedToAndOnShow) {
    const struct {
        // The first two columns are set on the fakes, the last two are expected. `current` needs
        // both inputs, while `inRoom` is the opposite of onShow whatever `switched` says. In the
        // second row, false and true, the player is thus neither in a current lobby nor in a room.
        bool switched, onShow, current, inRoom;
    } cases[] = {
        {true, true, true, false},
        {false, true, false, false},
        {true, false, false, true},
        {false, false, false, true},
    };
    for (const auto& c : cases) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->switchedToLobby = c.switched;
        fakes->lobbyOnShow = c.onShow;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        EXPECT_EQ(hooks.lobbyCurrent(), c.current) << c.switched << c.onShow;
        EXPECT_EQ(hooks.inRoom(), c.inRoom) << c.switched << c.onShow;
    }
}

// The chain reads and writes the player's record only once it has loaded;
// a write is saved at once.
TEST(EntryChainNeighbours, TheRecordIsReadAndWrittenOnlyOnceLoaded) {
    for (const bool loaded : {true, false}) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->recordIsLoaded = loaded;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        EXPECT_EQ(hooks.saveLoaded(), loaded);
        // Before loading the result is a null value, although the fake would have answered true
        // for "seen".
        EXPECT_EQ(hooks.attribute("seen"), loaded ? nlohmann::json(true) : nlohmann::json()) << loaded;
        hooks.setAttribute("seen", true);
        // One comparison covers both rules: loaded gives "seen saved", which shows the write
        // reached the record with an immediate save, and not loaded leaves the list empty.
        EXPECT_EQ(fakes->written, loaded ? std::vector<std::string>{"seen saved"} : std::vector<std::string>{}) << loaded;
    }
}

// A completed collection's popup goes on with the entry popups when it
// closes; without the reward popups nothing opens and nothing goes on.
TEST(EntryChainNeighbours, ACompletedCollectionsPopupGoesOnWhenItCloses) {
    for (const bool installed : {true, false}) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->popupsInstalled = installed;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        hooks.showCollectionComplete();
        // The reverse of the starter pack: there a popup that did not show moves the chain on,
        // here it must not. Installed, the close callback runs once and gives 1; not installed,
        // the false return must leave the count at 0.
        EXPECT_EQ(fakes->continued, installed ? 1 : 0) << installed;
    }
}

} // namespace
