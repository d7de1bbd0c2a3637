/*
 * Turns a gift's string map into a popup and then into a single redemption. The reward type is
 * matched to a kind while the screen is set up, and that kind picks the frames to show and the
 * animation to play. Either button leads through a one-time flag to the animation, if there is
 * one, then to the redemption, the popup's removal and the lobby's continuation. An unknown kind
 * takes the same path but redeems nothing. The services pointer must not be null, though the
 * callbacks in it may be empty.
 */
#include "lobby/NotificationGiftPopup.h"

#include <charconv>

#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "lobby/Notices.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/core/EmptyHook.h"

namespace lobby {

namespace {

// Reads the number at the start of the text, so "12 coins" gives 12. Empty text, text that does
// not begin with a number and a value too large for long long all give 0, which giftLine() then
// shows as a line without a number.
long long wholeNumber(const std::string& text) {
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

const char* animationOf(const std::string& kind) {
    if (kind == "tickets") return "giftReward_tickets";
    if (kind == "coins") return "giftReward_coins";
    return "giftReward_power";
}

} // namespace

std::optional<std::string> giftKind(const std::string& rewardType) {
    if (rewardType == "0") return "tickets";
    if (rewardType == "1") return "coins";
    if (rewardType == "2") return "powerUps";
    return std::nullopt;
}

std::string giftLine(long long amount) { return amount > 1 ? "Here's a " + std::to_string(amount) : "Here's a "; }

std::shared_ptr<NotificationGiftPopup> NotificationGiftPopup::show(GiftRecord gift,
                                                                   std::shared_ptr<const GiftServices> services) {
    auto* manager = fw::UIManager::i();
    std::shared_ptr<NotificationGiftPopup> popup;
    try {
        popup = fw::create<NotificationGiftPopup>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer),
                                                  std::move(gift), std::move(services));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading gift notification Popup: ") + e.what());
        if (auto notice = AssetFail::make("Error loading gift notification Popup", kNoticeMs))
            manager->addPopUpScreen(notice);
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

// Looked up anew on each call. Null for an unknown kind or a missing clip, and collect() then goes
// straight to the redemption.
std::shared_ptr<rt::MovieClip> NotificationGiftPopup::rewardAnimation() const {
    auto info = content()->getChildByNameAs<rt::MovieClip>("text_info");
    return info && m_kind ? info->getChildByNameAs<rt::MovieClip>(animationOf(*m_kind)) : nullptr;
}

void NotificationGiftPopup::init() {
    fw::BingoUIScreen::init();
    m_kind = giftKind(m_gift.count("rewardType") ? m_gift["rewardType"] : std::string());
    const long long amount = m_gift.count("rewardAmount") ? wholeNumber(m_gift["rewardAmount"]) : 0;
    m_close = addButton("closeBtn", [this](rt::Event&) { collect(); });
    m_collect = addButton("collectBtn", [this](rt::Event&) { collect(); });
    auto info = content()->getChildByNameAs<rt::MovieClip>("text_info");
    auto box = content()->getChildByNameAs<rt::DisplayObjectContainer>("gift_box");
    auto icon = box ? box->getChildByNameAs<rt::MovieClip>("gift_icon") : nullptr;
    if (!m_kind) {
        // A kind this game does not know: nothing to show but the line.
        fw::Dev::log("gift notification: reward type \"" + m_gift["rewardType"] + "\" is not known; nothing is credited");
        if (info) info->stop();
        if (icon) icon->stop();
    } else {
        try {
            if (info) info->gotoAndStop(*m_kind);
            if (icon) icon->gotoAndStop(*m_kind);
        } catch (const std::exception& e) {
            fw::Dev::log(std::string("gift notification: ") + e.what());
        }
    }
    if (auto line = info ? info->getChildByNameAs<rt::TextField>("txt_1") : nullptr) line->setText(giftLine(amount));
    // Frame 1 is held until collect() plays the clip. The lookup comes after the frame change
    // above, because a clip's children can differ from frame to frame.
    if (auto anim = rewardAnimation()) anim->gotoAndStop(1);
}

void NotificationGiftPopup::collect() {
    // Disabling the buttons is not enough, since collect() is public: this flag is what keeps a
    // second call from redeeming the gift again.
    if (m_collecting) return;
    m_collecting = true;
    if (m_close) m_close->setEnabled(false);
    if (m_collect) m_collect->setEnabled(false);
    if (auto anim = rewardAnimation())
        fw::ClipUtil::playOnce(anim, rt::owned(lifetime(), std::function<void(rt::MovieClip&)>([this](rt::MovieClip&) {
                                   redeemAndLeave();
                               })));
    else
        redeemAndLeave();
}

void NotificationGiftPopup::redeemAndLeave() {
    // A local copy, because lobbyContinue is called after the popup's removal, which may release
    // the last reference to the popup and m_services with it.
    auto services = m_services;
    const auto id = m_gift.find("giftId");
    if (m_kind && id != m_gift.end() && services->redeem) {
        // The answer may come after the popup has gone: the credit does not need it.
        services->redeem(id->second, [services](bool ok, int type, long long amount) {
            if (!ok) return fw::Dev::log("gift notification: the service did not grant the gift");
            if (services->credit) services->credit(type, amount);
        });
    } else if (m_kind) {
        // Reached when the record has no "giftId" or the redeem callback is empty. The popup still
        // leaves and the lobby still goes on.
        rt::emptyHook("gift notification: redeem");
    }
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (services->lobbyContinue) services->lobbyContinue();
}

} // namespace lobby
