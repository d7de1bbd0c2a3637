// The mega card in the running game: a player above the mega card's level
// plays a classic round from the lobby with every number but the round's
// daubs already marked. The room's accepted daubs mark the rest, the alert
// plays once, and the summary's chain opens the mega-card complete popup,
// which grants the card's reward and starts the next card on the way back
// to the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/MegacardComplete.h"
#include "economy/popups/UnlockAchievement.h"
#include "framework/dev/Dev.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/MegaCardMarks.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;
using bingo::round::FourCards;
using eco::summary::GameResume;

constexpr int kFrames = 24;

using apptest::screenName;

using apptest::popupOf;

bingo::ShellOptions webOptions() {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile("web")) o.profile = *profile;
    o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    // Bots slow to claim: the player's first bingo is the round's.
    gs::BingoSettings rooms;
    rooms.seed = 20261231;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// Unmarks one number of the mega card (the card has no call for it).
void unmark(rooms::MegaCardNew& mega, int n) {
    if (n > rooms::MegaCardNew::PART3_GAP) mega.setPart3(mega.part3() & ~(1u << (n - rooms::MegaCardNew::PART3_GAP - 1)));
    else if (n > rooms::MegaCardNew::PART2_GAP) mega.setPart2(mega.part2() & ~(1u << (n - rooms::MegaCardNew::PART2_GAP - 1)));
    else mega.setPart1(mega.part1() & ~(1u << (n - 1)));
}

// The service keeps the mega card: the case's player's card there.
gs::Database& serviceDb(apptest::StartupWorld& w) { return w.shell->embeddedService()->ledger().database(); }
std::string player(apptest::StartupWorld& w) { return w.shell->login().connectionUserId(); }
void unmarkOnTheService(apptest::StartupWorld& w, int n) {
    gs::MegaCardState card = gs::megaCardOf(serviceDb(w), player(w));
    if (n > 64) card.part3 &= ~(1u << (n - 65));
    else if (n > 32) card.part2 &= ~(1u << (n - 33));
    else card.part1 &= ~(1u << (n - 1));
    gs::setMegaCard(serviceDb(w), player(w), card);
}

