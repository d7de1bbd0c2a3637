// The team board's week as the service knows it, in the running game: three
// players of the social network against one service, headless on the
// virtual clock. The friends' slots show the bingos the service's rounds
// judged this week and are active for a round its rooms started in the last
// seven days, the player's own slot shows its own count the same way, the
// weekly bar's total and the player's profile add up those counts, and
// none of them shows what a client wrote into its record. The team is read
// after the session room is joined: the board still gets the answer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SocialTeam.h"
#include "app/bonus/ShellBonus.h"
#include "app/profile/ShellProfile.h"
#include "bonus/Weekly.h"
#include "bonus/WeeklyBonus.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "profile/Profile.h"
#include "profile/ProfileArt.h"
#include "runtime/display/TextField.h"
#include "social/screens/TeamBoard.h"
#include "social/screens/TeamStrip.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/Ledger.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/service/WeeklyRewards.h"

namespace {

constexpr std::int64_t kHourMs = 3'600'000, kDayMs = 24 * kHourMs;

// What a slot shows: its count, or none when the count is hidden (an
// inactive mate).
std::string shownCount(const social::TeamEntry& slot) {
    auto entry = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(slot.content()->getChildByName("entry"));
    auto text = entry ? std::dynamic_pointer_cast<rt::TextField>(entry->getChildByName("text_place")) : nullptr;
    if (!text) return "<no count field>";
    return text->visible() ? text->text() : "<hidden>";
}

// Each slot of the strip by whose it is: "you" or the friend's uid.
std::map<std::string, std::string> shownCounts(social::TeamBoard& board) {
    std::map<std::string, std::string> out;
    for (const auto& slot : board.friendsList()->slots()) {
        if (slot->kind() == social::TeamEntry::Kind::You) out["you"] = shownCount(*slot);
        if (slot->kind() == social::TeamEntry::Kind::Friend) out[slot->uid()] = shownCount(*slot);
    }
    return out;
}

// Writes into a player's stored record what a client may write there: a
// play just now and many bingos this week.
void writeOwnCounters(gs::Service& service, const std::string& key, std::int64_t nowMs, int bingos) {
    const std::string week = "w_" + std::to_string(gs::mondayWeekStartSeconds(gs::mondayWeekOf(nowMs)));
    service.objects().update(
        "PlayerObjects", key, std::nullopt,
        [&](gs::DbObject& props) {
            gs::DbObject data = props.getObject("data") ? *props.getObject("data") : gs::DbObject();
            gs::DbObject bonus = data.getObject("bonus") ? *data.getObject("bonus") : gs::DbObject();
            bonus.set("weeklyTime", nowMs / 1000);
            bonus.set(week, gs::Ledger::kCounterBias + bingos);
            data.set("bonus", std::move(bonus));
            props.set("data", std::move(data));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
}

// The service's record of a player's week: the last round its rooms
// started with the player's cards and the bingos they judged this week.
void judge(gs::Service& service, const std::string& key, std::int64_t playedAgoMs, int bingos) {
    gs::Database& db = service.ledger().database();
    const std::int64_t now = service.nowMs();
    gs::recordRoundStarted(db, key, now - playedAgoMs);
    for (int n = 0; n < bingos; ++n) gs::recordWeekBingo(db, key, now);
}

// The player's first run: nobody is in its cached team when the session
// room is joined, and the two friends join the team with the read of the
// social network's list that follows. They are asked for then, and the
// board, filled already, shows the answer.
TEST(TeamWeekFlow, FriendsWhoJoinTheTeamAfterTheJoinAreShownTheServicesWeek) {
    apptest::SocialTeam t;
    t.friendsPlayOnce();
    if (::testing::Test::HasFatalFailure()) return;
    judge(*t.service, "fb8002", kHourMs, 4);
    judge(*t.service, "fb8003", 10 * kDayMs, 0);
    writeOwnCounters(*t.service, "fb8003", t.service->nowMs(), 30);
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() && social::TeamBoard::current()->m_friendsok; }, 600));
    t.loop.advanceMs(3000);
    auto board = social::TeamBoard::current();
    ASSERT_TRUE(board);
    const std::map<std::string, std::string> expected{{"8002", "4"}, {"8003", "<hidden>"}, {"you", "0"}};
    EXPECT_EQ(shownCounts(*board), expected);
    t.end(ann, "8001");
}

