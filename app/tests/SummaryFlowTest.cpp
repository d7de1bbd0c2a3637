// The round summary in the running game: a player a few points short of the
// next level wins the round's first bingo from the lobby; the summary the
// play world opens credits the round once, in its fixed order of steps,
// counts the winnings up (0.7 s apart on the web, at once on phones), and
// its back-to-lobby button runs the reward chain through the level-up popup
// to the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "economy/PowerUps.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/time/TimeStamp.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/SummaryScreen.h"
#include "lobby/TopBarText.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "round/cards/FourCards.h"
#include "round/engine/Refunds.h"
#include "round/engine/RoomProtocol.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;
using bingo::round::FourCards;
using eco::summary::GameResume;

constexpr int kFrames = 24;
constexpr std::uint32_t kStartXp = 80;

std::string screenshotPath(const std::string& profile, const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("summary-" + profile + "-" + moment + ".png")).string();
}

using apptest::screenName;

using apptest::popupOf;

std::shared_ptr<eco::LevelUp> levelUpPopup() { return popupOf<eco::LevelUp>(); }

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    // Bots slow to claim: the player's first bingo is the round's.
    gs::BingoSettings rooms;
    rooms.seed = 20261231;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

const std::vector<std::string>& creditingOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> v;
        for (int n = 1; n <= 20; ++n) v.push_back(std::to_string(n));
        return v;
    }();
    return order;
}

class SummaryFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(SummaryFlow, WinningRoundIsCreditedOnceAndLevelsUpOnTheWayToTheLobby) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("summary-" + profile, options(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellEconomy* economy = w.shell->economy();
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(economy, nullptr);
    ASSERT_NE(summaries, nullptr) << "the summary is made with the economy";
    w.giveTickets(50);
    w.giveXp(kStartXp);
    const std::uint32_t levelBefore = economy->experience().level();
    const std::int64_t coinsBefore = economy->coins();
    const std::int64_t xpBefore = economy->xp();
    const std::uint32_t bingosBefore = economy->experience().bingos();
    ASSERT_NE(w.shell->bonus(), nullptr);
    const std::int64_t weekBefore = w.shell->bonus()->weekly().currentWeekBingos();

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    auto play = menu->entry()->playButton();
    ASSERT_NE(play, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    play->clip()->dispatchEvent(click);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    // Four rounds won since the room was entered: this one is the fifth.
    link->entry().bingosWon = 4;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));
    // The paid round is owed until it is settled: on phones through the
    // round, on the web until it starts.
    auto& refundStore = w.shell->platform().localStores().store(bingo::round::TicketRefunder::STORE);
    EXPECT_EQ(bingo::round::TicketRefunder(refundStore).verifyRefund(),
              profile == "web" ? 0 : world->options().boughtPrice());
    economy->powerUpRefunds().add(bingo::round::powerup::kSingleCover);

    // Every called number daubed, the ready card claimed, until the summary opens.
    std::set<std::pair<std::size_t, int>> clicked;
    std::set<std::size_t> confirmed; // the cards whose claim the room confirmed
    ASSERT_TRUE(w.runUntil([&] {
        if (FourCards* h = world->fourCards()) {
            for (std::size_t c = 0; c < h->cards().size(); ++c) {
                auto& card = *h->cards()[c];
                for (int ball : world->allBalls()) {
                    CardNumber* cell = card.getCardNumberByNumber(ball);
                    if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                    driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                 std::to_string(cell->row()));
                }
                if (card.bingoReady() && !card.bingoPressed() && !card.ends()) driver.click(h->slots()[c] + "/bingoBtn");
                if (card.isDone()) confirmed.insert(c);
            }
        }
        return summaries->current() != nullptr;
    }, kFrames * 500)) << "balls " << world->allBalls().size();

    GameResume* summary = summaries->current();
    EXPECT_EQ(summaries->opened(), 1);
    EXPECT_FALSE(world->options().wasBought()) << "the summary shows the next round's options";
    ASSERT_FALSE(summary->failed());
    EXPECT_EQ(summary->position(), 1);
    EXPECT_EQ(link->entry().bingosWon, 5) << "the won round is counted once";
    EXPECT_EQ(bingo::round::TicketRefunder(refundStore).verifyRefund(), 0) << "the settled round owes nothing";
    EXPECT_FALSE(economy->powerUpRefunds().verifyRefund());
    // The confirmed claim's pattern is counted in the room's achievements:
    // every standard line moves one of these counters.
    {
        eco::Achievements& a = summaries->achievements();
        std::uint32_t lines = 0;
        for (const char* stem : {eco::Achievements::BINGOS_CENTER, eco::Achievements::BINGOS_CORNER,
                                 eco::Achievements::BINGOS_B, eco::Achievements::BINGOS_I, eco::Achievements::BINGOS_N,
                                 eco::Achievements::BINGOS_G, eco::Achievements::BINGOS_O,
                                 eco::Achievements::BINGOS_HORIZONTAL})
            lines += a.get(stem, world->room().roomId);
        EXPECT_GE(lines, 1u) << "room " << world->room().roomId;

        // The play world's own counters reach the same save: the two cards
        // shown, the first day played here, each of the player's bingos
        // counted once, and the round's end as a won round.
        using A = eco::Achievements;
        const int room = world->room().roomId;
        const auto bingos = static_cast<std::uint32_t>(confirmed.size());
        ASSERT_GE(bingos, 1u) << a.achievementsObj().dump();
        EXPECT_EQ(a.get(A::PLAY_CARDS, room), 2u);
        EXPECT_EQ(a.get(A::PLAY_ROOM_DAYS, room), 1u);
        EXPECT_EQ(a.value(A::key(A::PLAYED_LAST_DAY, room)), static_cast<std::int64_t>(fw::TimeStamp::todayTime()));
        EXPECT_EQ(a.get(A::BINGOS, room), bingos) << "one count per bingo, not one per counter owner";
        EXPECT_EQ(economy->experience().bingos(), bingosBefore + bingos) << "the player's own bingo count";
        EXPECT_TRUE(w.runUntil([&] { return w.shell->bonus()->weekly().currentWeekBingos() == weekBefore + bingos; }, 300))
            << "the week's count rises by each bingo once its save is stored";
        EXPECT_EQ(a.get(A::BINGOS_WITHOUT_POWERUP, room), bingos);
        EXPECT_EQ(a.get(A::GAMES_WITHOUT_BINGO, room), 0u);
        EXPECT_TRUE(a.achievementsObj().contains(A::key(A::LAST_GAME_POWERUPS_AMOUNT, room)));
    }
    // The twenty crediting steps, in order, once.
    ASSERT_EQ(summary->trace().size(), creditingOrder().size());
    for (std::size_t i = 0; i < creditingOrder().size(); ++i)
        EXPECT_EQ(summary->trace()[i].substr(0, summary->trace()[i].find(' ')), creditingOrder()[i]) << i;
    EXPECT_GT(summary->coins(), 0);
    EXPECT_GT(summary->xp(), 0);
    EXPECT_EQ(economy->xp(), xpBefore + summary->xp()) << "the round's XP credited once";
    const std::int64_t coinsAfterCredit = economy->coins();
    const std::int64_t ticketsAfterCredit = economy->tickets();
    const std::int64_t xpAfterCredit = economy->xp();
    EXPECT_GE(coinsAfterCredit, coinsBefore + summary->coins());
    EXPECT_GT(economy->experience().level(), levelBefore) << "the round's XP reaches the next level";

    // The count-up: one value step every 0.7 s on the web, all at once on phones.
    eco::summary::WinningsCountUp* countUp = summary->countUp();
    ASSERT_NE(countUp, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return countUp->steps().size() >= countUp->queue().size(); }, kFrames * 20));
    const auto& steps = countUp->steps();
    ASSERT_GE(steps.size(), 2u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const double apart = steps[i].second - steps[i - 1].second;
        if (profile == "web") EXPECT_NEAR(apart, eco::summary::WinningsCountUp::STEP_MS, 1000.0 / kFrames) << steps[i].first;
        else EXPECT_NEAR(apart, 0.0, 1.0) << steps[i].first;
    }
    EXPECT_TRUE(driver.screenshot(screenshotPath(profile, "summary")));

    // Back to the lobby: the chain stops at the level-up popup (the pages of
    // the items the round won closed as they come).
    ASSERT_TRUE(summary->buttonsEnabled());
    summary->press(GameResume::Button::BackToLobby);
    EXPECT_EQ(link->entry().bingosWon, profile == "web" ? 5 : 0) << "a phone's fifth win asks for its placement";
    ASSERT_NE(summary->chain(), nullptr);
    std::string visited;
    for (const auto& state : summary->chain()->visited()) visited += state + " ";
    std::shared_ptr<eco::LevelUp> levelUp;
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return (levelUp = levelUpPopup()) != nullptr;
    }, kFrames * 10)) << visited;
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot(screenshotPath(profile, "levelup")));
    // Its rewards are credited as it opens, once.
    const eco::LevelGrant grant = levelUp->grant();
    EXPECT_EQ(grant.level, static_cast<int>(economy->experience().level()));
    EXPECT_FALSE(grant.reward1.empty());
    EXPECT_FALSE(grant.reward2.empty());
    EXPECT_EQ(economy->coins(), coinsAfterCredit + grant.coins);
    EXPECT_EQ(economy->tickets(), ticketsAfterCredit + grant.tickets);
    const std::int64_t coinsWithLevelRewards = economy->coins();
    const std::int64_t ticketsWithLevelRewards = economy->tickets();
    levelUp->skip();
    ASSERT_TRUE(w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 10));
    EXPECT_TRUE(w.runUntil([&] { return summaries->current() == nullptr; }, kFrames));
    EXPECT_TRUE(w.runUntil([&] { return !world->content() || !world->content()->parent(); }, kFrames))
        << "the world left the game layer";
    EXPECT_EQ(summaries->opened(), 1) << "one summary for the round";
    EXPECT_EQ(economy->coins(), coinsWithLevelRewards) << "the level rewards are not credited twice";
    EXPECT_EQ(economy->tickets(), ticketsWithLevelRewards);
    EXPECT_EQ(economy->xp(), xpAfterCredit) << "the round is not credited again";
    // The service owns the experience: it accounted for the round's, and its
    // record holds what the client credited.
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, kFrames * 20));
    const auto record = w.shell->embeddedService()->objects().load("PlayerObjects", w.shell->login().playerKey());
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    const gs::Value* stored = data ? data->find("xp") : nullptr;
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(static_cast<std::int64_t>(stored->asNumber().value_or(0)) - gs::Ledger::kCounterBias, economy->xp());
}

