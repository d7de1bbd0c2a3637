#pragma once
// The device's ads SDK on this machine, which has no ad network: a
// placement asked to show at once puts a placeholder card, titled with the
// moment it comes at, on the screen for a few seconds, reporting its display and then its
// dismissal as the SDK's events, so a player sees each placement fire. The
// card never stands in the player's way: it takes no clicks, lies beneath
// every popup, and sits in the free place nearest the stage's top middle
// where it covers none of the screen's controls and words, the lobby's
// door panel, the top bar or the team board, no popup's panel and no
// other card. It looks again each frame once
// the frame's tweens have moved things, as screens and popups come and go,
// and moves to a free place, or waits
// hidden while there is none. Placements asked together show
// together; with kCards on show the oldest goes early. A placement asked
// before the game has a screen to show it on (during the start's
// connection) is reported as the SDK's failure. A preload or a request that
// is not shown at once shows nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "tracking/Interstitials.h"

namespace rt {
class Sprite;
}

namespace bingo {

class DeviceAdsStandIn final : public tracking::AdsSdk {
public:
    static constexpr const char* kPlaceholderName = "adPlaceholder";
    static constexpr double kShowMs = 3000;

    explicit DeviceAdsStandIn(rt::Loop& loop) : m_loop(loop) {}
    ~DeviceAdsStandIn() override;

    bool supported() const override { return true; }
    void reportGameOpen() override {}
    void contentRequest(const std::string& placement, bool showImmediately) override;
    void preload(const std::string& placement) override { m_preloaded = placement; }
    void addListener(const std::string& event, std::function<void(const nlohmann::json& event)> handler) override {
        m_listeners[event] = std::move(handler);
    }
    void removeListener(const std::string& event) override { m_listeners.erase(event); }
    bool hasListener(const std::string& event) const override { return m_listeners.count(event) > 0; }

private:
    struct Card {
        std::string placement;
        std::shared_ptr<rt::Sprite> sprite;
        rt::TimerId timer = 0;
    };
    static constexpr int kCards = 3;

    void emit(const std::string& event, const nlohmann::json& data);
    void show(const std::string& placement);
    // Takes the card of the given show off, reporting its dismissal.
    void dismiss(std::uint64_t id);
    // Puts every card on show in a free place (or hides it while none is).
    void placeCards();

    rt::Loop& m_loop;
    std::map<std::string, std::function<void(const nlohmann::json&)>> m_listeners;
    std::string m_preloaded;
    std::map<std::uint64_t, Card> m_cards; // by show, oldest first
    std::uint64_t m_shows = 0;
    rt::HandlerId m_placing = 0; // after each frame's tweens, while cards show
    rt::Lifetime m_life;
};

} // namespace bingo
