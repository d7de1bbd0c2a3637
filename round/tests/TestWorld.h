/*
 * Closes the loop between the room and the cards so that a round can play itself. The round start
 * asks the room for numbers, and the last card's answer builds the holder, whose hooks lead back
 * to the room. A called ball causes a click, the click sends a selection, and the room's answer
 * daubs the cell and may lead to a claim and its confirmation. Tests set boughtCards and device
 * before the start, and read the recorded lists and flags afterwards.
 */
#pragma once
// A play world for headless rounds: it keeps the bought cards, asks for
// their numbers at the round start, and acts as the test driver's player:
// it builds a card holder for the bought cards, clicks every called number,
// lets the room's answers daub the cells (which book their rewards), runs
// the local check after every daub and presses a lit card's bingo button.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "round/cards/BingoDetection.h"
#include "round/cards/FourCards.h"
#include "round/cards/SpecialPoints.h"
#include "round/controls/Compensation.h"
#include "round/engine/Room.h"

namespace bingo::round::test {

class TestWorld : public RoomWorld {
public:
    TestWorld(Room& room, rt::Loop& loop) : room(room), loop(loop) {}

    // Clears what belongs to one round's cards. The called balls, the order lists, confirmations
    // and flags are kept, so they add up if the same world plays again.
    void preStartGame() override {
        numbers.clear();
        holder.reset();
        claimed.clear();
        for (int c = 0; c < boughtCards; ++c) room.sendCardNumbers(c);
    }
    void setNumbers(int card, const std::string& text) override {
        // Text that cannot be read is not stored, so the round does not start until a readable
        // answer for that card arrives.
        if (readCardNumbers(text)) numbers[card] = text;
        bool all = true;
        for (int c = 0; c < boughtCards; ++c) all = all && numbers.count(c);
        // Answers may come in any order: with four cards, 2, 0 and 3 leave the start waiting for
        // 1. The count is tested because with no cards the loop above leaves all true.
        if (all && boughtCards > 0) startGame();
    }
    // Reads the pattern file for the room and its blackout state afresh on every call; a file that
    // cannot be opened gives an empty text.
    std::string description() const {
        std::ifstream in(PatternDescription::filePath(
            BINGO_DATA_DIR, PatternDescription::assetName(room.roomIdTrack, room.type == Room::TYPE_BLACKOUT)));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void startGame() {
        compensation.reset();
        FourCardsSetup s;
        s.device = device;
        s.room.cell.type = room.type;
        s.room.cell.roomId = room.roomId;
        s.room.cell.cardsBought = boughtCards;
        s.patterns = PatternDescription::parse(description());
        s.checkDescription = [this] { return description(); };
        s.lottery = [this] { return room.lottery(); };
        s.later = [this](double ms, std::function<void()> f) { loop.setTimeout(ms, std::move(f)); };
        CardHooks& h = s.hooks;
        // Copies the timer set just above, so it must come after that assignment.
        h.later = s.later;
        h.cell.sendSelect = [this](int card, int number, const std::string& special) {
            // Noted before sending, so the list shows the order of the clicks even if the answer
            // comes back within the call. The number must stay below 100 for card and number to
            // remain distinct.
            sentOrder.push_back(card * 100 + number);
            room.sendCardNumberSelect(card, number, special);
        };
        h.cell.sendCover = [this](int card, int number) {
            room.sendCardNumberCover(card, number);
            // The check waits for a later loop turn, after the cover call has returned. While
            // FourCards is still being constructed the holder is null, and covers made then start
            // no check.
            if (holder) loop.setTimeout(0, [this, card] { localCheck(card); });
        };
        h.cell.sendChange = [this](int card, int column, int row, int number) {
            room.sendChangeCardNumber(card, column, row, number);
        };
        h.cell.numberCalled = [this](int n) { return std::find(called.begin(), called.end(), n) != called.end(); };
        h.cell.showReward = [this](const std::string& special, int, int) {
            DaubContext ctx;
            ctx.roomType = room.type;
            ctx.xpPerNumber = room.xpPerNumber;
            // Books the reward into the compensation and counts the daub, so that a test can
            // compare the two.
            SpecialPoints::book(special, ctx, compensation);
            ++daubs;
        };
        h.sendBingo = [this](int card) { room.sendBingo(card); };
        h.checkEndGame = [this] {
            if (holder && holder->checkEndGame()) cardsEnded = true;
        };
        std::vector<std::string> texts;
        for (int c = 0; c < boughtCards; ++c) texts.push_back(numbers[c]);
        holder = std::make_unique<FourCards>(boughtCards, texts, std::move(s), collectibles, random);
        started = true;
        if (holderMade) holderMade();
    }
    // The test driver: the player clicks every called number on the cards.
    void updateBingoBall(int number) override {
        // Recorded before any click, so that numberCalled already knows this ball when the cells
        // are clicked, and also when there is no holder yet.
        called.push_back(number);
        if (!holder) return;
        if (ballCalled) return ballCalled(number);
        for (const auto& card : holder->cards())
            if (CardNumber* cell = card->getCardNumberByNumber(number); cell && !cell->selected()) cell->onClick();
    }
    void selectCardNumber(int card, int number, bool) override {
        // Recorded before the range check, so that the list holds every answer the room applied,
        // even one for a card that is not there.
        appliedOrder.push_back(card * 100 + number);
        if (!holder || card < 0 || card >= static_cast<int>(holder->cards().size())) return;
        holder->cards()[static_cast<std::size_t>(card)]->selectNumber(number, true);
        // The driver redraws before the check, so the daub is on screen when the bingo button is
        // pressed.
        if (changed) changed();
        localCheck(card);
    }
    // After every daub: a completed pattern lights the card, and the player
    // presses its bingo button.
    void localCheck(int card) {
        if (!holder || claimed.count(card)) return;
        if (holder->checkBingo(card)) {
            // Marked before the claim goes out, so a further check cannot claim again. A rejected
            // card stays marked until the next round start.
            claimed.insert(card);
            Card& c = *holder->cards()[static_cast<std::size_t>(card)];
            c.setBingoReady(true);
            if (bingoLit) bingoLit(card);
            else c.callBingo();
        }
    }
    void setPowerUpNumbers(const std::vector<std::string>& results) override {
        if (holder) holder->powerUpNumbers = results;
    }
    void animationPowerUp(const std::string& id) override {
        if (!holder) return;
        // Other power-ups cover nothing here and are ignored.
        if (id == powerup::kSingleCover || id == powerup::kDoubleCover) holder->coverRandomly(id);
    }
    void confirmBingo(int card, bool valid, const std::vector<std::string>& patterns) override {
        confirms.push_back({card, valid, patterns});
        if (!holder) return;
        // The returned kind is kept for confirmed bingos alone, so kinds can be shorter than
        // confirms.
        if (valid) kinds.push_back(holder->realBingo(card, patterns));
        else holder->badBingo(card);
        if (changed) changed();
    }
    void addWinner(const std::vector<std::string>& list) override { winners = list; }
    void endGame(bool) override { ended = true; }
    bool hasCardHolder() const override { return holder != nullptr; }
    bool hasCard(int c) const override { return holder && c >= 0 && c < static_cast<int>(holder->cards().size()); }
    bool holderHasBingo() const override { return holder && holder->doBingo(); }
    bool holderAllPressed() const override { return holder && holder->allPressed(); }
    int calledBallCount() const override { return static_cast<int>(called.size()); }

    struct Confirm {
        int card;
        bool valid;
        std::vector<std::string> patterns;
    };

    Room& room;
    rt::Loop& loop;
    // A driver of the screen takes over from the built-in player: it hears
    // of the holder, of each ball and of each lit card, and redraws on changes.
    std::function<void()> holderMade, changed;
    std::function<void(int number)> ballCalled;
    std::function<void(int card)> bingoLit;

    int boughtCards = 0;
    CardDevice device = CardDevice::Web;
    std::map<int, std::string> numbers;
    std::unique_ptr<FourCards> holder;
    RoundCollectibles collectibles;
    // The fixed seed makes the random choices of the cards the same in each run.
    std::mt19937_64 random{9};
    std::set<int> claimed;
    std::vector<int> called;
    std::vector<int> sentOrder, appliedOrder;
    std::vector<Confirm> confirms;
    std::vector<int> kinds;
    std::vector<std::string> winners;
    Compensation compensation;
    int daubs = 0;
    bool started = false;
    bool ended = false;
    bool cardsEnded = false;
};

} // namespace bingo::round::test
