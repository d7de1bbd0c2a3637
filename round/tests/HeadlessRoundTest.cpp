// A whole round against the embedded game service, headless on the virtual
// clock: connect, join, buy four cards, "gameStart", the four cards'
// numbers, the driver daubing every called number, the claim, the
// confirmation and the round's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include <unistd.h>

#include "TestWorld.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/tween/Tweener.h"
#include "round/cards/FourCardsView.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Delivers the room's daub answers out of order: each "selectedCard" is held
// until the next one has gone through (or 400 ms pass), as a congested link
// would, so only the turn order can put them back.
class ScramblingConnection : public gs::RoomConnection {
public:
    // Takes over the joined room; the loop is held by reference for the hold timer and must
    // outlive this wrapper.
    ScramblingConnection(gs::RoomPtr inner, rt::Loop& loop) : m_inner(std::move(inner)), m_loop(loop) {}
    // Ends the lifetime first, so that neither the handlers registered on the inner room nor a
    // pending hold timer, which capture this, can run on a wrapper that is going away.
    ~ScramblingConnection() override { m_life.reset(); }
    void send(const gs::Message& m) override { m_inner->send(m); }
    // Registration hands out the inner room's own ids, so they can be passed back to it unchanged.
    void removeMessageHandler(gs::HandlerId id) override { m_inner->removeMessageHandler(id); }
    void removeDisconnectHandler(gs::HandlerId id) override { m_inner->removeDisconnectHandler(id); }
    bool connected() const override { return m_inner->connected(); }
    void disconnect() override { m_inner->disconnect(); }
    // Counts the pairs delivered in reverse. The round test reads it to prove that the answers
    // really came out of order, since otherwise its order check would show nothing.
    int swapped = 0;

protected:
    // The handlers come already tied to their owner; the inner room holds
    // them for as long as this wrapper lives.
    gs::HandlerId addMessageHandlerUnowned(const std::string& type, std::function<void(const gs::Message&)> h,
                                           std::weak_ptr<bool>) override {
        // Other message types go straight to their handler, so the calls, claims and state changes
        // of the round keep the order of the service.
        if (type != "selectedCard") return m_inner->addMessageHandler(m_life, type, std::move(h));
        // The real handler is kept here and scramble is registered in its place. There is room for
        // one such handler: a later registration for this type would replace it.
        m_selected = std::move(h);
        return m_inner->addMessageHandler(m_life, type, [this](const gs::Message& m) { scramble(m); });
    }
    gs::HandlerId addDisconnectHandlerUnowned(std::function<void()> h, std::weak_ptr<bool>) override {
        return m_inner->addDisconnectHandler(m_life, std::move(h));
    }

private:
    // Works in pairs: the first answer is kept, the second is delivered at once and the kept one
    // follows it. Answers A, B, C, D reach the room as B, A, D, C. An odd last answer has no
    // partner and waits for the timer.
    void scramble(const gs::Message& m) {
        if (!m_held) {
            m_held = m;
            // The timer is not cancelled when a partner arrives early, so 400 ms is the longest
            // hold and not an exact one. With A at 0 ms, B at 100 and C at 200, A's timer lets C
            // go at 400, after 200 ms.
            m_loop.setTimeout(400, m_life.guard([this] { release(); }));
            return;
        }
        ++swapped;
        m_selected(m);
        release();
    }
    void release() {
        // A timer whose message already went out with its partner finds nothing here and does
        // nothing.
        if (!m_held) return;
        gs::Message held = *m_held;
        // The slot is emptied before the handler runs, so an answer that arrives during the call
        // starts a new pair and the same message is not delivered twice.
        m_held.reset();
        m_selected(held);
    }
    gs::RoomPtr m_inner;
    rt::Loop& m_loop;
    std::function<void(const gs::Message&)> m_selected;
    std::optional<gs::Message> m_held;
    rt::Lifetime m_life;
};

