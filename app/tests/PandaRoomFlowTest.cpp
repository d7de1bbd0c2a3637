// The panda jam room in the running game: the player enters it from the
// lobby and buys two cards; the local service sends each card's board and
// calls the balls. The player daubs the first card, which carries the
// round's special panda: its blocks fall, its pandas drop and are freed,
// the service says so and the card claims by itself. The service drew the
// special panda and records it with the bingo; the summary credits it once and it reaches the collection, waiting for the
// profile. On the web and a phone profile, with screenshots mid-round and
// at the celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/specialrooms/ShellPanda.h"
#include "app/summary/ShellSummary.h"
#include "framework/assets/Assets.h"
#include "economy/popups/LevelUp.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "rooms/panda/CardPanda.h"
#include "rooms/panda/CardPandaView.h"
#include "round/cards/FourCards.h"
#include "round/controls/PanelHostess.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
using eco::summary::GameResume;
using rooms::panda::CardPanda;
constexpr int kFrames = 24;
constexpr int kPandaRoom = 19;

std::string shot(const std::string& profile, const std::string& moment) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("panda-" + profile + "-" + moment + ".png")).string();
}

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u19"}, {"http_user_country", "us"}};
    // Bots slow to claim: the player's bingo is the round's first.
    gs::BingoSettings rooms;
    rooms.seed = 20270119;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    // One round in four carries a special panda with two cards: the
    // service's draws of 0.1 make this one do, on the first card.
    rooms.specialPandaDraws = [] { return 0.1; };
    o.embeddedBingo = rooms;
    return o;
}

class PandaRoomFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(PandaRoomFlow, AFreedSpecialPandaReachesTheCollectionOnce) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("panda-" + profile, options(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries, nullptr);
    w.giveTickets(50);
    // Which of the card's pandas shows the special one is the client's draw:
    // the first.
    summaries->collections().panda().setRandom([] { return 0.1; });
    eco::Collections& collections = summaries->collections().collections();
    const auto pandas = collections.getItemsByArchitecture(kPandaRoom);
    ASSERT_FALSE(pandas.empty()) << "the collections document has the panda room's items";
    // The draw of 0.1 takes the item a tenth of the way down the unowned ones.
    const std::string won = pandas[static_cast<std::size_t>(0.1 * static_cast<double>(pandas.size()))]->key;
    ASSERT_EQ(collections.count(won), 0);

    // The lobby's door of the panda room.
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    const auto& special = w.shell->catalogue()->specialRoomsData();
    ASSERT_TRUE(special.count(kPandaRoom)) << "the panda room is one of the catalogue's special rooms";
    w.reachLevelOf(kPandaRoom);
    content::RoomData door = special.at(kPandaRoom);
    menu->entry()->updateInfo(door, 0, true);
    menu->entry()->play();
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->room().type, "pandaJam");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));

    bingo::round::FourCards* holder = world->fourCards();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->cards().size(), 2u);
    auto* first = dynamic_cast<CardPanda*>(holder->cards()[0].get());
    auto* second = dynamic_cast<CardPanda*>(holder->cards()[1].get());
    ASSERT_NE(first, nullptr) << "the room's cards are panda cards";
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->boardSet());
    EXPECT_TRUE(second->boardSet());
    ASSERT_NE(first->getSpecialPanda(), nullptr);
    EXPECT_EQ(first->getSpecialPanda()->key, won);
    EXPECT_EQ(second->getSpecialPanda(), nullptr);
    EXPECT_EQ(first->specialPandaNum(), 1);

    // The player daubs the first card's called numbers whose blocks still stand.
    bool fell = false, midShot = false, celebrationShot = false, flew = false, showcased = false;
    bool pictured = false, glowed = false;
    auto named = [](const std::shared_ptr<rt::DisplayObject>& clip, const std::string& name) {
        auto parent = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip);
        return parent ? parent->getChildByName(name) : nullptr;
    };
    int celebrated = 0;
    rt::DisplayObjectContainer* flightParent = nullptr;
    const std::int64_t savedBefore = summaries->collections().panda().manager().getRegularPanda();
    // The freed panda's flight can start before or after the card is done,
    // depending on when the service's answer lands: watch the view in both waits.
    auto watchView = [&] {
        auto* view = dynamic_cast<rooms::panda::CardPandaView*>(world->specialCardsView());
        if (view) {
            showcased = showcased || view->showcase(0) != nullptr;
            // The content pictures replace the drawn pandas once loaded.
            pictured = pictured || (named(view->pandaClip(0, 0), "picture") && named(view->pandaClip(0, 1), "picture") &&
                                    !named(view->pandaClip(0, 0), "face")->visible());
            glowed = glowed || named(view->showcase(0), "glow") != nullptr;
            flew = flew || view->flying() > 0;
            celebrated = std::max(celebrated, view->celebrated());
        }
        if (view && view->flying() > 0 && !celebrationShot)
            celebrationShot = driver.screenshot(shot(profile, "celebration"));
        if (view && view->flying() > 0 && !flightParent && world->fourCards() == holder)
            for (int p = 0; p < 2 && !flightParent; ++p)
                if (auto clip = view->pandaClip(0, p); clip && clip->parent() && first->panda(p).free)
                    flightParent = clip->parent();
    };
    ASSERT_TRUE(w.runUntil([&] {
        if (world->fourCards() != holder) return true;
        for (int ball : world->allBalls()) {
            bingo::round::CardNumber* cell = first->getCardNumberByNumber(ball);
            if (!cell || cell->selected() || !cell->blockShown()) continue;
            driver.click(holder->slots()[0] + "/number_" + std::to_string(cell->column()) + "_" +
                         std::to_string(cell->row()));
        }
        if (!first->fallList().empty()) fell = true;
        if (fell && !midShot) midShot = driver.screenshot(shot(profile, "mid-round"));
        watchView();
        return first->isDone();
    }, kFrames * 400)) << "balls " << world->allBalls().size();
    EXPECT_TRUE(fell) << "blocks fell";
    EXPECT_TRUE(first->arePandasFree());
    EXPECT_TRUE(first->pandaReady()) << "the service said the pandas are free";
    EXPECT_TRUE(midShot);
    EXPECT_EQ(summaries->collections().panda().manager().getRegularPanda(), savedBefore + 1)
        << "the panda that did not show the special one counts as saved";
    EXPECT_TRUE(summaries->collections().panda().manager().won());

    ASSERT_TRUE(w.runUntil([&] {
        watchView();
        return summaries->current() != nullptr;
    }, kFrames * 400));
    EXPECT_TRUE(showcased) << "the special panda was shown at the board's centre";
    EXPECT_TRUE(pictured) << "both pandas show their pictures";
    EXPECT_TRUE(glowed) << "the showcase glows behind the special panda";
    for (const char* name : {"pandaCardBG", "pandaCardBG2", "pandaBlock_cyan", "pandaCeleb31"}) {
        const auto item = fw::Assets::loads().find(name);
        EXPECT_TRUE(item && item->image()) << name << " came with the room's batch";
    }
    EXPECT_TRUE(flew) << "a freed panda flew off its card";
    EXPECT_TRUE(celebrationShot);
    // It flies to the top bar over the room on the web, to the room's panel on a phone.
    lobby::TopBar* bar = w.shell->topBar();
    if (profile == "web") {
        ASSERT_TRUE(bar && bar->content());
        EXPECT_EQ(flightParent, bar->content()->parent()) << "on the web the panda flies to the top bar";
    } else {
        ASSERT_TRUE(world->header() && world->header()->content());
        EXPECT_EQ(flightParent, world->header()->content()->parent()) << "on a phone it flies to the room's panel";
    }
    EXPECT_GE(celebrated, 1) << "a celebration ran to its end before the cards went";
    EXPECT_EQ(collections.count(won), 1) << "the summary's check credited the special panda";
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const auto record = gs::collectionItemsOf(service->ledger().database(), w.shell->login().connectionUserId());
    EXPECT_EQ(record.count(won) ? record.at(won) : 0, 1) << "the service gave it with the card's bingo";
    EXPECT_TRUE(summaries->collections().panda().manager().isPendingView(won));
    GameResume* summary = summaries->current();
    ASSERT_EQ(summary->pandaPictures().size(), 1u) << "one bingo, one panda on the summary";
    EXPECT_EQ(summary->pandaPictures()[0], collections.getItem(won)->path) << "the card carried the special panda";
    // On a phone the hostess is glad of the bingo (on the web the card
    // options coming back for the next round put her back on her first
    // frame); on the web the special panda glows.
    ASSERT_NE(world->hostess(), nullptr);
    if (profile == "web") {
        auto* screen = summaries->screen();
        ASSERT_NE(screen, nullptr);
        auto jewel = named(screen->content(), "jewelCard1");
        EXPECT_NE(named(jewel, "glowPandas"), nullptr) << "the glow behind the special panda's picture";
    } else {
        EXPECT_EQ(world->hostess()->hostessPicture(), "mobile/hostess/hostess_19_2.png");
    }
    summary->press(GameResume::Button::BackToLobby);
    // The chain's popups follow (the won panda among the round's items);
    // whatever they show, nothing credits the panda again.
    w.runUntil([&] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        return false;
    }, kFrames * 20);
    EXPECT_EQ(collections.count(won), 1) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PandaRoomFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& c) { return c.param == "web" ? std::string("web") : std::string("phone"); });

} // namespace
