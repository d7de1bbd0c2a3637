/*
 * Shows the two download popups and takes them down again. Each show() builds its popup from the
 * "ui" library and hands it to the screen manager; the button handlers set up in init() later ask
 * the same manager to remove it. DownloadComplete puts the caller's action between press and
 * removal: the action receives a closing callback and decides when to run it.
 */
#include "content/DownloadPopups.h"

#include "framework/display/LibraryContent.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"

namespace content {

namespace {

// The popups live on the screen manager's popup layer; a start-up that made
// no screen manager hears of it from UIManager::i(), not from a popup that
// silently never shows.
std::shared_ptr<rt::DisplayObjectContainer> popupLayer() { return fw::UIManager::i()->popupContainer; }

void removePopup(fw::BaseUIScreen& popup) {
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(popup.shared_from_this()));
}

} // namespace

std::shared_ptr<StorageComplete> StorageComplete::show() {
    std::shared_ptr<StorageComplete> popup;
    // Fetched outside the try block, so an exception from the lookup reaches the caller instead of
    // being logged as a missing clip.
    const auto layer = popupLayer();
    try {
        popup = fw::create<StorageComplete>(fw::fromLibrary("ui", "storageComplete", layer));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("STORAGE COMPLETE ERROR: ") + e.what());
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void StorageComplete::init() {
    fw::BingoUIScreen::init();
    m_continueBtn = addButton("continueBtn", [this](rt::Event&) { removePopup(*this); });
}

void StorageComplete::destroy() {
    m_continueBtn.reset();
    fw::BingoUIScreen::destroy();
}

DownloadComplete::DownloadComplete(fw::PropertySet props, ContinueAction onContinue)
    : fw::BingoUIScreen(std::move(props)), m_onContinue(std::move(onContinue)) {}

std::shared_ptr<DownloadComplete> DownloadComplete::show(ContinueAction onContinue) {
    std::shared_ptr<DownloadComplete> popup;
    const auto layer = popupLayer();
    try {
        popup = fw::create<DownloadComplete>(fw::fromLibrary("ui", "downloadComplete", layer), onContinue);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("DOWNLOAD COMPLETE ERROR: ") + e.what());
        // No popup exists to close, so the action gets a closing callback that does nothing.
        if (onContinue) onContinue([] {});
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void DownloadComplete::init() {
    fw::BingoUIScreen::init();
    m_continueBtn = addButton("continueBtn", [this](rt::Event&) {
        // One continue per popup, however often the button is pressed
        // while the loading overlay is up.
        if (m_continued) return;
        // Set before the action runs, so a second press during it is already ignored.
        m_continued = true;
        auto self = std::static_pointer_cast<DownloadComplete>(shared_from_this());
        // The closing callback may outlive the popup; the weak pointer avoids keeping the popup
        // alive, and a late call then does nothing.
        std::weak_ptr<DownloadComplete> weak = self;
        if (m_onContinue) m_onContinue([weak] {
            if (auto popup = weak.lock()) popup->closeSelf();
        });
    });
}

void DownloadComplete::closeSelf() { removePopup(*this); }

void DownloadComplete::destroy() {
    m_onContinue = {};
    m_continueBtn.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace content