TEST(TeamWeekFlow, ARunningGamesBoardShowsTheServicesWeekForEachMateAndThePlayer) {
    apptest::SocialTeam t;
    t.friendsPlayOnce();
    if (::testing::Test::HasFatalFailure()) return;
    {
        // The player's first run: its record is stored.
        auto first = t.start("8001");
        ASSERT_TRUE(first);
        t.end(first, "8001");
    }
    gs::Service& service = *t.service;
    gs::Database& db = service.ledger().database();
    const std::int64_t now = service.nowMs();
    struct Mate {
        const char* id;
        std::int64_t playedAgoMs; // the last round the service started with the mate's cards
        int judged;               // the bingos its rounds judged this week
        int written;              // what the mate's client wrote
        const char* shown;
    };
    const Mate mates[] = {
        {"8001", 2 * kHourMs, 2, 9, "2"},            // the player
        {"8002", kHourMs, 3, 50, "3"},               // active: the service's three
        {"8003", 9 * kDayMs, 0, 40, "<hidden>"},     // played nine days ago: inactive, whatever its client says
    };
    for (const Mate& m : mates) {
        const std::string key = std::string("fb") + m.id;
        judge(service, key, m.playedAgoMs, m.judged);
        writeOwnCounters(service, key, now, m.written);
    }

    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    bonus::WeeklyBonus& week = ann->bonus()->weekly();
    EXPECT_EQ(week.currentWeekBingos(), 9) << "the client's own counter, as it wrote it";
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() && social::TeamBoard::current()->m_friendsok; }, 600));
    // The friends' and the player's answers, and the board shown again.
    t.loop.advanceMs(3000);
    auto board = social::TeamBoard::current();
    ASSERT_TRUE(board);
    std::map<std::string, std::string> expected;
    for (const Mate& m : mates) expected[std::string(m.id) == "8001" ? "you" : m.id] = m.shown;
    EXPECT_EQ(shownCounts(*board), expected);
    // The weekly bar's total is what the slots show, the counts the service
    // pays on: the player's 2 and 8002's 3, not the client's 9.
    ASSERT_NE(bonus::Weekly::current(), nullptr);
    EXPECT_EQ(bonus::Weekly::current()->total(), 5);
    EXPECT_EQ(ann->bonus()->daily().activeTeamMates(), 2) << "the player and 8002 played in the last seven days";
    fw::UIManager::i()->removeAllPopupScreens(); // the lobby's entry popups
    rt::TestDriver driver(ann->stage());
    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    t.loop.advanceMs(500);
    t.shoot(*ann, "team-week-board-open");

    // A friend's profile reads the friend's stored record again, with what
    // the friend's client wrote: the board keeps what the service told.
    bool read = false;
    ann->login().callPlayerIOData("8003", [&] { read = true; }, [&](const gs::Error&) { read = true; });
    ASSERT_TRUE(t.loop.runUntil([&] { return read; }, 120));
    board->updateFriends();
    EXPECT_EQ(shownCounts(*board), expected) << "after a friend's record was read again";

    // A bingo the service judges while the player is in the lobby shows on
    // the next board the lobby makes.
    gs::recordWeekBingo(db, "fb8001", now);
    fw::UIManager::i()->removeAllPopupScreens();
    const auto& make = lobby::MainMenu::setup().neighbours.makeTeamBoard;
    ASSERT_TRUE(make);
    auto held = make(*fw::UIManager::i()->middleContainer);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(t.loop.runUntil([&] { return social::TeamBoard::current() && social::TeamBoard::current() != board; }, 60));
    t.loop.advanceMs(1000);
    EXPECT_EQ(shownCounts(*social::TeamBoard::current())["you"], "3");
    ASSERT_NE(bonus::Weekly::current(), nullptr);
    EXPECT_EQ(bonus::Weekly::current()->total(), 6);

    // The player's own profile shows the same week: its bingos and the team's.
    ann->profile()->openFromTopBar();
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(t.loop.runUntil([&] { return (popup = ann->profile()->shown()) && popup->built(); }, 1200)) << "the profile";
    popup->pressTab("profileBtn"); // its profile page, whichever tab it opened on
    t.loop.advanceMs(1000);
    ASSERT_EQ(popup->tab(), profile::Profile::Tab::Profile);
    const auto page = profile::childAs<rt::DisplayObjectContainer>(popup->content().get(), "profileMc");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(profile::textOf(page.get(), "myBingosNumberTxt"), "3") << "the service's count, not the client's 9";
    EXPECT_EQ(profile::textOf(page.get(), "teamBingosNumberTxt"), "6");
    popup.reset();
    fw::UIManager::i()->removeAllPopupScreens();
    held.reset();
    t.end(ann, "8001");
}

} // namespace
