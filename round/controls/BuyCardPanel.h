#pragma once
// The purchase panel on screen: the "buyCard" clip of "ingameUI" (or
// "buyCardLimited" when the slot machine is not offered), its four options
// turned into purchase clicks of `BuyCard`, and the bought-cards strip with
// its count frame and refund button kept in step with the panel's state.
#include <functional>
#include <memory>
#include <string>

#include <optional>

#include "round/controls/AutoModeFeature.h"
#include "round/controls/BuyCard.h"
#include "round/controls/CardOptions.h"
#include "round/controls/RoundCountdown.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

class ConfirmPopup;

struct BuyCardPanelSetup {
    bool slotsOffered = false;
    OptionCardSetup options;
    // The asset-failure popup and the top bar's leave action, when the panel
    // art cannot be made.
    std::function<void(const std::string& text, int closeMs)> assetFail;
    std::function<void()> leaveRoom;
    // A click changed the panel's state.
    std::function<void()> changed;
    // Auto mode, whose checkbox and marker the panel's art holds; none
    // leaves the checkbox alone.
    AutoModeFeature* autoMode = nullptr;
    // The web build: the auto-mode box shows its tooltip while unticked.
    bool web = false;
};

// The room's auto-mode offer for the checkbox: none hides the box.
struct AutoModeOffer {
    int normalPrice = 0;
    int salePrice = 0;
    bool onSale = false;
};

class BuyCardPanel {
public:
    static constexpr const char* LIBRARY = "ingameUI";
    static constexpr const char* CLIP = "buyCard";
    static constexpr const char* CLIP_LIMITED = "buyCardLimited";
    static constexpr const char* AUTO_MODE_TOOLTIP = "autoDaubTooltip";
    static constexpr const char* AUTO_MODE_TOOLTIP_TEXT = "IDS_TAVI_BUY_AUTO_MODE_TOOLTIP";
    static constexpr const char* FAILURE = "Error loading PreGame";
    static constexpr int FAILURE_MS = 5000;

    BuyCardPanel(BuyCard& state, const std::vector<int>& prices, BuyCardPanelSetup setup);
    ~BuyCardPanel();
    BuyCardPanel(const BuyCardPanel&) = delete;
    BuyCardPanel& operator=(const BuyCardPanel&) = delete;

    // The panel clip; none when the art failed.
    const std::shared_ptr<rt::Sprite>& content() const { return m_content; }
    CardOptions* options() { return m_options.get(); }
    // The panel's ok/cancel box, made on its art and kept hidden; none
    // when the art failed.
    const ConfirmPopup* confirmPopup() const { return m_confirm.get(); }
    // Brings the strip up to the panel's state.
    void refresh();
    // The status line and the strip's countdown as the countdown holds them;
    // the titles are locale ids.
    void showStatus(const RoundCountdown& countdown);
    // The tournament rounds line: in a tournament room the rounds left
    // today, elsewhere (none) the line is off the panel.
    void showTournamentRounds(std::optional<int> roundsRemaining);
    // Before each round: the room's auto-mode offer (none outside rooms
    // with auto mode, and in the tutorial), and the stored choice.
    void offerAutoMode(const std::optional<AutoModeOffer>& offer, bool storedChecked);

private:
    void click(int n);
    // Web: the tooltip is on the auto-mode box exactly while it is unticked.
    void followAutoModeTooltip();

    BuyCard& m_state;
    BuyCardPanelSetup m_setup;
    std::shared_ptr<rt::Sprite> m_content;
    std::shared_ptr<rt::Sprite> m_strip;
    std::shared_ptr<rt::MovieClip> m_count;
    bool m_optionsUnderStrip = false; // the options hidden while the strip stands over them
    std::shared_ptr<rt::DisplayObject> m_closeBtn;
    std::shared_ptr<rt::DisplayObject> m_tournamentTxt; // kept while off the panel
    std::unique_ptr<CardOptions> m_options;
    std::unique_ptr<ConfirmPopup> m_confirm;
    rt::Lifetime m_life;
};

} // namespace bingo::round
