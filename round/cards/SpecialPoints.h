#pragma once
// The rewards of one daub: the XP per number, the coins per daub of
// tournament and blackout rooms, and the effect of the cell's special
// (power-up energy, the instant-win counter, a round gift, the coin reward).
// Everything is booked into the round compensation at once, before any
// pop-up plays, so a pop-up cut short has booked its rewards already.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "round/controls/Compensation.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

struct DaubContext {
    std::string roomType;
    int xpPerNumber = 0;
    int coinsPerNumber = 0;
    bool doubleXp = false;
    // The play world's charge count and the power-up panel's energy step.
    std::function<void(int charges)> addCharges;
    std::function<void()> addEnergy;
    std::function<void()> countInstantWin; // "instantWin_" + room id, saved at once
    std::function<void(const std::string& sound)> playSound;
};

// What the pop-up shows: its children, in the order they play, and texts.
struct DaubPopUp {
    std::vector<std::string> children; // of "specialPoints"
    std::string xpText;                // "+20 Xp"
    std::string coinsText;             // "+1coin", "+5coins"
    int xp = 0;
    int coins = 0;
};

// Where the pop-up shows and what it needs of its surroundings.
struct SpecialPointsSetup {
    DaubContext daub;
    int cardsBought = 1;
    bool webOrTablet = true;   // the pop-up shrinks with the cards only there
    bool hdPhone = false;      // high-definition phone screens: half again
    std::string library = "ingameUI";
    // The asset-failure popup: its text and how long it stays.
    std::function<void(const std::string& text, double ms)> assetFailure;
};

class SpecialPoints {
public:
    static constexpr const char* CLIP = "specialPoints";
    static constexpr const char* ASSET_FAILURE = "Error loading Tournament point";
    static constexpr double ASSET_FAILURE_MS = 5000;

    // Books the daub of a cell of that special kind and says what to show.
    static DaubPopUp book(const std::string& special, const DaubContext& context, Compensation& compensation);

    // The pop-up rising from a daubed cell: books the daub at once, then
    // plays the clip once with the children the booking shows and removes
    // itself at its last frame. Without the clip nothing is booked. The
    // object may be dropped early; what it booked stays booked.
    SpecialPoints(rt::DisplayObjectContainer& container, const std::string& special, int cardNumber, double x,
                  double y, Compensation& compensation, SpecialPointsSetup setup, bool scale = true);
    ~SpecialPoints();
    SpecialPoints(const SpecialPoints&) = delete;
    SpecialPoints& operator=(const SpecialPoints&) = delete;

    // The pop-up clip; none once it has finished (or when it was missing).
    const std::shared_ptr<rt::MovieClip>& content() const { return m_clip; }
    const DaubPopUp& booked() const { return m_booked; }

private:
    void finish();

    std::shared_ptr<rt::MovieClip> m_clip;
    DaubPopUp m_booked;
    rt::Lifetime m_life;
};

} // namespace bingo::round