using apptest::playToSummary;

// The text a shown text field of that name holds, "" when none shows.
std::string shownField(rt::TestDriver& driver, const std::string& name) {
    for (const auto& path : driver.visibleNames()) {
        const std::size_t at = path.rfind('/');
        if ((at == std::string::npos ? path : path.substr(at + 1)) != name) continue;
        try {
            return driver.text(path);
        } catch (const std::exception&) {
        }
    }
    return {};
}

// The won round with two gift boxes: the summary's screen shows the winnings
// as the count-up writes them, the chain opens the gift box, the level-up
// popup names the unlocked room from the catalogue, and the lobby's top bar
// shows the counters the summary and its popups credited.
TEST_P(SummaryFlow, TheSummaryShowsItsWinningsAndItsGiftBoxOnTheWayToTheLobby) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("summary-gifts-" + profile, options(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellEconomy* economy = w.shell->economy();
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries, nullptr);
    w.giveTickets(50);
    // One point under level 3: levels 3 to 6 all unlock a room, so any win of
    // this round (its XP depends on the instance's balls) reaches a room reward.
    const std::int64_t underLevel3 = economy->experience().getXPByLevel(3) - 1 - economy->xp();
    ASSERT_GT(underLevel3, 0);
    w.giveXp(static_cast<std::uint32_t>(underLevel3));
    rt::TestDriver driver(w.shell->stage());
    playToSummary(w, driver, [](BingoWorld& world) { world.compensation().setGifts(2); });
    if (HasFatalFailure()) return;

    GameResume* summary = summaries->current();
    ASSERT_FALSE(summary->failed());
    ASSERT_EQ(summary->gifts(), 2);
    eco::summary::SummaryScreen* screen = summaries->screen();
    ASSERT_NE(screen, nullptr) << "the summary is drawn in the popup layer";
    EXPECT_TRUE(screen->listed());
    eco::summary::WinningsCountUp* countUp = summary->countUp();
    ASSERT_TRUE(w.runUntil([&] { return countUp->goldBoxShown(); }, kFrames * 20));
    w.runUntil([] { return false; }, kFrames / 2);
    // The fields on show are the round's winnings, not the art's zeros.
    const std::string coins = eco::summary::WinningsCountUp::withThousands(summary->coins());
    EXPECT_EQ(screen->shownText("coinsTxt_number"), coins);
    EXPECT_EQ(screen->shownText("xpTxt_number"), std::to_string(summary->xp()));
    EXPECT_EQ(screen->shownText("giftTxt_number"), "2");
    EXPECT_TRUE(driver.screenshot(screenshotPath(profile, "winnings")));
    {
        // The panel sits in the middle of what the room leaves free: on the
        // web that is the stage below the lobby's top bar.
        const auto& content = screen->content();
        ASSERT_NE(content, nullptr);
        const auto bg = content->getChildByName("bg");
        ASSERT_NE(bg, nullptr);
        const rt::Rect box = bg->getBounds(content->parent());
        const double width = bingo::Platform::width(), height = bingo::Platform::height();
        const double top = w.shell->roomLink()->world()->topInset();
        EXPECT_EQ(top > 0, profile == "web") << "the web's room keeps its top bar";
        EXPECT_NEAR(box.x + box.width / 2, width / 2, 1.0);
        EXPECT_NEAR(box.y + box.height / 2, top + (height - top) / 2, 1.0);
        EXPECT_GE(box.y, top) << "the summary leaves the top bar uncovered";
        // The title "Game Summary" is the web's alone.
        const auto title = content->getChildByName("text");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->visible(), profile == "web");
    }
    // The top bar above the web room shows the credited counters once the
    // reward fly-in has landed with them, not while the summary counts them
    // up; phone rooms take the bar off the display, so the lobby check below
    // covers them.
    const std::string coinsCredited = lobby::counterText(economy->coins());
    const std::string ticketsCredited = lobby::counterText(economy->tickets());
    if (profile == "web") {
        EXPECT_NE(shownField(driver, "textCoin"), coinsCredited);
        EXPECT_NE(shownField(driver, "textBingo"), ticketsCredited);
    }

    // The chain opens the gift box with the round's two boxes.
    summary->press(GameResume::Button::BackToLobby);
    std::shared_ptr<eco::GiftScreen> gifts;
    ASSERT_TRUE(w.runUntil([&] { return (gifts = popupOf<eco::GiftScreen>()) != nullptr; }, kFrames * 10));
    if (profile == "web") {
        EXPECT_EQ(shownField(driver, "textCoin"), coinsCredited) << "the fly-in has landed before the gift box";
        EXPECT_EQ(shownField(driver, "textBingo"), ticketsCredited);
    }
    EXPECT_EQ(gifts->boxes(), 2);
    EXPECT_EQ(gifts->draw().prizes.size(), 2u);
    for (const eco::GiftPrize& prize : gifts->draw().prizes) EXPECT_GT(prize.amount, 0) << prize.kind;
    {
        // Drawn for the phones' stage, the popup stands in the middle of the web's smaller one.
        const auto& content = gifts->content();
        ASSERT_NE(content, nullptr);
        const auto panel = content->getChildByName("panel");
        ASSERT_NE(panel, nullptr);
        const rt::Rect box = panel->getBounds(content->parent());
        EXPECT_NEAR(box.x + box.width / 2, bingo::Platform::width() / 2.0, 1.0);
        EXPECT_NEAR(box.y + box.height / 2, bingo::Platform::height() / 2.0, 1.0);
    }
    w.runUntil([] { return false; }, kFrames * 2);
    EXPECT_TRUE(driver.screenshot(screenshotPath(profile, "giftbox")));
    EXPECT_FALSE(summary->chain()->visited().empty());
    const std::size_t visitedAtGift = summary->chain()->visited().size();
    w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(summary->chain()->visited().size(), visitedAtGift) << "the chain waits for the gift box";
    gifts->close();

    // The rest of the chain: each popup it opens is closed until the lobby.
    bool sawLevelUp = false;
    std::string roomLine, roomLineWanted;
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto complete = popupOf<eco::CollectionComplete>()) complete->pressContinue();
        if (auto levelUp = levelUpPopup(); levelUp && !sawLevelUp) {
            sawLevelUp = true;
            // The level's room reward names the room of the catalogue.
            const eco::LevelGrant& g = levelUp->grant();
            const bool second = g.reward2 == "Room";
            if (second || g.reward1 == "Room") {
                const content::RoomData* room = summaries->roomData(second ? g.rewardVar2 : g.rewardVar1);
                roomLineWanted = (room ? room->name : std::string("?")) + " unlocked!";
                roomLine = shownField(driver, second ? "rew2_text" : "rew1_text");
            }
            levelUp->skip();
        }
        return screenName() == "MainMenu" && summaries->current() == nullptr;
    }, kFrames * 20));
    EXPECT_TRUE(sawLevelUp);
    ASSERT_FALSE(roomLineWanted.empty()) << "the level reached has a room reward";
    EXPECT_EQ(roomLine, roomLineWanted);

    // The lobby's top bar shows what the round and its popups credited.
    w.runUntil([] { return false; }, kFrames);
    EXPECT_EQ(shownField(driver, "textCoin"), lobby::counterText(economy->coins()));
    EXPECT_EQ(shownField(driver, "textBingo"), lobby::counterText(economy->tickets()));
}