// Plays the round that completes card 1, from the lobby back to the lobby.
void playTheCompletingRound(apptest::StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellEconomy* economy = w.shell->economy();
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(economy, nullptr);
    ASSERT_NE(summaries, nullptr);
    w.giveTickets(50);
    rooms::MegaCardNew& mega = summaries->megaCard();
    const content::RoomData* megaRoom = summaries->roomData(rooms::MegaCardNew::MEGACARD_ROOM_ID);
    ASSERT_NE(megaRoom, nullptr) << "the catalogue has the mega card's room";
    // Level 4 starts at 300 xp.
    w.giveXp(300);
    ASSERT_GE(static_cast<int>(economy->experience().level()), megaRoom->level);
    ASSERT_TRUE(mega.unlock());
    EXPECT_EQ(mega.lastMegaCard(), 1);
    EXPECT_EQ(mega.itemReward().value_or(""), "megacard_1");
    EXPECT_EQ(mega.totalItems(), 18) << "the room-300 items survived the service's room list";
    mega.setPart1(0xFFFFFFFFu);
    mega.setPart2(0xFFFFFFFFu);
    mega.setPart3(0x7FFu);
    // ... as the service's card is, which the room tells as the player joins.
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    gs::setMegaCard(serviceDb(w), player(w), {1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFu});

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
    ASSERT_EQ(world->room().type, "classic");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));

    // Each number the player daubs is unmarked just before, so only the
    // room's acceptance can mark it again.
    std::set<std::pair<std::size_t, int>> clicked;
    std::set<int> unmarked;
    bool completeBeforeSummary = false;
    ASSERT_TRUE(w.runUntil([&] {
        if (FourCards* h = world->fourCards()) {
            for (std::size_t c = 0; c < h->cards().size(); ++c) {
                auto& card = *h->cards()[c];
                for (int ball : world->allBalls()) {
                    CardNumber* cell = card.getCardNumberByNumber(ball);
                    if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                    if (unmarked.insert(ball).second) {
                        unmark(mega, ball);
                        unmarkOnTheService(w, ball);
                    }
                    driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                 std::to_string(cell->row()));
                }
                if (card.bingoReady() && !card.bingoPressed() && !card.ends()) driver.click(h->slots()[c] + "/bingoBtn");
            }
        }
        completeBeforeSummary = mega.complete();
        return summaries->current() != nullptr;
    }, kFrames * 500)) << "balls " << world->allBalls().size();

    ASSERT_FALSE(unmarked.empty());
    EXPECT_TRUE(completeBeforeSummary);
    EXPECT_TRUE(mega.hasDaubedAll()) << "every accepted daub marked its number again";
    EXPECT_EQ(mega.showMegaCard(), 1u);
    EXPECT_TRUE(world->megaCardAlert().spent()) << "the alert played for the completing daub";

    GameResume* summary = summaries->current();
    ASSERT_TRUE(summary->buttonsEnabled());
    const int megaItemsBefore = summaries->collections().count("megacard_1");
    summary->press(GameResume::Button::BackToLobby);
    std::shared_ptr<eco::MegacardComplete> complete;
    ASSERT_TRUE(w.runUntil([&] {
        // The room's round may win an item first: its popup is closed as a
        // player would close it.
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        return (complete = popupOf<eco::MegacardComplete>()) != nullptr;
    }, kFrames * 20));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(complete->rewardKey(), "megacard_1");
    EXPECT_EQ(complete->cardNumber(), 1);
    // Granted as it opens, and the next card begins empty.
    EXPECT_EQ(summaries->collections().count("megacard_1"), megaItemsBefore + 1);
    EXPECT_EQ(mega.lastMegaCard(), 2);
    EXPECT_EQ(mega.itemReward().value_or(""), "megacard_2");
    EXPECT_TRUE(mega.currentDaubs().empty());
    EXPECT_FALSE(mega.complete());

    complete->close();
    ASSERT_TRUE(w.runUntil([] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        return screenName() == "MainMenu";
    }, kFrames * 10));
    EXPECT_EQ(summaries->collections().count("megacard_1"), megaItemsBefore + 1) << "granted once";
    EXPECT_EQ(mega.lastMegaCard(), 2);
    EXPECT_EQ(gs::collectionItemOfCause(serviceDb(w), player(w), "mega card 1").value_or(""), "megacard_1")
        << "the item the client gave is the service's record of the card";
    EXPECT_EQ(gs::megaCardOf(serviceDb(w), player(w)).card, 2);
}

TEST(MegaCardFlow, TheRoundsDaubsCompleteTheCardAndTheChainGrantsItsReward) {
    apptest::StartupWorld w("megacard-web", webOptions());
    playTheCompletingRound(w);
}

