#pragma once
// The fly-in of what a round earned: the clip "gettingReward" of "ui" plays
// its child "gettingCoin", "gettingXp" and "gettingTicket" for each amount
// above 0 (the others are taken out). When the first of them ends, the
// coin, ticket and XP displays (and a phone's profile box) are refreshed, the
// clip goes and the callback runs, once. With nothing earned nothing plays
// and the callback never runs; without the clip it all finishes at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

struct GettingRewardHooks {
    bool mobile = false;
    std::function<void()> refreshCoins;      // the coin displays, at once
    std::function<void()> refreshTickets;    // the top bar's tickets
    std::function<void()> refreshXp;         // the top bar's XP and level
    std::function<void()> refreshProfileBox; // phones: the purchase panel's profile box
    std::function<void(const std::string& line)> log;
};

// What else the summary knows of the round; the fly-in does not use it.
struct RoundRewardFacts {
    bool levelUp = false;
    std::vector<std::string> items;
    int gifts = 0;
    bool goToMenu = false;
};

class GettingReward {
public:
    static constexpr const char* CLIP = "gettingReward";
    static constexpr const char* COIN = "gettingCoin";
    static constexpr const char* XP = "gettingXp";
    static constexpr const char* TICKET = "gettingTicket";

    GettingReward(rt::DisplayObjectContainer& container, int coins, int xp, int tickets, RoundRewardFacts facts,
                  std::function<void()> done, GettingRewardHooks hooks = {}, std::string library = "ui");
    ~GettingReward();
    GettingReward(const GettingReward&) = delete;
    GettingReward& operator=(const GettingReward&) = delete;

    // Takes the fly-in off and lets its clip go; the callback does not run.
    void hide();
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    bool finished() const { return m_finished; }

private:
    void finish();

    rt::DisplayObjectContainer& m_container;
    GettingRewardHooks m_hooks;
    std::function<void()> m_done;
    std::shared_ptr<rt::MovieClip> m_content;
    // The playing children, held here so that taking them out does not end
    // them in the middle of their own last frame.
    std::vector<std::shared_ptr<rt::MovieClip>> m_playing;
    bool m_finished = false;
};

} // namespace bingo::round
