// The lobby's entry popups on the virtual clock: which popups a pass opens,
// in which order, as the player closes them one by one; the deferred queue
// runs one action per frame, as the post-loader does.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

#include "lobby/EntryChain.h"
#include "runtime/core/Loop.h"
#include "runtime/tween/Tweener.h"

namespace {

struct ChainWorld {
    rt::Loop loop{true};
    rt::Tweener tweener{loop};
    std::deque<std::pair<std::string, std::function<void()>>> queued;
    std::vector<std::string> popups; // open, oldest first
    std::vector<std::string> opened; // every popup opened, in order
    std::map<std::string, nlohmann::json> save;
    bool mobile = false, amazon = false;
    bool tutorialDone = true, tutorialShowing = false, interstitial = false;
    bool inboxNew = false, collectionDone = false, starterPack = false, rescue = false, vipDue = false;
    std::deque<nlohmann::json> gifts;
    int spinsAdded = 0, placements = 0, lobby = 1, topBarShown = 0;
    bool lobbyCurrent = true;
    std::unique_ptr<lobby::EntryChain> chain;

    void openPopup(const std::string& name) {
        popups.push_back(name);
        opened.push_back(name);
    }

    void build() {
        lobby::EntryChainHooks h;
        h.mobile = mobile;
        h.amazon = amazon;
        h.queue = [this](std::function<void()> action, const std::string& id) { queued.emplace_back(id, std::move(action)); };
        h.popupListIdle = [this] { return popups.empty(); };
        h.noPopupOpen = [this] { return popups.empty(); };
        h.storeOpen = [this] { return std::find(popups.begin(), popups.end(), "store") != popups.end(); };
        h.lobbyCurrent = [this] { return lobbyCurrent; };
        h.inRoom = [] { return false; };
        h.lobbyInstance = [this] { return lobby; };
        h.saveLoaded = [] { return true; };
        h.attribute = [this](const std::string& key) { return save.count(key) ? save[key] : nlohmann::json(); };
        h.setAttribute = [this](const std::string& key, const nlohmann::json& v) { save[key] = v; };
        h.nowMs = [this] { return static_cast<double>(loop.nowMs()); };
        h.showRefundNotice = [this](const std::string& text, std::function<void()> closed) {
            openPopup("refund:" + text);
            loop.setTimeout(lobby::EntryChain::kRefundCloseMs, [this, closed] {
                closed(); // before it leaves the list, as the notice does
                popups.erase(popups.begin());
            });
        };
        h.showTopBar = [this] { ++topBarShown; };
        h.tutorialShowing = [this] { return tutorialShowing; };
        h.basicTutorialDone = [this] { return tutorialDone; };
        h.showLoading = [this] { opened.push_back("loading"); };
        h.hideLoading = [] {};
        h.resetXp = [] {};
        h.stampDailyTimes = [](double) {};
        h.startTutorial = [this] {
            tutorialShowing = true;
            openPopup("tutorial");
        };
        h.giftRecordsLoaded = [] { return true; };
        h.giftWaiting = [this] { return !gifts.empty(); };
        h.nextGift = [this]() -> std::optional<nlohmann::json> {
            if (gifts.empty()) return std::nullopt;
            return gifts.front();
        };
        h.takeGift = [this] { gifts.pop_front(); };
        h.openGiftPopup = [this](const nlohmann::json& g) {
            openPopup("gift:" + g.value("id", ""));
            return true;
        };
        h.inboxHasNew = [this] { return inboxNew; };
        h.openInbox = [this] {
            inboxNew = false;
            openPopup("inbox");
        };
        h.interstitialEnabled = [this] { return interstitial; };
        h.requestPlacement = [this](const std::string&) { ++placements; };
        h.collectionCompleted = [this] { return collectionDone; };
        h.showCollectionComplete = [this] {
            collectionDone = false;
            openPopup("collection");
        };
        h.hasTeamBoard = [] { return true; };
        h.sessionConnected = [] { return true; };
        h.paymentsReady = [] { return true; };
        h.starterPack.available = [this] { return starterPack; };
        h.starterPack.open = [this] { openPopup("starterPack"); };
        h.friendsLoaded = [] { return true; };
        h.whatsNewActive = [] { return true; };
        h.openWhatsNew = [this] {
            openPopup("whatsNew");
            return true;
        };
        h.openAutoMode = [this](const std::string& panels) { openPopup(panels); };
        h.rescueRoom = [this]() -> std::optional<std::int32_t> {
            if (!rescue) return std::nullopt;
            return 5;
        };
        h.openStory = [this](std::int32_t id, int page, bool buttons) {
            openPopup("story:" + std::to_string(id) + ":" + std::to_string(page) + (buttons ? "" : ":short"));
        };
        h.openWheelIntro = [this] { openPopup("wheelIntro"); };
        h.vipPopupDue = [this] { return vipDue; };
        h.openVipPopup = [this] {
            vipDue = false;
            openPopup("vip");
        };
        h.addSpins = [this](int n) { spinsAdded += n; };
        chain = std::make_unique<lobby::EntryChain>(tweener, std::move(h));
    }

