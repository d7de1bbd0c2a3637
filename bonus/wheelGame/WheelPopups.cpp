/*
 * Wires the buttons of the small popups around the wheel. Each init() first calls built(), which
 * loads the art and closes the popup if there is none, and then attaches handlers by child name.
 * The handlers close their popup and pass on to the wheel, an ad, the shop or the lobby through
 * the shared hooks and screens.
 */
#include "bonus/wheelGame/WheelPopups.h"

#include "bonus/SpinGameManager.h"
#include "bonus/wheelGame/Spinner.h"
#include "bonus/wheelGame/WheelScreens.h"
#include "framework/dev/Dev.h"
#include "framework/screens/StagePlacement.h"

namespace bonus {

WheelPopup::WheelPopup(const std::string& className, WheelHooks& hooks, WheelScreens& screens)
    : eco::RewardPopup(eco::popupArt("ui_extras", className, nullptr)), m_hooks(hooks), m_screens(screens) {}

// On false the popup has already left, so the caller must return without touching its children.
bool WheelPopup::built() {
    eco::RewardPopup::init();
    if (content()) return true;
    fw::Dev::log(std::string(className()) + ": its art is missing from \"ui_extras\"; not shown");
    leave();
    return false;
}

void WheelPopup::close() {
    const auto& open = fw::UIManager::i()->popupScreens();
    if (open && !open->empty()) leave();
}

void GetSpins::init() {
    if (!built()) return;
    // Over the wheel, the wheel's shade dims the stage and the wheel stays
    // the player's to use; alone, the offer dims the stage itself.
    if (auto shade = child("shade")) shade->setVisible(!Spinner::isShown());
    // Its buttons stand where the design puts them in its panel, and the
    // panel in the middle of whatever stage it is shown on.
    fw::centreNamedPanelOnStage(content().get(), "shade");
    // The ad button shows only while the manager allows it; the buy button then moves from 315 to
    // 243 to make room.
    const bool ad = m_hooks.manager && m_hooks.manager->canShowIAButton();
    if (auto watch = child("watchAdBtn")) watch->setVisible(ad);
    if (auto buy = child("buyBtn")) buy->setX(ad ? BUY_X_WITH_AD : BUY_X_ALONE);
    addButton("watchAdBtn", [this](rt::Event&) {
        if (m_hooks.showIncentiveAd) m_hooks.showIncentiveAd();
        close();
    });
    addButton("buyBtn", [this](rt::Event&) {
        const auto& open = fw::UIManager::i()->popupScreens();
        if (!open || open->empty()) return;
        // The offer stays open beneath the shop, as nothing here closes it.
        if (m_hooks.openSpinShop) m_hooks.openSpinShop();
        else fw::Dev::log("spin shop: no store is there to open it");
    });
    addButton("closeBtn", [this](rt::Event&) { close(); });
}

void SpinGameIntroductionPopup::init() {
    if (!built()) return;
    addButton("letsGoBtn", [this](rt::Event&) {
        const auto& open = fw::UIManager::i()->popupScreens();
        if (!open || open->empty()) return;
        // Closing may drop the last reference to this popup, and m_screens is read after it.
        auto keep = shared_from_this();
        close();
        m_screens.openWheel();
    });
    addButton("closeBtn", [this](rt::Event&) {
        auto keep = shared_from_this();
        close();
        // The lobby's chain goes on only if the popup was dismissed in the main menu; the button
        // that opens the wheel does not continue it.
        if (m_hooks.inMainMenu && m_hooks.inMainMenu() && m_hooks.continueLobbyChain) m_hooks.continueLobbyChain();
    });
}

void SpinReward::init() {
    if (!built()) return;
    addButton("earnMoreBtn", [this](rt::Event&) {
        auto keep = shared_from_this();
        close();
        if (m_hooks.showIncentiveAd) m_hooks.showIncentiveAd();
    });
    addButton("goToWheel", [this](rt::Event&) {
        const auto& open = fw::UIManager::i()->popupScreens();
        if (!open || open->empty()) return;
        auto keep = shared_from_this();
        close();
        // The reward can appear over an open wheel, and then closing it is enough; a second wheel
        // is not opened.
        if (!Spinner::isShown()) m_screens.openWheel();
    });
    addButton("closeBtn", [this](rt::Event&) { close(); });
}

} // namespace bonus
