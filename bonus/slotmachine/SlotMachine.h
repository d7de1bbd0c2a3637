#pragma once
// The slot machine screen: three reels, the bet, the pay-table panel with
// the prizes of the player's band and the spin button. A spin click asks the
// service for a spin with the bet: it charges it (nothing for a pending free
// spin or the first-use spin), draws the board and pays its prize. Its
// answer decides everything at once: the coin mirror takes the vault's
// balance it names, the tickets and power-up it recorded are added, and the
// reels, the banner and the fly-ins then only show it. A free spin the
// service still owes is asked for as the screen opens. Opened from a room,
// a header mirrors the card purchase screen's countdown.
#include <array>
#include <map>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bonus/slotmachine/Roll.h"
#include "bonus/slotmachine/SlotSpinAnswer.h"
#include "bonus/slotmachine/SlotWinCheck.h"
#include "economy/popups/PopupKit.h"
#include "standins/gameservice/client/Message.h"
#include "runtime/core/Loop.h"

namespace bonus {

class SlotMachineEngine;

struct SlotMachineHooks {
    SlotMachineEngine* engine = nullptr;
    std::function<std::int32_t()> level;
    std::function<std::int64_t()> coins;
    // Asks the service for a spin with this bet, as the machine's first-use
    // spin or not; `answer` runs once with its "slotMachineSpun" message.
    // False when it cannot be asked (no connection): nothing is charged and
    // the reels stay.
    std::function<bool(std::int64_t bet, bool firstUse, std::function<void(const gs::Message&)> answer)> spin;
    // Asks the service how many won free spins it owes the player; `told`
    // runs once with the count. False when it cannot be asked.
    std::function<bool(std::function<void(std::int32_t owed)> told)> freeSpinsOwed;
    // The vault's balance a spin's answer names: the mirror takes it,
    // nothing is sent back.
    std::function<void(std::int64_t balance)> serviceBalance;
    // The prizes the service recorded, added to the player's own record.
    std::function<void(std::int64_t tickets)> addTickets;
    std::function<void(const std::string& powerUpId)> addPowerUp;
    // Redraws one kind of the top bar ("Tickets", "PowerUps").
    std::function<void(const std::string& kind)> refresh;
    // The not-enough-coins popup.
    std::function<void()> noMoney;
    // The first-use spin: whether it was played, and storing that it was.
    std::function<bool()> tutorialDone;
    std::function<void()> markTutorialDone;
    // The first-visit hint: opened over the listed screen while the first
    // spin is not played; the frame it shows (0: none, spins wait for 2);
    // removed as a spin starts or the screen closes.
    std::function<void()> openHint;
    std::function<int()> hintFrame;
    std::function<void()> removeHint;
    // The machine moved (the pay table slid it aside or back): what stands
    // on it follows.
    std::function<void()> machineMoved;
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& sound)> stopSound;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<std::string()> playerId;
    std::function<std::int32_t()> roomId;
    // Opened from a room: the purchase screen's rest text and number, and
    // whether the player has cards in the running round.
    std::function<bool()> fromRoom;
    std::function<std::pair<std::string, std::string>()> restTexts;
    std::function<bool()> cardsInPlay;
    std::function<void(const std::string& text, double ms)> assetFail;
    // A pick below n for the reels' first look.
    std::function<std::size_t(std::size_t)> pick;
    bool mobile = false;
    bool tablet = false;
};

class SlotMachine : public eco::RewardPopup {
public:
    const char* className() const override { return "SlotMachine"; }
    static constexpr const char* LIBRARY = "slotMachine";
    static constexpr double REEL_STEP_S = 0.3;
    static constexpr double BANNER_S = 10;
    static constexpr double HIGHLIGHT_STOP_S = 5;
    // The machine rests in the middle of the stage; the open pay table
    // pushes it and the table this far left, so the two stand centred together.
    static constexpr double PANEL_SLIDE_X = 125;
    static constexpr double PANEL_SLIDE_S = 0.4;

