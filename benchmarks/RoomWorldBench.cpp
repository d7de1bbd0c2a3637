// Prints the in-room frame time with four cards on screen (the play world
// with its card holder drawn from the "ingameUI" art, rendered at 760 x 580
// while a ball is daubed every frame: the balls come 50 ms apart, so every
// frame drawn is a ball frame with the slides of the balls before it still
// running, and only the drawing is timed, beside the same frames drawn
// whole by a second renderer); the room's frames at the game's
// pace (a ball every 3 s), each frame's step apart from its drawing, on a
// ball, while it slides in and at rest; and the CPU time of a whole 75-ball
// round of the play world on the virtual clock: the start, every ball with
// its daubs answered, the claims, the end, the round-over overlay and the
// summary, at one, two and four cards. Then the room drawn whole every frame
// against drawn only where it changed, at rest between two balls (once the
// called ball has slid into place) and on the frame of a ball call, with
// the card cells kept as pictures and drawn afresh; and the web room with
// 500 lines in its chat box and a new line every second. And the panda jam
// room: four panda cards drawn while their blocks fall and pandas drop,
// every frame between two balls drawn.
// Usage: round_world_bench [frames] [rounds] [scene]; scene, to profile one
// part alone: frame, pace, panda, rest, chat or round.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "rooms/panda/CardPandaView.h"
#include "rooms/panda/PandaManager.h"
#include "rooms/panda/PandaRoomCards.h"
#include "round/cards/FourCardsView.h"
#include "round/world/BingoWorld.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweener.h"

using namespace bingo::round;

namespace {

std::string cardText(int shift) {
    std::string out;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) out += std::to_string(c * 15 + 1 + (r * 3 + shift) % 15) + ",";
    return out;
}