    // One frame: the oldest queued action runs, as the post-loader runs them.
    void frame() {
        if (!queued.empty()) {
            auto action = std::move(queued.front().second);
            queued.pop_front();
            action();
        }
        loop.advanceFrames(1);
    }
    void settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) frame();
    }
    // The player closes the oldest popup; a popup of the list starts a pass.
    void close() {
        ASSERT_FALSE(popups.empty());
        popups.erase(popups.begin());
        chain->doAnimations();
        settle();
    }
    // Passes and closes until nothing more opens.
    std::vector<std::string> walk() {
        chain->doAnimations();
        settle();
        for (int guard = 0; guard < 30 && !popups.empty(); ++guard) close();
        return opened;
    }
};

using Order = std::vector<std::string>;

TEST(EntryChain, ReturningWebPlayerMeetsEachFirstTimePopupOnceInOrder) {
    ChainWorld w;
    w.inboxNew = true;
    w.collectionDone = true;
    w.starterPack = true;
    w.rescue = true;
    w.build();
    EXPECT_EQ(w.walk(), (Order{"inbox", "collection", "starterPack", "whatsNew", "AutoModeHowItWorksPanels",
                               "story:5:1", "wheelIntro"}));
    EXPECT_EQ(w.spinsAdded, 5);
    EXPECT_EQ(w.save["seenRescueRoomStories"], ",5");
    EXPECT_EQ(w.save["seenAutoModePopup"], true);
    EXPECT_EQ(w.chain->journal().back(), "end");
    EXPECT_FALSE(w.chain->popupsShowed());

    // The same run, a new lobby after a room: nothing once-per-run comes back,
    // and the stories already told are not told again.
    w.opened.clear();
    ++w.lobby;
    EXPECT_EQ(w.walk(), Order{});

    // A second run of the same player: the rescue room's last page alone.
    ChainWorld next;
    next.save = w.save;
    next.rescue = true;
    next.build();
    EXPECT_EQ(next.walk(), (Order{"whatsNew", "story:5:0:short"}));
    EXPECT_EQ(next.spinsAdded, 0);
}

// The VIP popup the service's level made due opens after the completed
// collections and before the starter pack, once; a level told later, when
// the pass has ended, opens at the next pass.
TEST(EntryChain, TheVipPopupOpensBeforeTheStarterPackOnce) {
    ChainWorld w;
    w.collectionDone = true;
    w.starterPack = true;
    w.vipDue = true;
    w.save["seenAutoModePopup"] = true;
    w.save["showedWheelIntroductionPopup"] = 1;
    w.build();
    EXPECT_EQ(w.walk(), (Order{"collection", "vip", "starterPack", "whatsNew"}));
    w.opened.clear();
    w.vipDue = true;
    EXPECT_EQ(w.walk(), Order{"vip"});
}

// The list's end rebuilds the top bar a second later, unless the player has
// gone into a room meanwhile (a device's room has no lobby bar).
TEST(EntryChain, TheEndsTopBarRebuildWaitsForTheLobbyToStillBeOnShow) {
    for (const bool stays : {true, false}) {
        ChainWorld w;
        w.save["seenAutoModePopup"] = true;
        w.save["showedWheelIntroductionPopup"] = 1;
        w.build();
        w.walk();
        ASSERT_EQ(w.chain->journal().back(), "end");
        const int before = w.topBarShown;
        w.lobbyCurrent = stays;
        w.loop.advanceMs(lobby::EntryChain::kTopBarRebuildS * 1000 + 100);
        EXPECT_EQ(w.topBarShown, before + (stays ? 1 : 0)) << (stays ? "in the lobby" : "in a room");
    }
}