    explicit SlotMachine(SlotMachineHooks hooks, rt::Loop& loop);

    std::int32_t nLines() const { return m_lines; }
    std::int64_t bet() const { return m_bet; }
    bool spinsEnabled() const { return m_spinsEnabled; }
    bool winAnimation() const { return m_winAnimation; }
    bool freeSpinPending() const { return m_freeSpinPending; }
    // A spin was asked for and the service has not answered yet.
    bool awaitingSpin() const { return m_awaitingSpin; }
    bool dead() const { return m_dead; }
    const SlotWin& lastWin() const { return m_lastWin; }
    const SlotPrize& lastPrize() const { return m_lastPrize; }
    const SlotHeader& header() const { return m_header; }
    std::int64_t coinWinnings() const { return m_wonCoins; }
    std::int64_t ticketWinnings() const { return m_wonTickets; }
    std::int64_t powerUpWinnings() const { return m_wonPowerUps; }
    Roll* reel(int n) { return n >= 1 && n <= 3 && m_reels[static_cast<std::size_t>(n - 1)] ? m_reels[static_cast<std::size_t>(n - 1)].get() : nullptr; }

    // The first-visit hint while the first-use spin is not played. It goes
    // over the machine, so its opener calls this once the machine is listed.
    void openFirstVisitHint();
    void spinClick();
    void close();
    void setPause(bool paused);
    void destroy() override;

protected:
    void init() override;

private:
    void spinAnswered(const gs::Message& answer, bool tutorial);
    // The answer of a spin a newer one replaced: its counts are mirrored,
    // its board is not shown.
    void staleSpinAnswered(const gs::Message& answer);
    // What an answer's spin paid, into the player's mirrors and record.
    void mirrorPaid(const SlotSpinAnswer& answer);
    void freeSpinsTold(std::int32_t owed);
    // Whether the first-visit hint holds the spin back (its first frame).
    bool hintHoldsSpin() const;
    void onFrame();
    void setSpinsEnabled(bool on);
    void installFrameHandler();
    void removeFrameHandler();
    void fillPanel();
    void showBet();
    void togglePanel();
    void endOfSpin();
    void showWin();
    void endOfWinAnimation();
    void hideLineIndicators(bool showActive);
    void playOnce(const std::shared_ptr<rt::MovieClip>& clip, std::function<void()> atEnd);
    void flyIn(const std::string& kind);
    void updateHeader();
    // The device's event, or the web facade's (named by its "n" when the two differ).
    void report(const std::string& event, nlohmann::json web, nlohmann::json device = nullptr);
    SlotLabels boardLabels() const;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>>& flyInsByName();
    std::int32_t level() const { return m_hooks.level ? m_hooks.level() : 1; }

    SlotMachineHooks m_hooks;
    rt::Loop& m_loop;
    std::array<std::unique_ptr<Roll>, 3> m_reels;
    std::int32_t m_lines = 0;
    std::int64_t m_bet = 0;
    bool m_spinsEnabled = true, m_winAnimation = false, m_freeSpinAwarded = false, m_freeSpinPending = false;
    bool m_dead = false, m_tutorialSpin = false, m_fromRoom = false, m_awaitingSpin = false;
    // Counts the spins asked, so a time-out frees only the spin it was set for.
    std::int64_t m_spinsAsked = 0;
    std::optional<rt::HandlerId> m_frameHandler;
    std::optional<std::string> m_entry;
    std::int64_t m_wonCoins = 0, m_wonTickets = 0, m_wonPowerUps = 0;
    SlotWin m_lastWin;
    SlotPrize m_lastPrize;
    SlotHeader m_header;
    std::shared_ptr<fw::Button> m_spinButton, m_goBack;
    // The panel's and the background block's resting x.
    // Each part of the machine and its resting place (the pay table's too).
    std::vector<std::pair<std::weak_ptr<rt::DisplayObject>, double>> m_restX;
    rt::Lifetime m_pending;  // the banner's hide and the highlights' stop
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> m_flyIns;
};

} // namespace bonus
