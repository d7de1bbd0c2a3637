/*
 * Shows the VIP popup on the frame for its kind, greets the player by first name and ends in one
 * of two ways: on to the lobby or into the ticket shop. The kind alone picks the frame, the name
 * field and the continue button, so those three lookups must agree with the art. Both endings
 * remove the popup first and then run their hook, and the removed flag lets just one of them
 * happen.
 */
#include "store/VipPopUp.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace store {

const char* VipPopUp::frameOf(VipPopUpKind kind) {
    return kind == VipPopUpKind::New ? "promovip3" : kind == VipPopUpKind::Update ? "promovip2" : "promovip1";
}

const char* VipPopUp::nameFieldOf(VipPopUpKind kind) {
    return kind == VipPopUpKind::New      ? "congrats_name_viplevel"
           : kind == VipPopUpKind::Update ? "dear_name_vip"
                                          : "welcome_name_vip";
}

const char* VipPopUp::continueButtonOf(VipPopUpKind kind) {
    return kind == VipPopUpKind::Remember ? "selectFriendsBtn" : "GreatToTheStore";
}

std::shared_ptr<VipPopUp> VipPopUp::show(VipPopUpKind kind, VipPopUpHooks hooks) {
    // Copied before hooks is moved into the popup, since the failure path below still needs it.
    const auto fail = hooks.assetFail;
    std::shared_ptr<VipPopUp> popup;
    try {
        popup = fw::create<VipPopUp>(fw::fromLibrary(kLibrary, kClass, fw::UIManager::i()->popupContainer), kind,
                                     std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("vip popup: no art: ") + e.what());
        if (fail) fail("Error loading New version Popup");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void VipPopUp::init() {
    fw::BingoUIScreen::init();
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content())) clip->gotoAndStop(frameOf(m_kind));
    // Drawn for the phones' stage: on another it stands whole in the middle.
    if (auto panel = content()->getChildByName("background"))
        fw::centrePanelOnStage(*content(), *panel, content()->getChildByName("shade").get());
    // The field may stand in the frame's panel.
    std::shared_ptr<rt::TextField> field = content()->getChildByNameAs<rt::TextField>(nameFieldOf(m_kind));
    // Looks one level deep, in the containers directly under the content, and stops at the first
    // match; a field already found above skips the loop.
    for (int i = 0; !field && i < content()->numChildren(); ++i)
        if (auto part = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(content()->getChildAt(i)))
            field = part->getChildByNameAs<rt::TextField>(nameFieldOf(m_kind));
    // A player with no first name (a site account) is greeted with the mark alone.
    if (field) field->setText(m_hooks.firstName.empty() ? std::string("!") : m_hooks.firstName + " !");
    else fw::Dev::log(std::string("vip popup: the art has no ") + nameFieldOf(m_kind));
    addButton("closeBtn", [this](rt::Event&) { close(); });
    addButton(continueButtonOf(m_kind), [this](rt::Event&) { toTheStore(); });
}

void VipPopUp::remove() {
    if (m_removed) return;
    m_removed = true;
    if (fw::UIManager::i()->hasPopupScreen())
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void VipPopUp::close() {
    if (m_removed) return;
    // Copied first, because removing the popup may release it and its hooks along with it.
    const auto next = m_hooks.lobbyContinue;
    remove();
    if (next) next();
}

void VipPopUp::toTheStore() {
    if (m_removed) return;
    // Same order as in close(): the hook is copied, the popup leaves the list, and only then does
    // the shop open.
    const auto open = m_hooks.openTicketShop;
    remove();
    if (open) open();
}

} // namespace store
