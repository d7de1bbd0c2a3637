#pragma once
// Auto mode's power-upper fires through the current world's power-up panel.
// The panel announces a ready power-up from inside its own update, so the
// listeners hear of it on the next turn, once the panel is settled.
#include <functional>
#include <vector>

#include "app/room/RoomLink.h"
#include "round/controls/PowerUpPanel.h"

namespace bingo {

class RoomLink::PanelFiring final : public round::AutoModePowerUps {
public:
    PanelFiring(rt::Loop& loop, RoomLink& link) : m_loop(loop), m_link(link) {}

    void listenActivate(const rt::Lifetime& owner, std::function<void()> activate) override {
        m_listeners.push_back(rt::owned(owner, std::move(activate)));
    }
    // Fires the world's power-up when its panel offers one.
    void useReadyPowerUp() override;
    // Listens to the world's panel, once per panel made.
    void follow(round::PowerUpPanel* panel);

private:
    rt::Loop& m_loop;
    RoomLink& m_link;
    round::PowerUpPanel* m_panel = nullptr;
    std::vector<std::function<void()>> m_listeners;
    rt::Lifetime m_panelLife;
};

} // namespace bingo
