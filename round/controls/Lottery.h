#pragma once
// The extra-balls offer at the end of a round the player did not win: a few
// extra balls for tickets. Bought, three or five numbers that were not
// called are drawn, shown on the animated balls and daubed on the player's
// open cards, which are then checked again; whatever happens the offer ends
// by handing over to the round summary. The room draws the balls: the
// service charges them, draws them and judges the cards' bingos (and their
// collection items) with them, and the offer shows the balls it was told. The play world, the wallet and the
// art come in as hooks and a view, so the offer runs headless.
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo::round {

// What the offer needs of the play world.
struct LotteryWorld {
    std::function<int()> boughtCards;
    std::function<bool(int card)> hasCard;
    std::function<bool(int card)> bingoPressed;
    // The round's called numbers; the drawing never repeats one of them.
    std::function<std::vector<int>()> calledBalls;
    // A valid selection of the number on the card, with the instant-win test on.
    std::function<void(int card, int number)> select;
    // The re-check of a card (the blackout one in blackout rooms): true when
    // the card won; a card that did not is recorded as a bad bingo.
    std::function<bool(int card)> recheck;
    std::function<void(int card)> addCollectible;
    std::function<void(bool used)> usedExtraBalls;
    std::function<void()> resetOptions;
    std::function<void()> showSummary;
};

struct LotteryHooks {
    LotteryWorld world;
    std::function<int()> balance;
    std::function<void(int delta)> addTickets;
    std::function<void()> ticketsChanged; // the top bar's ticket display
    // The popup for missing tickets, with the thing to buy; `closed` runs
    // when it is done, whether tickets were bought or not.
    std::function<void(const std::string& what, std::function<void()> closed)> noMoney;
    std::function<bool()> autoModeChecked;
    std::function<void(const std::string& sound)> playSound;
    // A tracking event with its fields, in order.
    std::function<void(const std::string& event, const std::vector<std::pair<std::string, std::string>>& fields)>
        track;
    // The offer is over: the play world removes its popup.
    std::function<void()> removed;
    // Asks the room for `count` extra balls: the service charges them, draws
    // them and judges the cards with them, and its answer comes to
    // Lottery::told. False when nothing was sent.
    std::function<bool(int count)> askBalls;  // optional: without a room to ask (the offline tutorial) the offer draws its own balls
};

// What the offer shows; the art implements it, tests record it.
class LotteryView {
public:
    virtual ~LotteryView() = default;
    // The panel: "3 Extra Balls" or "5 Extra Balls", the cost on the buy button.
    virtual void open(int balls, int cost) = 0;
    // How long the needle runs: the time the player has, in ms.
    virtual double needleMs() const = 0;
    virtual void needle(bool running) = 0;
    virtual void hidePanel() = 0;
    // Ball k (1 to 5) at its column's frame ("b" … "o") with its number.
    virtual void showBall(int k, const std::string& frame, int number) = 0;
    // The balls roll in (frame 20, `threeBalls` once): ms until they daub.
    virtual double playBalls() = 0;
    // The rest of the animation from frame 16: ms until the re-check.
    virtual double playDaubing() = 0;
    // The no-bingos clip once: ms until the hand-over.
    virtual double playNoBingos() = 0;
};

class Lottery {
public:
    static constexpr double WIN_HAND_OVER_MS = 2000;
    // How long the offer waits for the room's balls before it hands over.
    static constexpr double ANSWER_WAIT_MS = 10000;
    static constexpr const char* SOUND = "lottery1";

    struct Setup {
        int balls = 3;             // 3 or 5 (the start-up switch "lottery")
        int cost = 0;              // whole tickets
        std::string roomType;      // blackout rooms re-check every cell
        int roomId = 0;
        std::string roomInstanceId;
        std::string roundId;
        int level = 1;
        bool web = false;
        bool tutorial = false;
        int cardsPrice = 0;        // what this round's cards cost
        std::string noMoneyText = "IDS_TAVI_CARDS";
    };

    // The number of balls the start-up switch asks for.
    static int ballsFor(const std::string& switchValue) { return switchValue == "5" ? 5 : 3; }
    // The frame of a number's ball: its column letter.
    static std::string frameFor(int number);
    // Up to `count` numbers from 1 to 75 none of which is called or drawn
    // twice, in drawing order; fewer when fewer are left.
    static std::vector<int> draw(int count, const std::vector<int>& called, std::mt19937_64& random);

    Lottery(rt::Loop& loop, Setup setup, LotteryHooks hooks, LotteryView& view, std::mt19937_64& random);
    ~Lottery();
    Lottery(const Lottery&) = delete;
    Lottery& operator=(const Lottery&) = delete;

    void buy();
    void close();
    // The room's answer to the balls asked for: refused (nothing was charged),
    // the offer hands over; else the balls it drew roll in and are daubed.
    void told(bool accepted, const std::vector<int>& numbers);
    // Stops every timeline and cancels a pending hand-over; nothing more runs.
    void destroy();

    bool accepted() const { return m_accepted; }
    const std::vector<int>& drawn() const { return m_drawn; }
    // The cards the extra balls won, in the order they were entered.
    const std::vector<int>& winningCards() const { return m_winners; }

private:
    enum class Phase { Open, Asking, Playing, Over };
    void startNeedle();
    void stopNeedle();
    void daub();
    void recheck();
    void handOver();
    void trackPurchase();
    void play(std::vector<int> numbers);
    rt::TimerId later(double ms, void (Lottery::*step)());

    rt::Loop& m_loop;
    Setup m_setup;
    LotteryHooks m_hooks;
    LotteryView& m_view;
    std::mt19937_64& m_random;
    Phase m_phase = Phase::Open;
    bool m_accepted = false;
    rt::TimerId m_timer = 0;
    // The balls' roll, started when they were bought, before the room told them.
    bool m_rolling = false;
    double m_rollMs = 0, m_rollStartMs = 0;
    std::vector<int> m_drawn;
    std::vector<int> m_winners;
    rt::Lifetime m_life;
};

} // namespace bingo::round