// Passes the lobby calls through to the real multiplayer and wraps the room that createJoinRoom
// yields. A room from joinRoom is handed on as it is, without scrambling.
class ScramblingMultiplayer : public gs::Multiplayer {
public:
    ScramblingMultiplayer(gs::Multiplayer& inner, rt::Loop& loop) : m_inner(inner), m_loop(loop) {}
    // Shared with the room under test, so that the test can still read the swap count after the
    // round. Another createJoinRoom replaces it.
    std::shared_ptr<ScramblingConnection> connection;

protected:
    void createRoomUnowned(const std::string& a, const std::string& b, bool c, gs::TextMap d,
                           std::function<void(std::string)> e, gs::ErrorCallback f) override {
        m_inner.createRoom(m_life, a, b, c, std::move(d), std::move(e), std::move(f));
    }
    void joinRoomUnowned(const std::string& a, gs::TextMap b, std::function<void(gs::RoomPtr)> c,
                         gs::ErrorCallback d) override {
        m_inner.joinRoom(m_life, a, std::move(b), std::move(c), std::move(d));
    }
    void createJoinRoomUnowned(const std::string& id, const std::string& type, bool visible, gs::TextMap roomData,
                               gs::TextMap joinData, std::function<void(gs::RoomPtr)> done,
                               gs::ErrorCallback failed) override {
        // The call is tied to m_life because its callback writes to this object.
        m_inner.createJoinRoom(m_life, id, type, visible, std::move(roomData), std::move(joinData),
                               [this, done](gs::RoomPtr room) {
                                   connection = std::make_shared<ScramblingConnection>(std::move(room), m_loop);
                                   done(connection);
                               },
                               std::move(failed));
    }
    void listRoomsUnowned(const std::string& a, gs::TextMap b, int c, int d,
                          std::function<void(std::vector<gs::RoomInfo>)> e, gs::ErrorCallback f) override {
        m_inner.listRooms(m_life, a, std::move(b), c, d, std::move(e), std::move(f));
    }

private:
    gs::Multiplayer& m_inner;
    rt::Loop& m_loop;
    rt::Lifetime m_life;
};

// Describes the player and the one room of the test to the room engine. The id, the XP per number
// and the ticket balance are fixed values that the round's checks rely on.
class ServiceHost : public RoomHost {
public:
    gs::Multiplayer* multiplayer() override { return mp; }
    std::string userId() const override { return "mbheadless"; }
    std::string firstName() const override { return "Ana"; }
    std::optional<RoomRecord> roomRecord(int id) const override {
        // Room 2 is the one id with a record, matching the room written by roomsDocument; other
        // ids answer that there is none.
        if (id != 2) return std::nullopt;
        RoomRecord r;
        // The compensation check at the end of the round multiplies the daubs by this 5, so the
        // two must change together.
        r.xpPerNumber = 5;
        r.cardPrices = {1, 2, 3, 4};
        return r;
    }
    void showLostConnection(const std::string& text) override { popups.push_back(text); }
    // Covers the purchase of four cards however it is charged: the dearest price is 4 and all four
    // prices together make 10.
    int ticketBalance() const override { return 50; }
    // Stays null until the fixture has a client, so a failed connection leaves the host without
    // multiplayer.
    gs::Multiplayer* mp = nullptr;
    std::vector<std::string> popups;
};

std::string roomsDocument() {
    // The process id in the name keeps test processes that run side by side from writing the same
    // document.
    const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/round-rooms-" + std::to_string(::getpid()) + ".xml";
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned to the service settings.
    std::ofstream(path) << R"(<data><rooms chancesToEnterInGame="4"><room id="2" type="classic"/></rooms></data>)";
    return path;
}

gs::ServiceSettings settings() {
    gs::ServiceSettings s;
    s.gameId = "bingo-test";
    s.contentBase = "file:///data";
    s.databasePath = ":memory:";
    // The service's wall clock stands still at one instant, however far the loop's virtual time is
    // advanced.
    s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    s.roomsDocumentPath = roomsDocument();
    // The fixed seed and the two bots make the round repeatable; the bots also account for the
    // player count of 3 that the round test expects.
    s.bingo.seed = 11;
    s.bingo.botsPerInstance = 2;
    return s;
}

