#pragma once
// What the start and the end of a round need of the subsystems above the
// round on the library ladder: the daily tournament's day stamps and round
// counters, the starter-pack offer's count of played rounds, the newbie-room
// tracker, the ad manager's round-over interstitial and the new tutorial's
// way out after its first round. The app fills every hook; one left empty
// is a wiring fault (rt::emptyHook) and its step is skipped.
#include <functional>

namespace bingo::round {

// The daily tournament's stored values (the save's "tournament"): setting
// one asks the save to be written.
class TournamentRounds {
public:
    virtual ~TournamentRounds() = default;
    // Day stamps in seconds (the start of a UTC day).
    virtual double todayTime() const = 0;
    virtual void setTomorrowTime(double seconds) = 0;
    virtual int currentRound() const = 0;
    virtual void setCurrentRound(int round) = 0;
    virtual int countOfRounds() const = 0;
    virtual void setCountOfRounds(int rounds) = 0;
};

struct RoundFlowHooks {
    // The tournament of a room of type "tournament"; none skips its update.
    TournamentRounds* tournament = nullptr;
    // Android also counts the tournament's rounds played.
    bool android = false;
    // The starter-pack offer: one more round played.
    std::function<void()> roundPlayed;
    // The cards of a round with bought cards are shown: the weekly bonus
    // records this run as the last one with a round started.
    std::function<void()> cardsShown;
    // The newbie-room tracker (`registerEvent` of the level segregation,
    // which knows the room): event 0 a round played, 1 a round won.
    std::function<void(int event)> newbieRoomTrack;
    // The ad manager is asked for the round-over interstitial.
    std::function<void()> roundOverInterstitial;
    // The tutorial plays its round against the real room.
    std::function<bool()> serverTutorial;
    // The new tutorial's first round is over: the shell shows the loading
    // overlay, tears the world down and switches to the main menu, then runs
    // `inMainMenu` once the menu is current.
    std::function<void(std::function<void()> inMainMenu)> leaveAfterTutorialRound;
    // The tutorial's bonus screen after its first round.
    std::function<void()> openTutorialBonus;
};

} // namespace bingo::round
