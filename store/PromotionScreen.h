#pragma once
// The store promotion's thank-you popup ("happyHolidays_popUp" of
// "leaderBoard_extras"): a player who starts the game in the promotion's
// period has free coins once, credited by the game service (once per
// player), and may post the promotion to the social network. Both buttons
// are disabled at the first click; the popup closes once the outcome is
// stored, and also when the claim or its save failed, leaving the claim to
// a later pass of the lobby.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace fw {
class Button;
}

namespace store {

struct PromotionScreenHooks {
    bool socialConnected = false;
    std::function<std::optional<std::string>(const std::string& id)> text;  // locale texts
    std::function<void(std::function<void()> posted)> share;                 // the feed post
    // Asks the service for the coins: done(credited now, coins); with no
    // answer (no session) done runs with none.
    std::function<void(std::function<void(std::optional<std::pair<bool, std::int64_t>>)> done)> claim;
    // Stores "amazonPromotion" = 1 and saves: saved(true) once stored, saved(false) on failure.
    std::function<void(std::function<void(bool)> saved)> markClaimed;
    std::function<void()> coinsChanged;
    std::function<void()> closed;  // optional: nothing follows the promotion, the lobby's last popup
};

class PromotionScreen : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "leaderBoard_extras";
    static constexpr const char* kClass = "happyHolidays_popUp";

    PromotionScreen(fw::PropertySet props, std::optional<std::string> text, std::int64_t coins, PromotionScreenHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_text(std::move(text)), m_coins(coins), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "PromotionScreen"; }

    static std::shared_ptr<PromotionScreen> show(std::optional<std::string> text, std::int64_t coins,
                                                 PromotionScreenHooks hooks);

    // A click of "closeBtn" or "shareBtn".
    void clicked(const std::string& button);
    bool buttonsEnabled() const { return m_enabled; }
    std::int64_t granted() const { return m_granted; }
    void destroy() override;

protected:
    void init() override;

private:
    void grant();
    void remove();

    std::optional<std::string> m_text;
    std::int64_t m_coins;
    PromotionScreenHooks m_hooks;
    std::shared_ptr<fw::Button> m_close, m_share;
    bool m_enabled = true;
    bool m_destroyed = false;
    std::int64_t m_granted = 0;
};

} // namespace store