class HeadlessRound : public ::testing::Test {
protected:
    // Connects in the constructor, after the members below have been built. A fatal assertion
    // cannot be used in a constructor, so a failure is only recorded here and the tests assert the
    // client before they use it.
    HeadlessRound() {
        gs::ClientPtr got;
        connector.connect(life, "bingo-test", "public", "mbheadless", "", [&](gs::ClientPtr c) { got = std::move(c); },
                          [](const gs::Error& e) { ADD_FAILURE() << e.message; });
        // The callback comes through the loop, so the loop is run until it has arrived; the limit
        // ends the wait if no answer comes.
        loop.runUntil([&] { return got != nullptr; }, 200);
        client = got;
        // The wrapper needs the client's multiplayer, which exists only after the connection,
        // hence the optional that is filled here. The pointer stays valid because the optional
        // lives in the fixture.
        if (client) host.mp = &scrambler.emplace(client->multiplayer(), loop);
        room.setWorld(&world);
    }

    // The order of these members matters: each is built from those above it and destroyed before
    // them, so the world goes before the room, the room before its host, and the loop last.
    rt::Loop loop{true};
    rt::Lifetime life;
    gs::Service service{loop, settings()};
    gs::EmbeddedConnector connector{service, loop};
    gs::ClientPtr client;
    std::optional<ScramblingMultiplayer> scrambler;
    ServiceHost host;
    Room room{loop, host};
    TestWorld world{room, loop};
};

} // namespace


namespace {
// The cards of a round as a player sees them: the holder drawn with the
// in-room art on a stage of the device's design size, halfway through.
class DrawnRound : public HeadlessRound {
protected:
    void SetUp() override {
        // The asset lookup is global and keeps a pointer to this fixture's items, so TearDown has
        // to clear it before they are destroyed.
        fw::Assets::setLoads(&loads);
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        // Transport and queue are needed for loading only; the library itself stays in loads after
        // they are gone.
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // Stopping on a failure as well lets the assertion below report the item's own error
        // instead of a plain timeout.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI")) << queue.item("ingameUI")->error();
    }
    void TearDown() override {
        fw::Assets::setLoads(nullptr);
        // The profile is global too. The phone test changes it, and without this reset a later
        // test would start as a phone.
        fw::DeviceProfile::set(fw::DeviceProfile::web());
    }
    // Plays until `balls` numbers are called and the daubs have come back.
    void playUntil(std::size_t balls) {
        ASSERT_TRUE(client);
        bool connected = false;
        room.connect(2, [&] { connected = true; }, [](const gs::Error& e) { ADD_FAILURE() << e.message; }, true);
        ASSERT_TRUE(loop.runUntil([&] { return connected; }, 200));
        // Must be set before the purchase: the world asks for the numbers of this many cards at
        // the round start and waits for all of them.
        world.boughtCards = 4;
        room.buyCards(4);
        ASSERT_TRUE(loop.runUntil([&] { return world.called.size() >= balls; }, 24 * 200));
        // One second is longer than the 400 ms for which a daub answer can be held, so a last
        // answer without a partner is applied before the cards are compared.
        loop.advanceMs(1000);
    }
    // Renders the stage to a picture in the output directory. The picture is not compared with a
    // reference; only the writing is checked.
    std::string shoot(rt::Stage& stage, const std::string& name) {
        std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
        const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/" + name;
        rt::Renderer renderer(stage);
        renderer.setBackgroundColor(0x0b1e44);
        std::string error;
        EXPECT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        return path;
    }
    // Every cell clip shows its cell: the frame, and the number unless covered.
    void expectDrawnAsHeld(const FourCardsView& view) {
        int covered = 0;
        for (std::size_t i = 0; i < world.holder->cards().size(); ++i)
            for (int c = 1; c <= 5; ++c)
                for (int r = 1; r <= 5; ++r) {
                    // Cards are counted from 0, but columns and rows from 1, so the centre is cell
                    // 3, 3.
                    CardNumber& cell = world.holder->cards()[i]->getCardNumber(c, r);
                    auto clip = view.cell(static_cast<int>(i), c, r);
                    ASSERT_TRUE(clip);
                    EXPECT_EQ(clip->currentFrameLabel(), cell.frame());
                    auto text = clip->getChildByNameAs<rt::TextField>("number_txt");
                    ASSERT_TRUE(text);
                    EXPECT_EQ(text->text(), cell.numberShown() ? std::to_string(cell.number()) : "");
                    // The centre is left out because it is covered from the start and would count
                    // four cells before a single daub.
                    covered += cell.bingoBall() && !cell.isCentre();
                }
        EXPECT_GT(covered, 4) << "mid-round: daubs on the cards";
    }
    rt::LoadedItems loads;
    // The context gets a stage of its own, apart from the one a test draws on. It and the tweener
    // are declared first because the context is built from them.
    std::shared_ptr<rt::Stage> contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *contextStage};
};
} // namespace