TEST(EntryChain, NewPlayerStartsTheTutorialAndNothingElseWhileItShows) {
    ChainWorld w;
    w.tutorialDone = false;
    w.inboxNew = true;
    w.build();
    w.chain->doAnimations();
    EXPECT_EQ(w.opened, Order{"loading"});
    EXPECT_EQ(w.chain->journal(), Order{"tutorial start"});
    w.settle();
    EXPECT_EQ(w.opened, (Order{"loading", "tutorial"}));
    EXPECT_TRUE(w.chain->flags().popupTutorialShowed);
    // Passes while the tutorial shows stop before every popup.
    w.chain->doAnimations();
    w.settle();
    EXPECT_EQ(w.opened, (Order{"loading", "tutorial"}));
    EXPECT_EQ(w.chain->journal().back(), "tutorial");
}

TEST(EntryChain, TutorialThatFindsAPopupOpenLeavesTheRetryToTheTopBar) {
    ChainWorld w;
    w.tutorialDone = false;
    w.build();
    w.chain->doAnimations();
    w.popups.push_back("other");
    w.settle();
    EXPECT_TRUE(w.chain->flags().shouldRetryShowTutorial);
    EXPECT_FALSE(w.chain->flags().popupTutorialShowed);
}

TEST(EntryChain, PendingRefundIsShownAloneAndItsClosePassSkipsWhatNeedsAFreeList) {
    ChainWorld w;
    w.inboxNew = true;
    w.build();
    w.chain->setRefundNotice("3 tickets");
    w.chain->doAnimations();
    w.settle();
    EXPECT_EQ(w.opened, Order{"refund:3 tickets"});
    // 4.5 s later it closes itself; the pass it starts still sees it open.
    w.loop.advanceMs(lobby::EntryChain::kRefundCloseMs);
    w.settle();
    EXPECT_EQ(w.chain->journal()[1], "whats new");
    EXPECT_EQ(w.opened, (Order{"refund:3 tickets", "whatsNew"}));
    w.close();
    EXPECT_EQ(w.opened, (Order{"refund:3 tickets", "whatsNew", "inbox"}));
}

TEST(EntryChain, StoreOpenStopsThePassAndItsCloseStartsTheNext) {
    ChainWorld w;
    w.inboxNew = true;
    w.build();
    w.popups.push_back("store");
    w.chain->doAnimations();
    w.settle();
    EXPECT_EQ(w.opened, Order{});
    EXPECT_EQ(w.chain->journal(), Order{"store"});
    w.close();
    EXPECT_EQ(w.opened, Order{"inbox"});
}

TEST(EntryChain, DeviceInterstitialMarksTheLobbyOncePerInstance) {
    ChainWorld w;
    w.mobile = true;
    w.interstitial = true;
    w.save["seenAutoModePopup"] = true;
    w.build();
    w.chain->doAnimations();
    w.settle();
    EXPECT_EQ(w.opened, Order{});
    EXPECT_EQ(w.placements, 1);
    // Marked though nothing showed: the friends event starts no pass for it.
    EXPECT_TRUE(w.chain->popupsShowed());
    EXPECT_EQ(w.chain->journal().back(), "interstitial");
    w.chain->doAnimations();
    EXPECT_EQ(w.chain->journal().back(), "end");
    ++w.lobby;
    EXPECT_FALSE(w.chain->popupsShowed());
    w.chain->doAnimations();
    EXPECT_EQ(w.chain->journal().back(), "interstitial");
    EXPECT_EQ(w.placements, 1); // the launch placement once per run
}

TEST(EntryChain, DeviceNotificationGiftOpensWhenTheListIsFree) {
    ChainWorld w;
    w.mobile = true;
    w.save["seenAutoModePopup"] = true;
    w.gifts.push_back({{"id", "g1"}});
    w.gifts.push_back({{"id", "g2"}});
    w.build();
    EXPECT_EQ(w.walk(), (Order{"gift:g1", "gift:g2"}));
    EXPECT_TRUE(w.gifts.empty());
}

