/*
 * Renders a sale campaign's popup, opens it on the stage and carries its clicks through to a
 * purchase or a close. One flag is raised before rendering starts and blocks further loads until
 * the popup closes, the build fails or a purchase ends. When the popup opens, the current pack is
 * copied, and the purchase and its tracking work from that copy. The built popup and its campaign
 * are kept after closing so the remaining time can still be worked out.
 */
#include "store/PromotionPackScreen.h"

#include "crm/Popup.h"
#include "framework/dev/Dev.h"

namespace store {

PromotionPackScreen::PromotionPackScreen(PromotionManager& promotions, PromotionPackHooks hooks)
    : m_promotions(promotions), m_hooks(std::move(hooks)) {}

// A screen that has closed but is still held elsewhere counts as not open.
std::shared_ptr<crm::CampaignPopupScreen> PromotionPackScreen::openPopup() const {
    auto open = m_open.lock();
    return open && !open->closed() ? open : nullptr;
}

void PromotionPackScreen::loadCRMPopup(bool main, const std::string& type, bool fromTrigger) {
    if (m_showing) return;
    const crm::Campaign campaign = m_hooks.campaign ? m_hooks.campaign(type) : nullptr;
    if (!campaign || !campaign->contains("popup")) return;
    if (crm::textOf(*campaign, "type") != "sale") {
        fw::Dev::log("promotions: the " + type + " campaign is no sale; not shown here");
        return;
    }
    // Raised before render, whose result comes through callbacks, so a second load cannot start in
    // between. Both the failure callback and an empty result lower it again.
    m_showing = true;
    crm::PopupManager::render(
        m_hooks.kit, campaign,
        m_life.guard([this, campaign, main, type, fromTrigger](std::shared_ptr<crm::Popup> built) {
            if (!built) {
                m_showing = false;
                return;
            }
            // Kept before built is moved into the screen below; getTimeLeft reads the live
            // countdown through this pointer.
            m_current = built;
            m_currentCampaign = campaign;
            const double width = m_hooks.stageWidth ? m_hooks.stageWidth() : 760;
            const double height = m_hooks.stageHeight ? m_hooks.stageHeight() : 580;
            auto screen = crm::CampaignPopupScreen::open(
                std::move(built), width, height, m_life.guard([this, type, fromTrigger](const std::string& id) {
                    // After the click's dispatch has unwound: closing takes
                    // down the popup whose button is being clicked.
                    if (m_hooks.kit.loop)
                        m_hooks.kit.loop->setTimeout(0, m_life.guard([this, id, type, fromTrigger] {
                            clicked(id, type, fromTrigger);
                        }));
                }));
            m_currentRendered = true;
            opened(std::move(screen), main);
        }),
        m_life.guard([this, type] {
            m_showing = false;
            fw::Dev::log("promotions: the popup of the " + type + " campaign could not be built");
        }));
}

void PromotionPackScreen::opened(std::shared_ptr<crm::CampaignPopupScreen> screen, bool main) {
    m_open = screen;
    m_main = main;
    const WrpPromotion* pack = m_promotions.pack();
    // A copy, since the manager may load or clear its pack while this popup is open. With no pack
    // the popup stays up, but buying and offer events do nothing.
    m_pack = pack ? std::optional<WrpPromotion>(*pack) : std::nullopt;
    if (!m_pack) return;
    // Must be worked out before setFirstShow below: the saved flag is still false on the first
    // main showing, giving "initial_offer", and true on later ones, giving "return_offer".
    m_source = !main ? "ticket_screen" : m_promotions.firstShow() ? "return_offer" : "initial_offer";
    m_promotions.setFirstShow(true);
    offerEvent("offer_display");
    if (m_hooks.hideOfferButton) m_hooks.hideOfferButton();
}

void PromotionPackScreen::clicked(const std::string& id, const std::string& type, bool fromTrigger) {
    if (id == "buy") return onBuyClick();
    if (id != "close") return;
    onCloseClick();
    // Runs after onCloseClick has lowered m_showing; otherwise loading the next campaign's popup
    // here would be refused.
    if (fromTrigger && type == "GAME_LOAD" && m_hooks.showNext) m_hooks.showNext();
}

void PromotionPackScreen::onCloseClick() {
    m_showing = false;
    if (auto open = openPopup()) open->close();
    if (m_main && m_hooks.lobbyCurrent && m_hooks.lobbyCurrent() && m_hooks.lobbyContinue) m_hooks.lobbyContinue();
    if (m_hooks.closeTopSettings) m_hooks.closeTopSettings();
}

// Leaves m_showing alone when no popup is open, so a popup still being rendered keeps its claim.
void PromotionPackScreen::closeOpen() {
    if (auto open = openPopup()) {
        m_showing = false;
        open->close();
    }
}

void PromotionPackScreen::onBuyClick() {
    // A popup built while no pack was current sells nothing, and neither
    // does one whose pack names no tickets or no price.
    if (!m_pack || !m_hooks.buy) return;
    if (!PromotionManager::sellable(*m_pack))
        return fw::Dev::log("promotions: pack " + m_pack->id + " names no tickets or no price; not sold");
    offerEvent("offer_click");
    // The completion is guarded by this object's lifetime, not the popup's, and m_pack outlives
    // the popup, so a payment finishing after the popup closed is still recorded.
    m_hooks.buy(*m_pack, m_life.guard([this](const std::string& paymentId) { webCompletion(paymentId); }));
    offerEvent("fb_pmt_display", true);
}

// Reports a granted web purchase. The ticket event is skipped for a pack without tickets, and the
// "mtu" value is the price times 100, so a price of 2.5 is sent as 250.
void PromotionPackScreen::webCompletion(const std::string& paymentId) {
    if (!m_pack) return;
    offerEvent("fb_pmt_click", true);
    if (m_hooks.markCompleted) m_hooks.markCompleted();
    if (m_hooks.purchaseShown) m_hooks.purchaseShown();
    if (m_hooks.track) {
        if (m_pack->tickets > 0)
            m_hooks.track("ticket_buy", {{"n", "ticket_buy"}, {"st1", "economy"}, {"st2", m_pack->id},
                                         {"v", std::to_string(m_pack->tickets)}});
        m_hooks.track("mtu", {{"v", m_pack->price * 100}, {"tu", "direct"}, {"st1", "Promotion"}, {"st2", m_pack->id},
                              {"paymentId", paymentId}});
        m_hooks.track("GAME_STOREBUY", {{"currency_cd", "TK"}, {"amount", std::to_string(m_pack->tickets)},
                                        {"item_sku", m_pack->id}, {"flow", "source"}});
    }
    endPurchase();
}

// Returns false, with nothing tracked or marked, when no popup is open or it was opened without a
// pack; true means the sale was handled here.
bool PromotionPackScreen::onBuySuccesMobile() {
    if (!openPopup() || !m_pack) return false;
    if (m_hooks.purchaseShown) m_hooks.purchaseShown();
    if (m_hooks.track)
        m_hooks.track("ticket_buy", {{"subtype1", "economy"}, {"subtype2", m_pack->id}, {"value", m_pack->tickets}});
    if (m_hooks.markCompleted) m_hooks.markCompleted();
    endPurchase();
    return true;
}

// Shared end of web and device purchases.
void PromotionPackScreen::endPurchase() {
    if (m_hooks.buyedPromotion) m_hooks.buyedPromotion();
    offerEvent("sale_complete");
    if (m_hooks.hideShopPromotion) m_hooks.hideShopPromotion();
    closeOpen();
    // closeOpen skips the flag when the popup has already gone, so it is lowered here as well to
    // let the next popup load.
    m_showing = false;
}

std::optional<std::int64_t> PromotionPackScreen::getTimeLeft() const {
    // While the popup is open its own timer is the authority; the stored description is used after
    // that.
    if (openPopup() && m_current) return m_current->getTimeLeft();
    // Closed: the countdown kept in its description goes on falling from
    // the moment it stopped.
    if (!m_currentCampaign) return std::nullopt;
    const auto popup = m_currentCampaign->find("popup");
    if (popup == m_currentCampaign->end() || !popup->is_object()) return std::nullopt;
    const auto assets = popup->find("assets");
    if (assets == popup->end() || !assets->is_array()) return std::nullopt;
    // The first timer part decides; later ones are not looked at.
    for (const auto& part : *assets) {
        if (!part.is_object() || crm::textOf(part, "type") != "timer") continue;
        const auto time = static_cast<std::int64_t>(crm::numberOf(part, "time"));
        if (!part.contains("stopTimestamp")) return time;
        const std::int64_t now = m_hooks.kit.now();
        const double stamp = crm::numberOf(part, "stopTimestamp");
        // Takes the time since the stop off the stored remainder: 100 left at stamp 1000 is 70 at
        // 1030 and -20 at 1120. A stamp of 0 counts as now and leaves the time unchanged.
        return time - (now - (stamp == 0 ? now : static_cast<std::int64_t>(stamp)));
    }
    return std::nullopt;
}

void PromotionPackScreen::offerEvent(const std::string& step, bool web) {
    if (!m_hooks.track || !m_pack) return;
    const std::string number = m_promotions.promNumber();
    const std::string level = m_hooks.levelText ? m_hooks.levelText() : std::string("{}");
    const std::string kind = "tickets_pack_" + std::to_string(m_pack->tickets) + "_s" + number;
    // Mobile builds use the long field names, except for web payment steps, which take the short
    // ones on every build. A pack of 50 tickets numbered "1" is sent as "offer1" with kind
    // "tickets_pack_50_s1".
    if (m_hooks.mobile && !web)
        m_hooks.track("offer" + number,
                      {{"subtype1", kind}, {"subtype2", step}, {"subtype3", m_source}, {"data", level}});
    else
        m_hooks.track("offer" + number, {{"n", "offer" + number}, {"st1", kind}, {"st2", step}, {"st3", m_source},
                                         {"data", level}});
}

} // namespace store