TEST_F(DrawnRound, FourCardsMidRoundOnTheWeb) {
    playUntil(18);
    FourCardsView view(*world.holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("2"));
    ASSERT_TRUE(view.content());
    EXPECT_FALSE(view.content()->getChildByName("bigCard")) << "four cards take the four slots";
    EXPECT_FALSE(view.content()->getChildByName("bigCard_1"));
    EXPECT_FALSE(view.content()->getChildByName("switchCards"));
    expectDrawnAsHeld(view);

    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(760, 580);
    stage->addChild(view.content());
    view.content()->setX(322);
    view.content()->setY(26);
    shoot(*stage, "round-four-cards-web.png");
}

TEST_F(DrawnRound, ThePhoneShowsOnePairAndSwitchesToTheOther) {
    fw::DeviceProfile::set(fw::DeviceProfile::phone());
    // Set before the round starts, since the world copies the device into the card setup when it
    // builds the holder.
    world.device = CardDevice::Phone;
    playUntil(18);
    FourCardsView view(*world.holder, CardDevice::Phone);
    ASSERT_TRUE(view.content());
    EXPECT_FALSE(view.content()->getChildByName("card_1"));
    ASSERT_TRUE(view.content()->getChildByName("switchCards")) << "four cards: two pairs to switch between";
    // Slots count from 0, so this is the third card, the first of the second pair.
    auto tabs = view.slot(2)->getChildByNameAs<rt::MovieClip>("tabs");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->currentFrameLabel(), "tab3_selected4");
    expectDrawnAsHeld(view);

    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(960, 640);
    stage->addChild(view.content());
    view.content()->setX(24);
    view.content()->setY(102);
    // Taken before the switch: it is where the second pair must come to rest.
    const double firstPairY = view.slot(0)->y();
    shoot(*stage, "round-phone-pair-1.png");

    world.holder->clickSwitch();
    // The click changes the holder; the view follows on a refresh, and the slide then needs loop
    // time, given here with 50 ms to spare.
    view.refresh();
    loop.advanceMs(FourCards::TIME_SWIPE * 1000 + 50); // the pairs slide
    EXPECT_LT(view.slot(0)->y(), firstPairY) << "the first pair moved off";
    EXPECT_EQ(view.slot(2)->y(), firstPairY) << "the second pair took its place";
    shoot(*stage, "round-phone-pair-2.png");
}

