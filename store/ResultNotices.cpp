/*
 * Opens a small notice with one button for a purchase result: the art name decides what is seen,
 * the flag what the class reports.
 */
#include "store/ResultNotices.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"

namespace store {

namespace {
// The notice joins the popup layer only once it is built, so a failed build leaves nothing on
// screen.
std::shared_ptr<ResultNotice> show(const char* art, bool success) {
    std::shared_ptr<ResultNotice> notice;
    try {
        notice = fw::create<ResultNotice>(fw::fromLibrary("ui", art, fw::UIManager::i()->popupContainer), success);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no notice ") + art + ": " + e.what());
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(notice);
    return notice;
}
} // namespace

std::shared_ptr<ResultNotice> ResultNotice::showSuccess() { return show("successfullyPurchased", true); }
std::shared_ptr<ResultNotice> ResultNotice::showError() { return show("purchaseFailed", false); }

void ResultNotice::init() {
    fw::BingoUIScreen::init();
    addButton("okBtn", [this](rt::Event&) { close(); });
}

void ResultNotice::close() {
    // Removes this very notice, not whichever is on top, so others in the stack stay.
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

} // namespace store
