/*
 * Builds the popup from library art, fills its texts from the game data and asks for the room
 * picture. show puts the screen on the popup list, init does the filling, and both buttons lead to
 * close, which takes the screen off the list and lets the lobby go on. Any of the services may be
 * unset: each is tested before it is called.
 */
#include "lobby/DailyEventPopUp.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "lobby/Notices.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

void timedNotice(const std::string& text, double ms) {
    if (auto notice = AssetFail::make(text, ms)) fw::UIManager::i()->addPopUpScreen(notice);
}

} // namespace

std::shared_ptr<DailyEventPopUp> DailyEventPopUp::show(DailyEventServices services) {
    auto* manager = fw::UIManager::i();
    std::shared_ptr<DailyEventPopUp> popup;
    // A std::exception from the library lookup or from the construction ends in the notice and
    // null, with nothing put on the popup list.
    try {
        popup = fw::create<DailyEventPopUp>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer),
                                            std::move(services));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("daily event: ") + e.what());
        timedNotice("Error loading Daily Event  Popup", kNoticeMs);
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void DailyEventPopUp::init() {
    fw::BingoUIScreen::init();
    auto text = [this](const char* field, const std::string& value) {
        if (auto f = content()->getChildByNameAs<rt::TextField>(field)) f->setText(value);
    };
    const auto data = [this](const char* element, const char* attribute) {
        return m_services.gameData ? m_services.gameData(element, attribute) : std::string();
    };
    text("Title", "Today's Event");
    text("txt_roomname", data("DailyEventRoomName", "text"));
    text("text_dis", data("DailyEventRoomDesc", "text"));
    if (auto go = addButton("continueBtn", [this](rt::Event&) { close(); })) go->setText("Continue");
    addButton("closeBtn", [this](rt::Event&) { close(); });
    const std::string url = data("bingoButtonImage", "url");
    auto holder = content()->getChildByNameAs<rt::DisplayObjectContainer>("container_roomicon");
    if (url.empty() || !holder || !m_services.loadPicture) return;
    // A picture that fails costs only the picture: the popup stays usable.
    m_services.loadPicture(url, holder, [url](const std::string& error) {
        timedNotice("Error loading Asset from CDN " + url + "\n\n" + error, kNoticeMs);
    });
}

void DailyEventPopUp::close() {
    // A second click, or the other button after the first, must not call lobbyContinue twice.
    if (m_closed) return;
    m_closed = true;
    // The list may hold the last other reference: self keeps the popup alive while m_services is
    // still read below.
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
    if (m_services.lobbyContinue) m_services.lobbyContinue();
}

} // namespace lobby
