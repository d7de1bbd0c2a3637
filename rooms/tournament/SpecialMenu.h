#pragma once
// The tournament screen: today's board ("resultsMc"), the player's rounds of
// the day ("myRoundsMc") and the room entry panel ("playMc"), from the class
// "specialWorld" of the library "worldSpecial". On the first opening of a
// tournament day it opens the popup with yesterday's results.
#include <memory>

#include "framework/screens/BingoUIScreen.h"
#include "rooms/tournament/CollectionStrip.h"
#include "rooms/tournament/Results.h"
#include "rooms/tournament/Tournament.h"
#include "rooms/tournament/TournamentServices.h"

namespace rooms {

class SpecialResults;

// The entry panel: the rounds left and the play button, the extra round on
// offer, or the wait for tomorrow's rounds with its countdown; the rollover
// when the countdown ends.
class SpecialMenuEntry {
public:
    SpecialMenuEntry(fw::BaseUIScreen& owner, std::shared_ptr<rt::DisplayObjectContainer> panel,
                     const TournamentServices& services);
    ~SpecialMenuEntry();
    SpecialMenuEntry(const SpecialMenuEntry&) = delete;
    SpecialMenuEntry& operator=(const SpecialMenuEntry&) = delete;

    // Re-evaluates and redraws the whole panel.
    void updateInfo();
    // A device store's grant of the extra round, already saved: the vault
    // refreshed, the sound, its records, the redraw.
    void onBuySuccesMobile();
    // An extra round granted by a later retry of a web payment: the redraw.
    void extraRoundGranted();
    TournamentEntry state() const { return m_state; }
    bool purchasePending() const { return m_pending; }
    // The action button of the current state (play, buy or wait).
    const std::shared_ptr<fw::Button>& actionButton() const { return m_action; }
    // The web's strip of the room's collection items (none on phones).
    CollectionStrip* collections() { return m_strip.get(); }
    void resetCollections();

    // "hs", "min" and "sec" of the seconds left, hours modulo 24.
    static void countdownTexts(std::int64_t secondsLeft, std::string& hs, std::string& min, std::string& sec);

private:
    void buyExtra();
    void trackPurchase(bool mobile, const std::string& orderId);
    void frame();

    fw::BaseUIScreen& m_owner;
    std::shared_ptr<rt::DisplayObjectContainer> m_panel;
    std::shared_ptr<rt::MovieClip> m_info;
    const TournamentServices& m_services;
    std::shared_ptr<fw::Button> m_action;
    std::shared_ptr<rt::MovieClip> m_actionClip;
    TournamentEntry m_state = TournamentEntry::Normal;
    bool m_pending = false;
    int m_frames = 60;
    rt::ListenerId m_frameListener = 0;
    std::unique_ptr<CollectionStrip> m_strip;
    rt::Lifetime m_life; // last: purchase replies after the panel is gone are dropped
};

class SpecialMenu : public fw::BingoUIScreen {
public:
    static constexpr const char* LIBRARY = "worldSpecial";
    static constexpr const char* CLASS = "specialWorld";
    const char* className() const override { return "SpecialMenu"; }

    // Makes the screen from its library; null (and the error popup's text
    // logged) when the library lacks the class.
    static std::shared_ptr<SpecialMenu> make(std::shared_ptr<const TournamentServices> services);

    SpecialMenu(fw::PropertySet props, std::shared_ptr<const TournamentServices> services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}
    void destroy() override;
    // The store's news of the extra round (see SpecialMenuEntry).
    void onBuySuccesMobile();
    void extraRoundGranted();

    TodayResults* todayBoard() { return m_today.get(); }
    SpecialMenuEntry* entry() { return m_entry.get(); }
    SpecialResults* yesterday() { return m_yesterday.get(); }

protected:
    void init() override;

private:
    std::shared_ptr<const TournamentServices> m_services;
    std::unique_ptr<TodayResults> m_today;
    std::unique_ptr<SpecialMenuEntry> m_entry;
    std::shared_ptr<SpecialResults> m_yesterday;
};

} // namespace rooms
