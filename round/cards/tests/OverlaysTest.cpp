// The overlays laid over the room, with the room's art: the round-over
// banner's timeline, the reward fly-in, the mega card alert and the disco
// room's background.
#include <gtest/gtest.h>

#include "InGameArtFixture.h"
#include "round/cards/BackGroundAnimation.h"
#include "round/cards/BlackOutMsg.h"
#include "round/cards/GettingReward.h"
#include "round/cards/MegaCardAlert.h"
#include "round/cards/RoundOver.h"
#include "runtime/display/Sprite.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Adds the "ui" library and a room sprite on the stage to the base fixture, plus lists in which
// the hooks of a test note the sounds played and the displays refreshed. The room starts with one
// child, so a child count of 1 later means that the overlay has left nothing behind.
class Overlays : public InGameArtFixture {
protected:
    void SetUp() override {
        // Has to come first: it sets up the loading and reads the two in-room libraries that the
        // overlays draw from.
        InGameArtFixture::SetUp();
        load("ui", "content/ui/library.xml");
        stage->addChild(room);
        room->addChild(rt::make<rt::Sprite>()); // a panel the overlays cover
    }
    // Reads a library of the data folder into the loaded items; "" or the error.
    std::string load(const std::string& name, const std::string& path) {
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({name, path, rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // The transport and the queue are local, so the load has to finish, or fail, before this
        // function returns.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        // Success means that the library has arrived in the loaded items, whatever the queue
        // reports. The disco test hands this result straight to the waiting load callback.
        return loads.library(name) ? "" : queue.item(name)->error();
    }
    bool onTop(const std::shared_ptr<rt::DisplayObject>& o) const {
        // The parent is checked before the index: once the object is known to be in the room, the
        // room has at least one child and the last index is valid.
        return o && o->parent() == room.get() && room->getChildAt(room->numChildren() - 1) == o;
    }
    int said(const std::string& s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }

    std::shared_ptr<rt::Sprite> room = rt::make<rt::Sprite>();
    std::vector<std::string> sounds;
    std::vector<std::string> refreshed;
};

// One row of the banner test. When plays is false the summary is expected during show() itself and
// summaryAfterEnd isn't read.
struct RoundOverCase {
    const char* name;
    bool newTutorial;
    int pets;
    bool extraBalls;
    bool plays;             // the banner comes up
    double summaryAfterEnd; // ms after the banner's end; < 0: no summary
};

} // namespace

TEST_F(Overlays, TheRoundOverBannerWaitsPlaysAndHandsOverToTheSummary) {
    const RoundOverCase table[] = {
        {"ordinary", false, 0, false, true, 0},
        {"pets still walking", false, 2, false, true, RoundOver::PETS_MS},
        {"extra balls pending", false, 0, true, true, -1},
        {"new tutorial", true, 0, false, false, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // Sounds are collected in the fixture and would carry over from the previous row; the
        // overlay itself is made anew for each row.
        sounds.clear();
        RoundOver overlay(loop, [this](const std::string& s) { sounds.push_back(s); });
        overlay.attachClip(*room);
        ASSERT_TRUE(overlay.content());
        overlay.newTutorial = [&] { return c.newTutorial; };
        // This count never goes down during the test, so the summary in the pets row can only come
        // from the time limit, not from the pets arriving.
        int pets = c.pets;
        overlay.puppyAnimation = [&] { return pets; };
        int summaries = 0;
        overlay.show([&] { ++summaries; }, [&] { return c.extraBalls; });
        // In this case show() runs the summary callback before it returns. The 5 seconds after it
        // make sure that no banner turns up late.
        if (!c.plays) {
            EXPECT_EQ(summaries, 1) << "the summary at once";
            EXPECT_FALSE(overlay.showing);
            loop.advanceMs(5000);
            EXPECT_EQ(said("Vo_round_over"), 0);
            EXPECT_FALSE(overlay.content()->parent());
            continue;
        }
        EXPECT_TRUE(overlay.showing);
        // The banner is checked 10 ms before the wait ends and again 10 ms after it, which pins
        // the delay from both sides.
        loop.advanceMs(RoundOver::WAIT_MS - 10);
        EXPECT_FALSE(overlay.content()->parent());
        loop.advanceMs(20);
        EXPECT_TRUE(onTop(overlay.content())) << "on top of the room after 2 s";
        EXPECT_EQ(said("Vo_round_over"), 1);
        EXPECT_EQ(overlay.content()->currentFrame(), 1);
        // The limit turns a banner that never ends into a failed assertion instead of an endless
        // loop.
        ASSERT_TRUE(loop.runUntil([&] { return !overlay.showing; }, 24 * 5));
        EXPECT_FALSE(overlay.content()->parent()) << "taken off at its last frame";
        // A negative value stands for pending extra balls: the banner plays and goes, but the
        // overlay must not call the summary, even 3 seconds later.
        if (c.summaryAfterEnd < 0) {
            loop.advanceMs(3000);
            EXPECT_EQ(summaries, 0) << "the extra-balls offer opens it";
            continue;
        }
        if (c.summaryAfterEnd > 0) {
            // Looks 50 ms before the limit and then 50 ms after it. In the ordinary row neither
            // step runs, so the summary must already have come with the banner's end.
            loop.advanceMs(c.summaryAfterEnd - 50);
            EXPECT_EQ(summaries, 0);
            loop.advanceMs(100);
        }
        EXPECT_EQ(summaries, 1) << "even with the pets still walking";
        overlay.hide();
    }
}

TEST_F(Overlays, ASecondShowDuringTheWaitJoinsItSoTheBannerComesOnce) {
    // Pattern and pet rooms show the overlay from the round's end and again
    // from the round check.
    RoundOver overlay(loop, [this](const std::string& s) { sounds.push_back(s); });
    overlay.attachClip(*room);
    ASSERT_TRUE(overlay.content());
    int summaries = 0;
    overlay.show([&] { ++summaries; });
    loop.advanceMs(1000);
    // Comes 1 second into the wait. It must neither start the wait again nor add a second summary;
    // both callbacks raise the same counter, which has to end at 1.
    overlay.show([&] { ++summaries; });
    // Brings the total to 10 ms past the wait counted from the first show. Had the second call
    // restarted the wait, the banner would still be 990 ms away.
    loop.advanceMs(RoundOver::WAIT_MS - 1000 + 10);
    EXPECT_TRUE(onTop(overlay.content())) << "2 s after the first show";
    ASSERT_TRUE(loop.runUntil([&] { return !overlay.showing; }, 24 * 5));
    // Leaves time for a second banner to appear if the second show had queued one of its own.
    loop.advanceMs(3000);
    EXPECT_EQ(said("Vo_round_over"), 1);
    EXPECT_EQ(summaries, 1);
    EXPECT_FALSE(overlay.content()->parent());

    // Once it has played, a later show plays it again.
    overlay.show([&] { ++summaries; });
    loop.advanceMs(RoundOver::WAIT_MS + 10);
    ASSERT_TRUE(loop.runUntil([&] { return !overlay.showing; }, 24 * 5));
    EXPECT_EQ(said("Vo_round_over"), 2);
    EXPECT_EQ(summaries, 2);
}

TEST_F(Overlays, TheFlyInPlaysOnlyWhatWasEarnedAndEndsOnce) {
    // The names in playing follow the order coin, xp, ticket, because the loop that gathers the
    // children found asks for them in that order and the two lists are compared as they are.
    struct Case {
        const char* name;
        int coins, xp, tickets;
        std::vector<std::string> playing;
    };
    const Case table[] = {
        {"coins only", 40, 0, 0, {GettingReward::COIN}},
        {"all three", 40, 12, 2, {GettingReward::COIN, GettingReward::XP, GettingReward::TICKET}},
        {"xp and tickets", 0, 12, 2, {GettingReward::XP, GettingReward::TICKET}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        refreshed.clear();
        GettingRewardHooks h;
        h.mobile = true;
        h.refreshCoins = [this] { refreshed.push_back("coins"); };
        h.refreshTickets = [this] { refreshed.push_back("tickets"); };
        h.refreshXp = [this] { refreshed.push_back("xp"); };
        h.refreshProfileBox = [this] { refreshed.push_back("profile"); };
        int done = 0;
        // The animation starts in the constructor; there is no separate show. The object has to
        // stay alive while the frames run.
        auto flyIn = std::make_unique<GettingReward>(*room, c.coins, c.xp, c.tickets, RoundRewardFacts{true, {"x"}, 1, false},
                                                      [&] { ++done; }, h);
        ASSERT_TRUE(flyIn->content());
        EXPECT_TRUE(onTop(flyIn->content()));
        EXPECT_FALSE(flyIn->content()->mouseEnabled());
        std::vector<std::string> present;
        for (const char* name : {GettingReward::COIN, GettingReward::XP, GettingReward::TICKET}) {
            auto child = flyIn->content()->getChildByNameAs<rt::MovieClip>(name);
            // A reward that wasn't earned has no child left in the clip, so it is skipped here and
            // then missing from the list compared below.
            if (!child) continue;
            present.push_back(name);
            EXPECT_TRUE(child->isPlaying()) << name;
        }
        EXPECT_EQ(present, c.playing) << "the others are taken out before it shows";
        // Long enough for the playing children to end. With three of them running, the first one
        // to finish must end the whole fly-in, and the others must not call back again.
        loop.advanceFrames(60);
        EXPECT_EQ(done, 1) << "the callback runs once, at the first child's end";
        // All four displays are refreshed, in this order, in every row, even when only coins were
        // earned.
        EXPECT_EQ(refreshed, (std::vector<std::string>{"coins", "tickets", "xp", "profile"}));
        EXPECT_FALSE(flyIn->content()->parent());
        EXPECT_EQ(flyIn->content()->numChildren(), 0);
        loop.advanceFrames(60);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Overlays, AFlyInWithNothingEarnedOrWithoutItsClip) {
    int done = 0;
    GettingRewardHooks h;
    h.refreshCoins = [this] { refreshed.push_back("coins"); };
    h.refreshProfileBox = [this] { refreshed.push_back("profile"); };
    // With three zeros the callback never comes, so a caller mustn't wait for it in that case.
    GettingReward nothing(*room, 0, 0, 0, {}, [&] { ++done; }, h);
    loop.advanceFrames(60);
    EXPECT_EQ(done, 0) << "nothing earned: nothing plays and no callback";
    EXPECT_FALSE(nothing.content());
    EXPECT_TRUE(refreshed.empty());

    // The ticket and xp hooks are left unset here, so the end of the fly-in has to cope with empty
    // hooks. Since mobile isn't set either, the profile hook is there but isn't called.
    GettingReward bare(*room, 10, 0, 0, {}, [&] { ++done; }, h, "inGameSounds");
    EXPECT_EQ(done, 1) << "without its clip it ends at once";
    EXPECT_EQ(refreshed, std::vector<std::string>{"coins"}) << "the profile box only on phones";
    EXPECT_EQ(room->numChildren(), 1);

    // Taken off early: no callback.
    GettingReward hidden(*room, 10, 0, 0, {}, [&] { ++done; }, h);
    // The count stays at the 1 from the fly-in without a clip: hiding takes the clip off and also
    // drops the callback.
    hidden.hide();
    loop.advanceFrames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(room->numChildren(), 1);
}

TEST_F(Overlays, TheMegaCardAlertPlaysOnceInItsLife) {
    MegaCardAlertHooks h;
    h.playSound = [this](const std::string& s) { sounds.push_back(s); };
    std::vector<std::string> fails;
    h.assetFail = [&](const std::string& text, int ms) { fails.push_back(text + " " + std::to_string(ms)); };
    MegaCardAlert alert(*room, h);
    ASSERT_TRUE(alert.content());
    // The clip is made in the constructor and waits on its first frame, outside the room, until
    // show() adds it.
    EXPECT_EQ(alert.content()->currentFrame(), 1);
    EXPECT_FALSE(alert.content()->parent());
    alert.show();
    EXPECT_TRUE(onTop(alert.content()));
    EXPECT_EQ(said(MegaCardAlert::SOUND), 1);
    // Plays the alert to its end, which is what marks it as spent; from then on show() neither
    // adds the clip nor plays the sound.
    loop.advanceFrames(60);
    EXPECT_FALSE(alert.playing());
    EXPECT_TRUE(alert.spent());
    EXPECT_EQ(room->numChildren(), 1);
    alert.show();
    loop.advanceFrames(5);
    EXPECT_EQ(said(MegaCardAlert::SOUND), 1) << "a second show does nothing";
    EXPECT_EQ(room->numChildren(), 1);

    // Hidden mid-play it is not spent.
    MegaCardAlert again(*room, h);
    again.show();
    loop.advanceFrames(3);
    // Only a full play uses the alert up, so stopping it after 3 frames leaves spent() false.
    again.hide();
    EXPECT_FALSE(again.playing());
    EXPECT_FALSE(again.spent());

    MegaCardAlert bare(*room, h, "inGameSounds");
    // The failure is reported by the constructor, before any show. The list holds this one entry,
    // so the two alerts made earlier reported none.
    EXPECT_EQ(fails, std::vector<std::string>{"Error loading Megacard Alert 5000"});
    bare.show();
    // The two sounds belong to the first alert and to the one hidden mid-play. Showing an alert
    // without its clip adds no sound and no second report.
    EXPECT_EQ(said(MegaCardAlert::SOUND), 2);
    EXPECT_TRUE(fails.size() == 1);
}

TEST_F(Overlays, TheBlackoutMessageJoinsItsContainerWhenMade) {
    auto layer = rt::make<rt::Sprite>();
    BlackOutMsg message(*layer);
    ASSERT_TRUE(message.content());
    // No show call is needed: the constructor itself adds the message to the container it is
    // given.
    EXPECT_EQ(message.content()->parent(), layer.get());
    EXPECT_FALSE(message.content()->mouseEnabled());

    auto empty = rt::make<rt::Sprite>();
    BlackOutMsg bare(*empty, false, "inGameSounds");
    EXPECT_FALSE(bare.content());
    // Without its clip the message adds nothing to the container and leaves one log line.
    EXPECT_EQ(empty->numChildren(), 0);
    EXPECT_EQ(logCount("BlackOutMsg"), 1);
}

TEST_F(Overlays, TheDiscoBackgroundPlaysOnlyInTheDiscoRoomOnItsShowDays) {
    // 2026-12-31 is a Thursday (4); 2027-01-02 a Saturday (6).
    constexpr std::int64_t kThursday = 1'798'675'200'000, kSaturday = kThursday + 2 * 86'400'000;
    // The offset is one second short of a full day, so this is 23:59:59 UTC on the Saturday and
    // still has to count as day 6.
    EXPECT_TRUE(BackGroundAnimation::isShowDay("6", kSaturday + 86'399'000));
    EXPECT_FALSE(BackGroundAnimation::isShowDay("6", kThursday));
    // The list may have a space after the comma, and one matching day in it is enough.
    EXPECT_TRUE(BackGroundAnimation::isShowDay("0, 4", kThursday));
    EXPECT_FALSE(BackGroundAnimation::isShowDay("", kSaturday));
    // Entries are compared as whole numbers: 16 contains the digit 6 but isn't Saturday.
    EXPECT_FALSE(BackGroundAnimation::isShowDay("16", kSaturday));
    EXPECT_EQ(BackGroundAnimation::libraryPath(30), "content/backGround_30/library.xml");

    bool discoRoom = true, showDay = false;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> pending;
    BackGroundAnimationHooks h;
    h.discoRoomId = 30;
    h.inDiscoRoom = [&] { return discoRoom; };
    h.showToday = [&] { return showDay; };
    h.libraryLoaded = [this](const std::string& name) { return loads.library(name) != nullptr; };
    h.loadLibrary = [&](const std::string& name, const std::string& path, std::function<void(const std::string&)> done) {
        EXPECT_EQ(name, BackGroundAnimation::LIBRARY);
        // The callback is kept and not run, so the test can look at the background while its
        // library is still on the way.
        pending.emplace_back(path, std::move(done));
    };
    BackGroundAnimation background(*room, h);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(background.content()) << "made once its library is in";
    // Does the real load and passes its result to the kept callback, which is the moment the clip
    // gets made.
    pending[0].second(load(BackGroundAnimation::LIBRARY, pending[0].first));
    ASSERT_TRUE(background.content());
    // Index 0 puts the background behind the panel that was already in the room, although it was
    // added later.
    EXPECT_EQ(room->getChildAt(0), background.content()) << "below every other widget";
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(background.content());
    ASSERT_TRUE(clip);

    // Asked again and again on an ordinary day, the check must keep the clip hidden and stopped,
    // and the 5 frames in between show that nothing starts it.
    for (int fadeIn = 0; fadeIn < 3; ++fadeIn) { // not a show day: hidden and still at every fade-in
        background.checkActive();
        loop.advanceFrames(5);
        EXPECT_FALSE(clip->visible());
        EXPECT_FALSE(clip->isPlaying());
    }
    showDay = true;
    // The clip shows only when both hooks agree: the right room and a show day. Either one turning
    // false hides and stops it at the next check.
    background.checkActive();
    EXPECT_TRUE(clip->visible());
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 1) << "restarted from frame 1";
    discoRoom = false; // another room, on the same day
    background.checkActive();
    EXPECT_FALSE(clip->visible());
    EXPECT_FALSE(clip->isPlaying());

    // Loaded already: used at once. No disco room: nothing at all.
    BackGroundAnimation second(*room, h);
    EXPECT_TRUE(second.content());
    // The number of load requests is still one, so the second background took the library that was
    // already there.
    EXPECT_EQ(pending.size(), 1u);
    BackGroundAnimationHooks none = h;
    // An id of -1 means that there is no disco room; no clip is made and no library is asked for.
    none.discoRoomId = -1;
    BackGroundAnimation nothing(*room, none);
    EXPECT_FALSE(nothing.content());
    EXPECT_EQ(pending.size(), 1u);
}

TEST_F(Overlays, ADiscoBackgroundThatCannotBeMadeIsLogged) {
    BackGroundAnimationHooks h;
    h.discoRoomId = 31;
    h.libraryLoaded = [](const std::string&) { return false; };
    h.loadLibrary = [](const std::string&, const std::string&, std::function<void(const std::string&)> done) {
        // The failure comes back before loadLibrary returns, while the background is still being
        // constructed, so it has to be ready for the answer before it makes the request.
        done("content/backGround_31/library.xml: not found");
    };
    BackGroundAnimation background(*room, h);
    EXPECT_FALSE(background.content());
    EXPECT_EQ(logCount("Error loading background animation: content/backGround_31/library.xml: not found"), 1);
    // Without a clip the check has nothing to show or stop and must pass quietly; the one child
    // left is the fixture's panel.
    background.checkActive();
    EXPECT_EQ(room->numChildren(), 1);
}
