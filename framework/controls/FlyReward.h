#pragma once
// The short popup animation of coins, tickets or power-ups flying to the
// player after a reward popup closed: each positive amount plays its clip
// ("gettingCoin", "gettingTicket", "gettingPowerUp" in the class
// "flyReward" of the library "ui"); the first to finish ends them all, the
// callback runs and the fly-in leaves the popup layer.
//
// A fly-in whose art cannot be made calls its callback on the next frame
// (so the owner's popup still closes) and leaves the popup list.
#include <functional>
#include <memory>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class FlyReward : public BingoUIScreen {
public:
    using Callback = std::function<void()>;
    const char* className() const override { return "FlyReward"; }
    void destroy() override;

    int coins() const { return m_coins; }
    int tickets() const { return m_tickets; }
    int powerUps() const { return m_powerUps; }

protected:
    FlyReward(int coins = 0, int tickets = 0, int powerUps = 0, Callback callBack = {});
    void init() override;
    void constructed() override;

private:
    static PropertySet contentProps();
    void onAnimationDone();
    void finish();

    Callback m_callBack;
    int m_coins;
    int m_tickets;
    int m_powerUps;
    std::shared_ptr<rt::MovieClip> m_gettingCoin;
    std::shared_ptr<rt::MovieClip> m_gettingTicket;
    std::shared_ptr<rt::MovieClip> m_gettingPowerUp;
};

} // namespace fw
