/*
 * Keeps the update notice's data and shows it as a popup whose button opens the store page. The
 * data is stored first through the static init(), show() then builds the popup, and the other
 * init() fills its texts from the stored data.
 */
#include "app/startup/UpdatePopup.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "runtime/display/TextField.h"

namespace bingo {

namespace {
// Made on first use and shared by all popups; it holds default values until the static init() is
// called.
svc::UpdatePopupData& stored() {
    static svc::UpdatePopupData data;
    return data;
}
} // namespace

void UpdatePopup::init(const svc::UpdatePopupData& data) { stored() = data; }
const svc::UpdatePopupData& UpdatePopup::data() { return stored(); }

std::shared_ptr<UpdatePopup> UpdatePopup::show() {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return nullptr;
    std::shared_ptr<UpdatePopup> popup;
    // Building from the library may throw, so the popup joins the manager only after it succeeded.
    // A caller must expect null here and when there is no manager.
    try {
        popup = fw::create<UpdatePopup>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading New version Popup: ") + e.what());
        // The player sees why nothing else shows, for five seconds.
        lobby::AssetFail::showLoadError("New version Popup");
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void UpdatePopup::init() {
    fw::BingoUIScreen::init();
    // Hidden so that the player has no way to close the popup. Each child is checked, so art
    // without one still shows.
    if (auto close = m_content->getChildByName("closeBtn")) close->setVisible(false);
    m_updateBtn = addButton("updateBtn", [this](rt::Event&) { pressUpdate(); });
    if (auto info = m_content->getChildByNameAs<rt::TextField>("txt_updateinfo")) info->setText(stored().text);
    if (auto title = m_content->getChildByNameAs<rt::TextField>("txt_newVersion")) title->setText(stored().title);
}

void UpdatePopup::pressUpdate() {
    if (Platform::isMobile()) Platform::trackEvent("updateApp", {{"subtype1", "update"}});
    // The popup stays up after the press, and nothing opens if the hook is not set.
    if (const auto& open = fw::ScreenHooks::current().openUrl) open(stored().marketUrl, "_blank");
}

void UpdatePopup::destroy() {
    // The button is let go before the base class tears the screen down.
    m_updateBtn.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace bingo
