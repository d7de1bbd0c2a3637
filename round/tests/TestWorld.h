#pragma once
// A play world for headless rounds: it keeps the bought cards, asks for
// their numbers at the round start, and acts as the test driver's player:
// it clicks every called number on its cards, lets the room's answers daub
// them, books each daub's rewards, runs the local check after every daub
// and claims a completed card with its bingo button.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "round/cards/BingoDetection.h"
#include "round/cards/CardState.h"
#include "round/cards/SpecialPoints.h"
#include "round/controls/Compensation.h"
#include "round/engine/Room.h"

namespace bingo::round::test {

class TestWorld : public RoomWorld {
public:
    TestWorld(Room& room, rt::Loop& loop) : room(room), loop(loop) {}

    void preStartGame() override {
        numbers.clear();
        cards.clear();
        claimed.clear();
        for (int c = 0; c < boughtCards; ++c) room.sendCardNumbers(c);
    }
    void setNumbers(int card, const std::string& text) override {
        if (auto n = readCardNumbers(text)) numbers[card] = *n;
        bool all = true;
        for (int c = 0; c < boughtCards; ++c) all = all && numbers.count(c);
        if (all && boughtCards > 0) startGame();
    }
    void startGame() {
        compensation.reset();
        cards.clear();
        for (int c = 0; c < boughtCards; ++c) cards.emplace_back(numbers[c], true);
        started = true;
    }
    void updateBingoBall(int number) override {
        called.push_back(number);
        for (std::size_t c = 0; c < cards.size(); ++c) {
            auto cell = cards[c].cellOf(number);
            if (!cell || !cards[c].select(*cell)) continue;
            sentOrder.push_back(static_cast<int>(c) * 100 + number);
            room.sendCardNumberSelect(static_cast<int>(c), number, "normal");
        }
    }
    void selectCardNumber(int card, int number, bool) override {
        appliedOrder.push_back(card * 100 + number);
        daub(card, number);
    }
    void setPowerUpNumbers(const std::vector<std::string>& results) override { powerUpNumbers = results; }
    void animationPowerUp(const std::string& id) override {
        if (id != powerup::kDoubleCover) return;
        const double later = room.type == Room::TYPE_PANDA_JAM ? 1000 : 500;
        for (std::size_t c = 0; c < cards.size() && c < powerUpNumbers.size(); ++c) {
            auto pair = doubleCoverNumbers(powerUpNumbers[c]);
            if (!pair) continue;
            const int card = static_cast<int>(c);
            cover(card, pair->second);
            loop.setTimeout(later, [this, card, a = pair->first] { cover(card, a); });
        }
    }
    void cover(int card, int number) {
        room.sendCardNumberCover(card, number);
        daub(card, number);
    }
    void daub(int card, int number) {
        if (card < 0 || card >= static_cast<int>(cards.size())) return;
        auto cell = cards[static_cast<std::size_t>(card)].cellOf(number);
        if (!cell || cards[static_cast<std::size_t>(card)].daubed(*cell)) return;
        cards[static_cast<std::size_t>(card)].daub(*cell);
        DaubContext ctx;
        ctx.roomType = room.type;
        ctx.xpPerNumber = room.xpPerNumber;
        SpecialPoints::book("normal", ctx, compensation);
        ++daubs;
        localCheck(card);
    }
    void localCheck(int card) {
        if (claimed.count(card)) return;
        // The description is read anew at every check, as the card holder does.
        std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR,
                                                      PatternDescription::assetName(room.roomId ? room.roomId : room.roomIdTrack,
                                                                                    room.type == Room::TYPE_BLACKOUT)));
        std::stringstream ss;
        ss << in.rdbuf();
        if (checkBingo(cards[static_cast<std::size_t>(card)].getDaubs(), PatternDescription::parse(ss.str()))) {
            claimed.insert(card);
            room.sendBingo(card);
        }
    }
    void confirmBingo(int card, bool valid, const std::vector<std::string>& patterns) override {
        confirms.push_back({card, valid, patterns});
        if (valid) kinds.push_back(classifyBingo(patterns, {}));
    }
    void addWinner(const std::vector<std::string>& list) override { winners = list; }
    void endGame(bool) override { ended = true; }
    bool hasCardHolder() const override { return started; }
    bool hasCard(int c) const override { return c >= 0 && c < static_cast<int>(cards.size()); }
    bool holderHasBingo() const override { return !claimed.empty(); }
    int calledBallCount() const override { return static_cast<int>(called.size()); }

    struct Confirm {
        int card;
        bool valid;
        std::vector<std::string> patterns;
    };

    Room& room;
    rt::Loop& loop;
    int boughtCards = 0;
    std::map<int, std::vector<int>> numbers;
    std::vector<CardState> cards;
    std::set<int> claimed;
    std::vector<int> called;
    std::vector<int> sentOrder, appliedOrder;
    std::vector<std::string> powerUpNumbers;
    std::vector<Confirm> confirms;
    std::vector<int> kinds;
    std::vector<std::string> winners;
    Compensation compensation;
    int daubs = 0;
    bool started = false;
    bool ended = false;
};

} // namespace bingo::round::test