// A level's power-up reward is the service's to account for: with the
// player's one-time grants used up, the reward of the level a won round
// reaches is saved by the service as the client counted it, and the next
// start shows it.
TEST(SummaryLevelReward, TheLevelsPowerUpRewardSurvivesTheSaveAndARestart) {
    const std::string caseName = "summary-level-powerups";
    int doubleCovers = 0;
    std::string player;
    {
        apptest::StartupWorld w(caseName, options("android-phone"));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        bingo::ShellEconomy* economy = w.shell->economy();
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        player = w.shell->login().playerKey();
        auto saved = [&] { return w.runUntil([&] { return !w.shell->save()->unsaved(); }, kFrames * 20); };
        w.giveTickets(50);
        // One point under level 7, whose reward in either branch of the table
        // is a double cover; the levels on the way pay what they pay.
        const std::int64_t underLevel7 = economy->experience().getXPByLevel(7) - 1 - economy->xp();
        ASSERT_GT(underLevel7, 0);
        w.giveXp(static_cast<std::uint32_t>(underLevel7));
        ASSERT_TRUE(saved());
        // What the tutorial, the like and the levels so far pay is taken.
        const std::int64_t granted = service->ledger().allowance(player, gs::Ledger::kPowerUps);
        ASSERT_GT(granted, 0);
        economy->powerUpInventory().add(eco::PowerUps::SINGLE_COVER, static_cast<unsigned>(granted));
        ASSERT_TRUE(saved());
        ASSERT_EQ(service->ledger().allowance(player, gs::Ledger::kPowerUps), 0);

        rt::TestDriver driver(w.shell->stage());
        playToSummary(w, driver, {});
        if (HasFatalFailure()) return;
        const int before = economy->powerUpInventory().count(eco::PowerUps::DOUBLE_COVER);
        bingo::ShellSummary* summaries = w.shell->summary();
        summaries->current()->press(GameResume::Button::BackToLobby);
        std::optional<eco::LevelGrant> grant;
        ASSERT_TRUE(w.runUntil([&] {
            if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
            if (auto complete = popupOf<eco::CollectionComplete>()) complete->pressContinue();
            if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
            if (auto levelUp = levelUpPopup(); levelUp && !grant) {
                grant = levelUp->grant();
                levelUp->skip();
            }
            return screenName() == "MainMenu" && summaries->current() == nullptr;
        }, kFrames * 20));
        ASSERT_TRUE(grant);
        ASSERT_EQ(grant->level, 7) << "the round's XP stays within level 7";
        EXPECT_EQ(grant->powerUps, 1);
        ASSERT_TRUE(saved());
        w.runUntil([] { return false; }, kFrames * 2);
        doubleCovers = economy->powerUpInventory().count(eco::PowerUps::DOUBLE_COVER);
        EXPECT_EQ(doubleCovers, before + 1) << "no reload of the record dropped the reward";
        auto stored = service->objects().load("PlayerObjects", player);
        ASSERT_TRUE(stored);
        const gs::DbObject* data = stored->props.getObject("data");
        const gs::DbObject* counts = data ? data->getObject("powerUps") : nullptr;
        const gs::Value* count = counts ? counts->find(eco::PowerUps::DOUBLE_COVER) : nullptr;
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->asNumber().value_or(-1), doubleCovers);
        ASSERT_TRUE(w.shell->saveBeforeQuit(120));
    }
    apptest::StartupWorld again(caseName + "-2", options("android-phone"));
    again.shellOptions.dataHome = apptest::casePath(caseName) / "home";
    again.passGate = false;
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    ASSERT_TRUE(again.runUntil([&] { return again.shell->economy() && again.shell->economy()->level() == 7; }, 600))
        << "the record of the first start is loaded";
    EXPECT_EQ(again.shell->login().playerKey(), player);
    EXPECT_EQ(again.shell->economy()->powerUpInventory().count(eco::PowerUps::DOUBLE_COVER), doubleCovers);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SummaryFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& p) { return std::string(p.param) == "web" ? std::string("web") : std::string("phone"); });

} // namespace
