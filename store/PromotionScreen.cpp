/*
 * Shows a coin gift popup and claims the gift when the player presses either button. A share press
 * may first go through the share hook; both paths then meet in one claim step, which records the
 * claim and removes the popup. The hooks may answer late, so their callbacks hold weak references
 * and check a destroyed flag before touching the screen.
 */
#include "store/PromotionScreen.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/TextField.h"

namespace store {

// A failed build is logged and returns null, and the closed hook is not called then.
std::shared_ptr<PromotionScreen> PromotionScreen::show(std::optional<std::string> text, std::int64_t coins,
                                                       PromotionScreenHooks hooks) {
    std::shared_ptr<PromotionScreen> popup;
    try {
        popup = fw::create<PromotionScreen>(fw::fromLibrary(kLibrary, kClass, fw::UIManager::i()->popupContainer),
                                            std::move(text), coins, std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store promotion: no popup: ") + e.what());
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void PromotionScreen::init() {
    fw::BingoUIScreen::init();
    auto art = content();
    auto field = [&art](const char* name) { return art ? art->getChildByNameAs<rt::TextField>(name) : nullptr; };
    // Without a text the field keeps what the artwork holds; with 500 coins and the text "coins"
    // it reads "500 coins".
    if (m_text)
        if (auto coins = field("coinsTxt")) coins->setText(std::to_string(m_coins) + " " + *m_text);
    m_close = addButton("closeBtn", [this](rt::Event&) { clicked("closeBtn"); });
    m_share = addButton("shareBtn", [this](rt::Event&) { clicked("shareBtn"); });
    auto text = [this](const char* id, const char* fallback) {
        auto found = m_hooks.text ? m_hooks.text(id) : std::nullopt;
        return found.value_or(fallback);
    };
    // With no social connection the share button is a plain continue, matching clicked, which then
    // goes straight to the claim.
    if (!m_hooks.socialConnected && m_share) m_share->setText(text("IDS_TAVI_CONTINUE", "Continue"));
    if (auto title = field("baseTitleTxt"))
        title->setText(text("IDS_TAVI_AMAZON_PROMO", "And thanks for playing! For downloading this week, we've "
                                                      "credited you with:"));
}

void PromotionScreen::clicked(const std::string& button) {
    if (!m_enabled || m_destroyed) return;
    // Cleared before any hook runs and not set again here, so a double click or a press on the
    // other button cannot start a second claim.
    m_enabled = false;
    if (m_close) m_close->setEnabled(false);
    if (m_share) m_share->setEnabled(false);
    auto self = std::static_pointer_cast<PromotionScreen>(shared_from_this());
    std::weak_ptr<PromotionScreen> weak = self;
    if (button == "shareBtn" && m_hooks.socialConnected && m_hooks.share)
        return m_hooks.share([weak] {
            if (auto open = weak.lock(); open && !open->m_destroyed) open->grant();
        });
    grant();
}

void PromotionScreen::grant() {
    // This strong reference keeps the object alive until grant returns, even if the claim answers
    // at once and the popup is removed inside the call.
    auto self = std::static_pointer_cast<PromotionScreen>(shared_from_this());
    std::weak_ptr<PromotionScreen> weak = self;
    // Both hooks are required up front, so no claim is made that could not be recorded afterwards.
    if (!m_hooks.claim || !m_hooks.markClaimed) return remove();
    m_hooks.claim([weak](std::optional<std::pair<bool, std::int64_t>> answer) {
        auto open = weak.lock();
        if (!open || open->m_destroyed) return;
        // No answer: nothing is stored, and a later pass asks again.
        if (!answer) return open->remove();
        // An answer of true with 500 sets m_granted to 500 and has the coins redrawn; false skips
        // both but still goes on to mark the claim.
        if (answer->first) {
            open->m_granted = answer->second;
            if (open->m_hooks.coinsChanged) open->m_hooks.coinsChanged();
        }
        // Claimed now or before: the service keeps it; the record says so.
        open->m_hooks.markClaimed([weak](bool) {
            if (auto still = weak.lock(); still && !still->m_destroyed) still->remove();
        });
    });
}

void PromotionScreen::remove() {
    if (m_destroyed) return;
    // Copied first, because removing the popup may tear down this screen and its hooks before the
    // call at the end.
    auto closed = m_hooks.closed;
    if (fw::UIManager::i()->hasPopupScreen())
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (closed) closed();
}

void PromotionScreen::destroy() {
    // Set before the base teardown, so a callback arriving during or after it finds the screen
    // gone and does nothing.
    m_destroyed = true;
    fw::BingoUIScreen::destroy();
}

} // namespace store