// Against a release build's service, which bounds a save's items by its
// record: the reward of the card the round completed is stored, and the
// start-up repair of the finished cards keeps it on the next start with no
// clip; items the service never gave (a mega card's, the tutorial's, a
// special room's, a jewel, a panda, the specials'), each added five times
// by the client, are stored as none, each clip logged.
TEST(MegaCardFlow, UnderTheBoundTheCardsRewardStaysAndForgedItemsAreClipped) {
    bingo::ShellOptions options = webOptions();
    options.embeddedCheats = false;
    const std::vector<std::string> forged{"megacard_5", "tutorial_item2", "r20_item1", "jewel_3", "panda_2_1", "special_2"};
    const auto clips = [](apptest::StartupWorld& w, const std::string& key) {
        std::size_t n = 0;
        for (const gs::ErrorLogEntry& e : w.shell->embeddedService()->errorLog().entries())
            n += e.error == "ItemsClipped" && e.details.find(" of " + key + ";") != std::string::npos;
        return n;
    };
    std::filesystem::path home;
    {
        apptest::StartupWorld w("megacard-bound", options);
        home = w.folder / "home";
        ASSERT_NO_FATAL_FAILURE(playTheCompletingRound(w));
        ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 600));
        EXPECT_EQ(w.storedItem("megacard_1"), 1) << "the card's reward is the service's";
        EXPECT_EQ(clips(w, "megacard_1"), 0u);

        eco::Collections& collections = w.shell->summary()->collections().collections();
        for (const std::string& key : forged) {
            ASSERT_NE(collections.getItemByArchitecture(key), nullptr) << key;
            ASSERT_EQ(collections.count(key), 0) << key;
            for (int n = 0; n < 5; ++n) collections.add(key);
        }
        ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 600));
        for (const std::string& key : forged) {
            EXPECT_EQ(w.storedItem(key), 0) << key;
            EXPECT_GE(clips(w, key), 1u) << key << ": the clip is logged";
        }
        EXPECT_EQ(w.storedItem("megacard_1"), 1) << "the round's item stays";
        ASSERT_TRUE(w.shell->saveBeforeQuit(120));
    }

    apptest::StartupWorld again("megacard-bound-2", options);
    again.shellOptions.dataHome = home;
    again.passGate = false;
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    rooms::MegaCardNew& mega = again.shell->summary()->megaCard();
    EXPECT_TRUE(again.runUntil([&] { return mega.lastMegaCard() == 2; }, 200));
    EXPECT_EQ(again.shell->summary()->collections().count("megacard_1"), 1) << "the repair found the reward owned";
    ASSERT_TRUE(again.runUntil([&] { return !again.shell->save()->unsaved(); }, 600));
    EXPECT_EQ(again.storedItem("megacard_1"), 1);
    EXPECT_EQ(clips(again, "megacard_1"), 0u);
}

// A save that says the card is complete wins nothing: the room tells the
// service's card as the player joins, and the client's card takes it, so
// the summary opens no mega-card popup and no reward is given.
TEST(MegaCardFlow, ACardTheSaveMarkedButTheServiceDidNotGivesNothing) {
    apptest::StartupWorld w("megacard-unmarked", webOptions());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries, nullptr);
    w.giveTickets(50);
    w.giveXp(300);
    rooms::MegaCardNew& mega = summaries->megaCard();
    ASSERT_TRUE(mega.unlock());
    mega.setPart1(0xFFFFFFFFu);
    mega.setPart2(0xFFFFFFFFu);
    mega.setPart3(0x7FFu);
    ASSERT_TRUE(mega.complete());
    gs::setMegaCard(serviceDb(w), player(w), {1, 0x5u, 0, 0x400u}); // 1, 3 and 75

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->entry()->playButton()->clip()->dispatchEvent(click);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    EXPECT_TRUE(w.runUntil([&] { return !mega.complete(); }, 200)) << "the service's card replaced the save's";
    EXPECT_EQ(mega.currentDaubs(), (std::vector<int>{1, 3, 75}));
    EXPECT_FALSE(mega.rewardTold());

    // Its marks now stand as the client has them: a summary asks no reward.
    mega.setPart1(0xFFFFFFFFu);
    mega.setPart2(0xFFFFFFFFu);
    mega.setPart3(0x7FFu);
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));
    std::set<std::pair<std::size_t, int>> clicked;
    ASSERT_TRUE(apptest::daubToSummary(w, driver, *world, clicked));
    EXPECT_FALSE(clicked.empty());
    EXPECT_TRUE(mega.complete()) << "the client's own card is full";
    summaries->current()->press(GameResume::Button::BackToLobby);
    EXPECT_TRUE(w.runUntil([] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        EXPECT_EQ(popupOf<eco::MegacardComplete>(), nullptr) << "no reward the service did not tell";
        return screenName() == "MainMenu";
    }, kFrames * 20));
    EXPECT_EQ(summaries->collections().count("megacard_1"), 0);
    EXPECT_EQ(mega.lastMegaCard(), 1);
    EXPECT_FALSE(gs::collectionItemOfCause(serviceDb(w), player(w), "mega card 1"));
}

} // namespace