TEST(EntryChain, FreeAutoModeOfferShowsUpToItsEndDateIncluded) {
    for (const double offset : {0.0, 1.0}) {
        ChainWorld w;
        w.mobile = true;
        w.save["seenAutoModePopup"] = true;
        w.build();
        const double end = static_cast<double>(w.loop.nowMs()) - offset;
        w.chain->hooks().autoModeFreeEndMs = [end] { return end; };
        w.chain->doAnimations();
        w.settle();
        const bool shown = !w.opened.empty() && w.opened[0] == "AutoModeFreePanels";
        EXPECT_EQ(shown, offset == 0) << offset;
    }
}

TEST(EntryChain, StarterPackAndPromotionShareOneOfferPerRunUntilAReset) {
    ChainWorld w;
    w.build();
    auto& h = w.chain->hooks();
    h.starterPack.available = [] { return true; };
    h.promotion.available = [] { return true; };
    h.promotion.open = [&w] { w.openPopup("promotion"); };
    w.chain->showStarterPackManagerPopup();
    w.chain->showPromotionPopup();
    EXPECT_EQ(w.opened, Order{"starterPack"});
    // A reset of the promotion does not reopen while the starter pack's flag holds.
    w.chain->flags().shouldResetPromotionPopup = true;
    w.chain->showPromotionPopup();
    EXPECT_EQ(w.opened, Order{"starterPack"});
    w.chain->flags().shouldResetStarterPackPromotionPopup = true;
    w.chain->showStarterPackManagerPopup(); // the reset clears the run's offer flag
    EXPECT_EQ(w.opened, (Order{"starterPack", "starterPack"}));
}

TEST(EntryChain, SeenStoriesAreWholeIds) {
    EXPECT_EQ(lobby::seenStories(",15"), (std::vector<std::string>{"15"}));
    EXPECT_EQ(lobby::seenStories(""), std::vector<std::string>{});
    EXPECT_EQ(lobby::seenStories(",5,15"), (std::vector<std::string>{"5", "15"}));
}

TEST(EntryChain, RescueRoomWhoseIdIsOnlyPartOfAnEntryCountsAsNew) {
    ChainWorld w;
    w.mobile = true;
    w.rescue = true;
    w.save["seenAutoModePopup"] = true;
    w.save["seenRescueRoomStories"] = ",15";
    w.build();
    EXPECT_EQ(w.walk(), Order{"story:5:1"});
    EXPECT_EQ(w.save["seenRescueRoomStories"], ",15,5");
}

} // namespace

namespace {

// The list's end is what the lobby's other notices wait for: a pass that
// stops at a popup (shown or still queued) has not reached it, the pass
// that finds nothing more has, a device's interstitial step included (it
// marks the lobby without a popup), and a new lobby starts without it.
TEST(EntryChain, TheListEndsOnlyWithThePassThatFindsNothingMore) {
    ChainWorld w;
    w.mobile = true;
    w.interstitial = true;
    w.rescue = true;
    w.build();
    EXPECT_FALSE(w.chain->listEnded()) << "before the first pass";
    w.chain->doAnimations();
    EXPECT_FALSE(w.chain->listEnded()) << "the explanation is queued, not shown yet";
    w.settle();
    ASSERT_EQ(w.popups, Order{"AutoModeHowItWorksPanels"});
    EXPECT_FALSE(w.chain->listEnded());
    w.close();
    ASSERT_EQ(w.popups, Order{"story:5:1"});
    EXPECT_FALSE(w.chain->listEnded());
    w.close();
    EXPECT_TRUE(w.popups.empty());
    EXPECT_TRUE(w.chain->listEnded());
    // A later pass that stops again (the store open) takes it back.
    w.popups.push_back("store");
    w.chain->doAnimations();
    EXPECT_FALSE(w.chain->listEnded());
    w.close();
    EXPECT_TRUE(w.chain->listEnded());
    ++w.lobby;
    EXPECT_FALSE(w.chain->listEnded()) << "a new lobby";
    w.chain->doAnimations();
    EXPECT_EQ(w.chain->journal().back(), "interstitial");
    EXPECT_TRUE(w.chain->popupsShowed());
    EXPECT_TRUE(w.chain->listEnded()) << "the interstitial step ran the list to its end";
}

} // namespace
