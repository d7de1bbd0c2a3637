/*
 * Builds the gift popup, keeps the one chosen gift kind, and passes that kind to the embedded
 * friend picker. Opening creates the screen, places it and adds it to the popups; init wires the
 * three choice buttons from one table, then the picker and the tab bar, and chooses tickets last.
 * The popup can leave by its close button, which on some devices waits for the ads content and
 * then runs the lobby hooks, or by another tab, which only removes it.
 */
#include "social/screens/SelectGift.h"

#include <cmath>

#include "framework/dev/Dev.h"
#include "social/screens/PopupPlace.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"

namespace social {

namespace {

struct Choice {
    const char* button;
    const char* mark;
    const char* kind;
    const char* label;
};
// One row ties a button to its check mark, its label and its kind. The kind is also the key in
// m_choices and the value the picker receives, so the spellings must agree with amountOf, which
// counts an unknown kind as coins.
constexpr Choice kChoices[] = {
    {"sendTicketBtn", "sendTicketCheckbox", "tickets", "IDS_TAVI_GIFT_TICKETS"},
    {"sendPowerupBtn", "sendPowerupCheckbox", "power_ups", "IDS_TAVI_GIFT_POWER_UPS"},
    {"sendCoinsBtn", "sendCoinsCheckbox", "coins", "IDS_TAVI_GIFT_COINS"},
};

double amountOf(const GiftAmounts& a, const std::string& kind) {
    return kind == "tickets" ? a.tickets : kind == "power_ups" ? a.powerUps : a.coins;
}

} // namespace

std::shared_ptr<SelectGift> SelectGift::open(SelectGiftHooks hooks) {
    // This hook and the placement hook are copied out first because the hooks are moved into the
    // popup below, and both are needed after that, even when the build throws.
    const auto fail = hooks.assetFail;
    // Devices tell the ads service the popup is opening, whether or not its art builds; nothing waits on it.
    const auto opening = hooks.picker.mobile && !hooks.amazon ? hooks.contentPlacement : nullptr;
    std::shared_ptr<SelectGift> popup;
    try {
        popup = fw::create<SelectGift>(fw::fromLibrary("gift", "select", fw::UIManager::i()->popupContainer), std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading SelectGift (init): ") + e.what());
        if (fail) fail("Error loading Gifts Selector", 5000);
    }
    if (opening) opening(PLACEMENT, {});
    if (!popup) return nullptr;
    placePopup(*popup);
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

SelectGift::SelectGift(fw::PropertySet props, SelectGiftHooks hooks) : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}

void SelectGift::init() {
    fw::BingoUIScreen::init();
    fw::ClipUtil::stopAllTimelines(content().get());
    const GiftAmounts amounts = m_hooks.picker.amounts ? m_hooks.picker.amounts() : GiftAmounts{};
    addButton("closeBtn", [this](rt::Event&) { pressClose(); });
    for (const Choice& c : kChoices) {
        std::string label = fw::Locale::i()->getString(c.label).value_or(c.label);
        // Only the first '#' is replaced, by the amount rounded to a whole number: "Send # coins"
        // with 99.6 becomes "Send 100 coins". A label without a translation shows its id.
        if (auto at = label.find('#'); at != std::string::npos)
            label.replace(at, 1, std::to_string(std::llround(amountOf(amounts, c.kind))));
        const std::string kind = c.kind;
        if (auto b = addButton(c.button, [this, kind](rt::Event&) { choose(kind); })) {
            b->setText(label);
            m_choices[kind] = b;
        }
        if (auto mark = std::dynamic_pointer_cast<rt::InteractiveObject>(content()->getChildByName(c.mark))) {
            mark->setVisible(false);
            // The mark takes no presses of its own, so it cannot catch one meant for the choice
            // button.
            mark->setMouseEnabled(false);
        }
    }
    m_picker = std::make_unique<SelectFriendContainer>(
        *this, content()->getChildByNameAs<rt::DisplayObjectContainer>("friendSelector"), m_hooks.picker, "", false,
        std::function<void()>{}, true, true, "giftCheckBoxFriends");
    m_tabs = std::make_unique<SocialTabs>(
        *this, content(),
        [this](const std::string&) {
            fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
        },
        TAB_ID, m_hooks.openTab);
    // Comes last because choose hands the kind to the picker, which must exist by now. m_chosen is
    // still empty, so this call selects tickets instead of releasing them.
    choose("tickets");
}

void SelectGift::choose(const std::string& kind) {
    // A press on the chosen gift releases it: nothing is chosen then.
    m_chosen = m_chosen == kind ? std::string() : kind;
    for (const Choice& c : kChoices) {
        const bool on = m_chosen == c.kind;
        if (auto mark = content()->getChildByName(c.mark)) mark->setVisible(on);
        if (auto b = m_choices.find(c.kind); b != m_choices.end()) b->second->setCheckBoxState(on);
    }
    // An empty kind tells the picker that no gift is chosen.
    if (m_picker) m_picker->setGiftType(m_chosen);
}

void SelectGift::pressClose() {
    if (m_hooks.picker.mobile && !m_hooks.amazon && m_hooks.contentPlacement) {
        // The popup may be gone by the time the content ends, so the callback tests the weak
        // pointer before it touches any member.
        std::weak_ptr<fw::Component> alive = shared_from_this();
        m_hooks.contentPlacement(PLACEMENT, [this, alive] {
            if (!alive.expired() && !destroyed()) closePopup();
        });
        return;
    }
    closePopup();
}

void SelectGift::closePopup() {
    // Both hooks are copied because removing the popup may destroy it and m_hooks with it.
    auto lobbyAnimations = m_hooks.lobbyAnimations;
    auto closeTopSettings = m_hooks.closeTopSettings;
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (lobbyAnimations) lobbyAnimations();
    if (closeTopSettings) closeTopSettings();
}

void SelectGift::destroy() {
    // The tabs and the picker were built with this popup as their host, so they go before the base
    // class takes the screen down.
    if (m_tabs) m_tabs->destroy();
    m_tabs.reset();
    m_picker.reset();
    m_choices.clear();
    fw::BingoUIScreen::destroy();
}

} // namespace social
