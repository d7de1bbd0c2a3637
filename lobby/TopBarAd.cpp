// The top bar's incentive-ad button and the bingo-medal counter's
// visibility. The button is made hidden at every rebuild; the page's ad
// announcements show it (outside rounds), the lobby's rebuilds look again
// at the one the page made, and while it shows it counts down the prize
// wheel's collection.
#include "framework/util/Utils.h"
#include "lobby/TopBar.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

constexpr const char* kAdButton = "incentiveAd";
constexpr const char* kAdText = "incentiveAd.text_collection_expires";
constexpr std::int64_t kNewCollectionSeconds = 86400;

} // namespace

void TopBar::wireAdButton() {
    button(kAdButton, [this] {
        hideIAButton();
        showIncentivicedAd();
    });
    hideIAButton();
}

bool TopBar::adButtonShown() const {
    auto at = part(kAdButton);
    return at && at->visible();
}

void TopBar::checkConditionsForAdIcon() {
    const TopBarAd& ad = m_services.ad;
    const bool available = ad.available && ad.available();
    const bool playing = ad.playing && ad.playing();
    if (available && !playing) showIAButton();
    else hideIAButton();
}

void TopBar::recheckAdButton() {
    if (!storeOpen() && !m_starterPackHidden) checkConditionsForAdIcon();
}

void TopBar::showIAButton() { setVisible(kAdButton, true); }

void TopBar::hideIAButton() { setVisible(kAdButton, false); }

void TopBar::showIncentivicedAd() {
    if (m_services.ad.show) m_services.ad.show();
}

// Once a day old the collection counts down to its end; an ended one
// shows no text.
void TopBar::adCollectionText() {
    auto field = std::dynamic_pointer_cast<rt::TextField>(part(kAdText));
    if (!field || !adButtonShown()) return;
    const TopBarAd& ad = m_services.ad;
    const std::int64_t since = ad.sinceStart ? ad.sinceStart() : kNewCollectionSeconds;
    const std::int64_t left = ad.timeLeft ? ad.timeLeft() : 0;
    if (since < kNewCollectionSeconds) {
        field->setText("NEW Exclusive Collection!");
        field->setVisible(true);
    } else if (left > 0) {
        field->setText("Collection expires in " + fw::Utils::getTimeAsString(static_cast<std::int32_t>(left)));
        field->setVisible(true);
    } else {
        field->setVisible(false);
    }
}

void TopBar::showBingoMedalHud() { setVisible("money_2Bar", true); }

void TopBar::hideBingoMedalHud() { setVisible("money_2Bar", false); }

} // namespace lobby