std::string description() {
    std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR, "patterns_2"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class QuietHost : public RoomHost {};

// The panda room's bookkeeping over an empty collection.
struct NoPandas : rooms::panda::PandaCollection {
    nlohmann::json stored = nlohmann::json::object();
    std::vector<eco::CollectionItemPtr> pandaItems() const override { return {}; }
    std::int64_t count(const std::string&) override { return 0; }
    eco::CollectionItemPtr item(const std::string&) const override { return nullptr; }
    nlohmann::json& store() override { return stored; }
    void save() override {}
    void add(const std::string&) override {}
};

// A board of the four colours in short runs, so daubs take groups.
std::string pandaColours(int shift) {
    std::string out;
    for (int i = 0; i < 25; ++i) out += std::to_string((i / 2 + shift) % 4) + (i < 24 ? "," : "");
    return out;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// One way of drawing the room through a whole round.
struct RoomFrames {
    std::vector<double> callMs;    // the frame right after a ball and its daubs
    std::vector<double> restMs;    // frames between two balls
    double restRepainted = 0;      // share of the frame drawn at rest
    double callRepainted = 0;      // share of the frame drawn on a call
    double shapePicturesMiB = 0;   // the shapes' pictures kept at the end
    std::size_t shapePicturesKept = 0;
};

// Buys and deals the cards of a round about to start, and shows the world
// as it is once its fade-in is over (the room's entry, which runs the fade,
// is not part of this program).
void dealCards(rt::Loop& loop, Room& room, BingoWorld& world, int cards = 4) {
    world.options().optionBuyClick(cards);
    room.state = Room::STATE_PLAYING;
    world.preStartGame();
    for (int c = 0; c < cards; ++c) world.setNumbers(c, cardText(c));
    loop.advanceMs(2100);
    world.content()->setAlpha(1);
}

// One round: one to four cards, 75 balls, each daub answered as the room would.
void playRound(rt::Loop& loop, Room& room, BingoWorld& world, const std::function<void()>& eachBall, int cards = 4) {
    world.reset();
    dealCards(loop, room, world, cards);
    for (int ball = 1; ball <= 75; ++ball) {
        world.updateBingoBall(ball);
        if (FourCards* holder = world.fourCards())
            for (const auto& card : holder->cards())
                if (card->getCardNumberByNumber(ball)) world.selectCardNumber(card->cardIndex(), ball, true);
        if (eachBall) eachBall();
        loop.advanceMs(50);
    }
    room.state = Room::STATE_PLAYING_FINAL;
    world.endGame(true);
    loop.advanceMs(6000);
    room.state = Room::STATE_WAITING;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 75;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const std::string only = argc > 3 ? argv[3] : "";
    auto runs = [&only](const char* scene) { return only.empty() || only == scene; };

    rt::Loop loop(true);
    auto contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener(loop);
    fw::AppContext context(loop, tweener, *contextStage);
    rt::LoadedItems loads;
    fw::Assets::setLoads(&loads);
    fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
    rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
    rt::LoaderQueue queue(transport, loads);
    queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
    queue.start();
    loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
    if (!loads.library("ingameUI")) {
        std::fprintf(stderr, "no ingameUI library\n");
        return 1;
    }
    QuietHost host;
    Room room(loop, host);
    room.roomId = 2;
    room.type = Room::TYPE_CLASSIC;
    room.allPrices = {1, 2, 3, 4};
    WorldServices services;
    services.wallet.balance = [] { return 1000; };
    // The rooms of a bench hold no newbie player whose rounds are counted.
    services.roundFlow.newbieRoomTrack = [](int) {};
    const std::string text = description();
    services.patternDescription = [&text] { return text; };

    // Frame time: the world drawn with four cards while the balls come.
    if (runs("frame")) {
        BingoWorld world(room, loop, services);
        room.setWorld(&world);
        auto stage = rt::make<rt::Stage>(loop);
        stage->setStageSize(760, 580);
        stage->addChild(world.content());
        std::unique_ptr<FourCardsView> view;
        world.holderMade = [&](FourCards& holder, rt::Sprite& layer) {
            view = std::make_unique<FourCardsView>(holder, CardDevice::Web, "ingameUI",
                                                   FourCardsView::builtInDaubArt("2"));
            if (view->content()) layer.addChild(view->content());
        };
        rt::Renderer renderer(*stage);
        // The reference: the same frames drawn whole, right after each one.
        rt::Renderer whole(*stage);
        whole.setFullRepaint(true);
        std::vector<double> ms, wholeMs;
        int drawn = 0;
        playRound(loop, room, world, [&] {
            if (!view || drawn++ >= frames) return;
            view->refresh();
            auto start = std::chrono::steady_clock::now();
            renderer.render();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            start = std::chrono::steady_clock::now();
            whole.render();
            wholeMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        });
        std::sort(ms.begin(), ms.end());
        std::sort(wholeMs.begin(), wholeMs.end());
        double sum = 0;
        for (double v : ms) sum += v;
        if (!ms.empty())
            std::printf("in-room frame, four cards, 760x580: mean %.3f ms, median %.3f ms, worst %.3f ms (%zu frames); "
                        "the same frames drawn whole: median %.3f ms\n",
                        sum / static_cast<double>(ms.size()), ms[ms.size() / 2], ms.back(), ms.size(),
                        wholeMs[wholeMs.size() / 2]);
        view.reset();
        room.setWorld(nullptr);
    }

    // The room's frames at the game's pace, a ball every 3 s (72 frames at
    // 24 a second), the world on the application's own stage: each frame's
    // step (the ball and its daubs on the frame they come, the cards redrawn
    // on their changes, timers, clips and enter-frame handlers, tweens) timed apart from its
    // drawing, on the frame of a ball, while it slides in (the next 35
    // frames) and at rest until the next ball.
    if (runs("pace")) {
        // The world draws its own panels and cards and redraws the cards on
        // each change of theirs, as in the game.
        WorldServices drawing = services;
        drawing.drawsPanels = true;
        BingoWorld world(room, loop, drawing);
        room.setWorld(&world);
        rt::Stage& stage = *contextStage;
        stage.setStageSize(760, 580);
        stage.addChild(world.content());
        world.reset();
        dealCards(loop, room, world);
        rt::Renderer renderer(stage);
        renderer.render();
        struct Split {
            std::vector<double> step, drawing, whole;
            double drawn = 0; // the shares of the frame drawn, summed
        };
        Split call, sliding, rest;
        using Clock = std::chrono::steady_clock;
        const auto msBetween = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        for (int ball = 1; ball <= std::min(75, frames); ++ball) {
            for (int f = 0; f < 72; ++f) {
                Split& into = f == 0 ? call : f < 36 ? sliding : rest;
                const auto start = Clock::now();
                if (f == 0) {
                    world.updateBingoBall(ball);
                    if (FourCards* holder = world.fourCards())
                        for (const auto& card : holder->cards())
                            if (card->getCardNumberByNumber(ball)) world.selectCardNumber(card->cardIndex(), ball, true);
                }
                loop.advanceMs(1000.0 / 24);
                const auto stepped = Clock::now();
                renderer.render();
                const auto drawn = Clock::now();
                into.step.push_back(msBetween(start, stepped));
                into.drawing.push_back(msBetween(stepped, drawn));
                into.whole.push_back(msBetween(start, drawn));
                double share = 0;
                for (const rt::PixelRect& r : renderer.repainted()) share += static_cast<double>(r.area());
                into.drawn += share / (760.0 * 580.0);
            }
        }
        auto median = [](std::vector<double> v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        for (const auto& [what, split] : {std::pair<const char*, const Split&>{"ball frame", call},
                                          {"while the ball slides in", sliding},
                                          {"at rest between balls", rest}})
            std::printf("in-room frame at the game's pace, four cards, 760x580, %s: whole median %.3f ms (mean %.3f), "
                        "step median %.3f ms (mean %.3f), drawing median %.3f ms (mean %.3f), %.1f%% of the frame drawn "
                        "(%zu frames)\n",
                        what, median(split.whole), mean(split.whole), median(split.step), mean(split.step),
                        median(split.drawing), mean(split.drawing),
                        split.whole.empty() ? 0.0 : 100 * split.drawn / static_cast<double>(split.whole.size()),
                        split.whole.size());
        stage.removeChild(*world.content());
        world.endGame(true);
        loop.advanceMs(6000);
        room.setWorld(nullptr);
    }

    // The panda room: four panda cards while their blocks fall, each ball's
    // daubs answered and every frame until the next ball drawn.
    if (runs("panda")) {
        QuietHost pandaHost;
        Room pandaRoom(loop, pandaHost);
        pandaRoom.roomId = 19;
        pandaRoom.type = Room::TYPE_PANDA_JAM;
        pandaRoom.allPrices = {1, 2, 3, 4};
        NoPandas collection;
        rooms::panda::PandaManager manager(collection, [] { return 0.5; }, [] { return false; });
        BingoWorld* current = nullptr;
        rooms::panda::PandaRoomCards cards(manager, [&]() -> FourCards* { return current ? current->fourCards() : nullptr; },
                                           {});
        WorldServices pandaServices = services;
        pandaServices.special.cards = [&]() -> SpecialRoomCards* { return &cards; };
        pandaServices.special.makeCard = [&](const std::string& numbers, int option, const CardRoom& cardRoom,
                                             const CardHooks& hooks, const PatternDescription& patterns,
                                             std::mt19937_64& random) {
            return cards.makeCard(numbers, option, cardRoom, hooks, patterns, random);
        };
        BingoWorld world(pandaRoom, loop, pandaServices);
        current = &world;
        pandaRoom.setWorld(&world);
        auto stage = rt::make<rt::Stage>(loop);
        stage->setStageSize(760, 580);
        stage->addChild(world.content());
        std::unique_ptr<FourCardsView> view;
        std::unique_ptr<rooms::panda::CardPandaView> pandas;
        world.holderMade = [&](FourCards& holder, rt::Sprite& layer) {
            view = std::make_unique<FourCardsView>(holder, CardDevice::Web, "ingameUI",
                                                   FourCardsView::builtInDaubArt("34"));
            if (!view->content()) return;
            layer.addChild(view->content());
            pandas = std::make_unique<rooms::panda::CardPandaView>(holder, *view,
                                                                   rooms::panda::CardPandaViewHooks{.tweener = &tweener});
        };
        rt::Renderer renderer(*stage);
        std::vector<double> ms;
        world.reset();
        world.options().optionBuyClick(4);
        pandaRoom.state = Room::STATE_PLAYING;
        world.preStartGame();
        for (int c = 0; c < 4; ++c) {
            world.setNumbers(c, cardText(c));
            world.setPandaBoard(c, pandaColours(c), c, 0, (c + 2) % 5, 0);
        }
        loop.advanceMs(2100);
        world.content()->setAlpha(1);
        for (int ball = 1; ball <= 75 && static_cast<int>(ms.size()) < frames * 10; ++ball) {
            world.updateBingoBall(ball);
            if (FourCards* holder = world.fourCards())
                for (const auto& card : holder->cards())
                    if (card->getCardNumberByNumber(ball)) world.selectCardNumber(card->cardIndex(), ball, true);
            for (int f = 0; f < 12; ++f) {
                loop.advanceMs(1000.0 / 24);
                if (view) view->refresh();
                if (pandas) pandas->refresh();
                const auto start = std::chrono::steady_clock::now();
                renderer.render();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty())
            std::printf("panda room frame, four panda cards while blocks fall, 760x580: mean %.3f ms, median %.3f ms, "
                        "worst %.3f ms (%zu frames)\n",
                        mean(ms), ms[ms.size() / 2], ms.back(), ms.size());
        pandas.reset();
        view.reset();
        world.endGame(true);
        loop.advanceMs(6000);
        pandaRoom.setWorld(nullptr);
        current = nullptr;
    }

    // The room at rest and on a ball call, drawn whole and only where it
    // changed, with the cells kept as pictures or not. Each ball is followed
    // by the frames of the time until the next (24 frames a second).
    auto roomFrames = [&](bool fullRepaint, bool cachedCells) {
        RoomFrames out;
        BingoWorld world(room, loop, services);
        room.setWorld(&world);
        auto stage = rt::make<rt::Stage>(loop);
        stage->setStageSize(760, 580);
        stage->addChild(world.content());
        std::unique_ptr<FourCardsView> view;
        world.holderMade = [&](FourCards& holder, rt::Sprite& layer) {
            view = std::make_unique<FourCardsView>(holder, CardDevice::Web, "ingameUI",
                                                   FourCardsView::builtInDaubArt("2"));
            if (!view->content()) return;
            layer.addChild(view->content());
            for (int card = 0; card < 4; ++card)
                for (int c = 1; c <= 5; ++c)
                    for (int r = 1; r <= 5; ++r)
                        if (auto cell = view->cell(card, c, r)) cell->setCacheAsBitmap(cachedCells);
        };
        rt::Renderer renderer(*stage);
        renderer.setFullRepaint(fullRepaint);
        const double whole = 760.0 * 580.0;
        auto timed = [&](std::vector<double>& ms, double& share) {
            const auto start = std::chrono::steady_clock::now();
            renderer.render();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            double drawn = 0;
            for (const rt::PixelRect& r : renderer.repainted()) drawn += static_cast<double>(r.area());
            share += drawn / whole;
        };
        int ball = 0;
        playRound(loop, room, world, [&] {
            if (!view) return;
            view->refresh();
            if (ball++ == 0) { // the cards' first frame is drawn whole either way
                renderer.render();
                return;
            }
            timed(out.callMs, out.callRepainted);
            // The frames of the call's animations are drawn as they come
            // but not counted; once the new ball has slid into its place
            // the room is at rest until the next.
            for (int f = 0; f < 36; ++f) {
                loop.advanceMs(1000.0 / 24);
                renderer.render();
            }
            for (int f = 0; f < 3; ++f) {
                loop.advanceMs(1000.0 / 24);
                timed(out.restMs, out.restRepainted);
            }
        });
        if (!out.callMs.empty()) out.callRepainted /= static_cast<double>(out.callMs.size());
        if (!out.restMs.empty()) out.restRepainted /= static_cast<double>(out.restMs.size());
        out.shapePicturesMiB = static_cast<double>(renderer.shapePictures().keptPixels()) * 4 / (1024.0 * 1024.0);
        out.shapePicturesKept = renderer.shapePictures().keptCount();
        view.reset();
        room.setWorld(nullptr);
        return out;
    };
    for (bool cachedCells : {true, false}) {
        if (!runs("rest")) break;
        const RoomFrames full = roomFrames(true, cachedCells);
        const RoomFrames incremental = roomFrames(false, cachedCells);
        const char* cells = cachedCells ? "cells kept as pictures" : "cells drawn afresh";
        std::printf("room, four cards, 760x580, %s, between two balls: full %.3f ms, incremental %.4f ms "
                    "(%.1f%% of the frame drawn), ratio %.4f (%zu frames)\n",
                    cells, mean(full.restMs), mean(incremental.restMs), 100 * incremental.restRepainted,
                    mean(full.restMs) > 0 ? mean(incremental.restMs) / mean(full.restMs) : 0, incremental.restMs.size());
        std::printf("room, four cards, 760x580, %s, ball call: full %.3f ms, incremental %.3f ms "
                    "(%.1f%% of the frame drawn), ratio %.3f (%zu frames)\n",
                    cells, mean(full.callMs), mean(incremental.callMs), 100 * incremental.callRepainted,
                    mean(full.callMs) > 0 ? mean(incremental.callMs) / mean(full.callMs) : 0, incremental.callMs.size());
        std::printf("room, four cards, 760x580, %s: shapes' pictures kept %.2f MiB (%zu)\n", cells,
                    incremental.shapePicturesMiB, incremental.shapePicturesKept);
    }

    // The web room with its chat box holding 500 lines: a frame every 1/24 s
    // for 30 s on the virtual clock, a new chat line every second and a ball
    // with its daubs every 3 s.
    if (runs("chat")) {
        BingoWorld world(room, loop, services);
        room.setWorld(&world);
        auto stage = rt::make<rt::Stage>(loop);
        stage->setStageSize(760, 580);
        stage->addChild(world.content());
        std::unique_ptr<FourCardsView> view;
        world.holderMade = [&](FourCards& holder, rt::Sprite& layer) {
            view = std::make_unique<FourCardsView>(holder, CardDevice::Web, "ingameUI",
                                                   FourCardsView::builtInDaubArt("2"));
            if (view->content()) layer.addChild(view->content());
        };
        if (!world.chat()) {
            std::printf("in-room frame with the chat: no chat box on this profile\n");
        } else {
            world.reset();
            for (int i = 0; i < 500; ++i)
                world.updateMsgChat("p" + std::to_string(i % 7), "Player " + std::to_string(i % 7),
                                    "line " + std::to_string(i) + " with some words", "-1");
            dealCards(loop, room, world);
            rt::Renderer renderer(*stage);
            renderer.render();
            std::vector<double> ms, lineMs;
            int ball = 0;
            for (int f = 0; f < 30 * 24; ++f) {
                const bool newLine = f % 24 == 0;
                if (newLine)
                    world.updateMsgChat("p1", "Player 1", "one more line at frame " + std::to_string(f), "-1");
                if (f % 72 == 0 && ball < 75) {
                    world.updateBingoBall(++ball);
                    if (FourCards* holder = world.fourCards())
                        for (const auto& card : holder->cards())
                            if (card->getCardNumberByNumber(ball)) world.selectCardNumber(card->cardIndex(), ball, true);
                }
                loop.advanceMs(1000.0 / 24);
                if (view) view->refresh();
                const auto start = std::chrono::steady_clock::now();
                renderer.render();
                (newLine ? lineMs : ms)
                    .push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            auto show = [](const char* what, std::vector<double> v) {
                if (v.empty()) return;
                std::sort(v.begin(), v.end());
                std::printf("%s: mean %.3f ms, median %.3f ms, worst %.3f ms (%zu frames)\n", what, mean(v),
                            v[v.size() / 2], v.back(), v.size());
            };
            show("in-room frame, web, four cards, chat with 500+ lines, 760x580", ms);
            show("in-room frame, web, the frame of a new chat line", lineMs);
        }
        view.reset();
        room.setWorld(nullptr);
    }

    // CPU time of whole rounds, nothing drawn, by the number of cards.
    for (int cards : {1, 2, 4}) {
        if (!runs("round")) break;
        BingoWorld world(room, loop, services);
        room.setWorld(&world);
        const std::clock_t start = std::clock();
        for (int r = 0; r < rounds; ++r) playRound(loop, room, world, {}, cards);
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        std::printf("whole 75-ball round, %d card%s, virtual clock: %.3f ms CPU per round (%d rounds)\n", cards,
                    cards == 1 ? "" : "s", cpuMs / rounds, rounds);
        room.setWorld(nullptr);
    }
    fw::Assets::setLoads(nullptr);
    return 0;
}