// The test driver plays as a person would: it clicks each called number on
// the drawn cards and the bingo button of a lit card.
TEST_F(DrawnRound, FourCardsPlayARoundToItsConfirmedBingo) {
    ASSERT_TRUE(client);
    bool connected = false, joined = false;
    // Registered before connecting, so that the player's own join cannot pass unheard.
    room.addEventListener([&](const std::string& e) { joined = joined || e == Room::EVENT_USER_JOINED_ROOM; });
    room.connect(2, [&] { connected = true; }, [](const gs::Error& e) { ADD_FAILURE() << e.message; }, true);
    ASSERT_TRUE(loop.runUntil([&] { return connected && joined; }, 200));
    // From here every answer of the service comes late as well.
    service.faults().answerDelayMs = 30;
    EXPECT_EQ(room.state, Room::STATE_WAITING);
    EXPECT_EQ(room.playersCount, 3) << "the player and two bots";
    EXPECT_EQ(room.roomInstanceTrack, "$service-room$");

    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(760, 580);
    rt::TestDriver driver(*stage);
    std::unique_ptr<FourCardsView> view;
    int clicks = 0, bingoClicks = 0;
    // Runs at the end of the world's startGame, the first moment when there is a holder to draw.
    world.holderMade = [&] {
        view = std::make_unique<FourCardsView>(*world.holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("2"));
        ASSERT_TRUE(view->content());
        stage->addChild(view->content());
        view->content()->setX(322);
        view->content()->setY(26);
    };
    world.changed = [&] {
        // The world can report a change before the first view exists.
        if (view) view->refresh();
    };
    world.ballCalled = [&](int number) {
        for (std::size_t c = 0; c < world.holder->cards().size(); ++c)
            if (CardNumber* cell = world.holder->cards()[c]->getCardNumberByNumber(number); cell && !cell->selected()) {
                // A cell's clip is found by slot, column and row: column 2, row 4 ends in
                // "/number_2_4".
                const std::string path = world.holder->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                         std::to_string(cell->row());
                EXPECT_TRUE(driver.click(path)) << driver.lastError();
                // The selection must show as soon as the click returns, before the room has
                // answered the daub.
                EXPECT_TRUE(cell->selected()) << path;
                ++clicks;
            }
    };
    // With this set, the world no longer claims by itself, so the click on the button is what
    // sends the claim.
    world.bingoLit = [&](int card) {
        EXPECT_TRUE(driver.click(world.holder->slots()[static_cast<std::size_t>(card)] + "/bingoBtn")) << driver.lastError();
        ++bingoClicks;
    };
    world.boughtCards = 4;
    room.buyCards(4);
    ASSERT_TRUE(loop.runUntil([&] { return world.started; }, 24 * 40)) << "the round starts after the countdown";
    EXPECT_EQ(room.state, Room::STATE_PLAYING);
    ASSERT_EQ(world.holder->cards().size(), 4u);
    for (const auto& card : world.holder->cards()) EXPECT_TRUE(card->getCardNumber(3, 3).bingoBall());

    ASSERT_TRUE(loop.runUntil([&] { return world.ended; }, 24 * 300)) << "the round ends";
    EXPECT_EQ(room.state, Room::STATE_PLAYING_FINAL);
    EXPECT_TRUE(host.popups.empty());

    // Every daub answer was applied in the order the daubs were sent (the
    // centre covers are no selections), though
    // the link delivered many of them swapped.
    EXPECT_GT(scrambler->connection->swapped, 3);
    // Entries are card times 100 plus number, so number 41 on card 2 is 241; equal lists mean the
    // same daubs in the same order.
    EXPECT_EQ(world.appliedOrder, world.sentOrder);
    // No answer may be left waiting for its turn, which a lost one before it would cause.
    EXPECT_EQ(room.queue().heldCount(), 0u);

    // The claims were confirmed, and the player is among the winners.
    ASSERT_FALSE(world.confirms.empty());
    bool anyValid = false;
    for (const auto& c : world.confirms) anyValid = anyValid || c.valid;
    EXPECT_TRUE(anyValid);
    // The winners' list can name bots as well, so the player is looked up by id; entries that
    // cannot be read are skipped.
    bool playerWon = false;
    for (const std::string& w : world.winners)
        if (auto winner = readWinner(w); winner && winner->playerId == "mbheadless") playerWon = true;
    EXPECT_TRUE(playerWon);
    for (int k : world.kinds) EXPECT_GT(k, 0);
    EXPECT_TRUE(world.holder->doBingo());
    EXPECT_GT(clicks, 4);
    EXPECT_GE(bingoClicks, 1);
    EXPECT_EQ(static_cast<int>(world.confirms.size()), bingoClicks) << "every click on a lit button made one claim";

    // The compensation holds the XP of every confirmed daub.
    EXPECT_GT(world.daubs, 4);
    EXPECT_EQ(world.compensation.xp, 5 * world.daubs);

    // The next round's waiting comes back to the room.
    ASSERT_TRUE(loop.runUntil([&] { return room.state != Room::STATE_PLAYING_FINAL; }, 24 * 10));
    EXPECT_EQ(room.state, Room::STATE_WAITING);
    room.disconnect(false);
    // Leaving the room keeps the id of the room last played.
    EXPECT_EQ(room.roomIdTrack, 2);
}
