/*
 * Asks the player to confirm a delete and hands the answer to one of two callbacks. show() builds,
 * places and lists the popup; either button ends in leave(), which takes the popup off the list
 * before it calls back.
 */
#include "social/screens/DeleteConfirm.h"

#include "framework/controls/CheckBox.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "social/screens/Inbox.h"
#include "social/screens/PopupPlace.h"

namespace social {

DeleteConfirm::DeleteConfirm(fw::PropertySet props, std::function<void(bool)> yes, std::function<void()> no)
    : fw::BingoUIScreen(std::move(props)), m_yes(std::move(yes)), m_no(std::move(no)) {}

// On failure the error is logged and null returned, and neither callback will run, so the caller
// has to cope with getting no answer.
std::shared_ptr<DeleteConfirm> DeleteConfirm::show(std::function<void(bool)> yes, std::function<void()> no) {
    std::shared_ptr<DeleteConfirm> popup;
    try {
        popup = fw::create<DeleteConfirm>(fw::fromLibrary(Inbox::LIBRARY, "deleteConfirm", fw::UIManager::i()->popupContainer),
                                          std::move(yes), std::move(no));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("inbox: the delete confirmation cannot be made: ") + e.what());
        return nullptr;
    }
    placePopup(*popup);
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void DeleteConfirm::init() {
    fw::BingoUIScreen::init();
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(content()->getChildByName("message_txt")))
        field->setText(fw::Locale::i()->getString("IDS_TAVI_DELETE_MESSAGE_TEXT").value_or("IDS_TAVI_DELETE_MESSAGE_TEXT"));
    // The box is optional in the art; without it ticked() is false.
    if (auto box = content()->getChildByNameAs<rt::MovieClip>("showCheck")) {
        m_check = fw::create<fw::CheckBox>(fw::PropertySet::withContent(box), fw::CheckBoxOptions{});
        m_check->check();
    }
    addButton("yesBtn", [this](rt::Event&) { leave(true); });
    addButton("noBtn", [this](rt::Event&) { leave(false); });
}

bool DeleteConfirm::ticked() const { return m_check && m_check->isChecked(); }

// The order matters. The callbacks and the box's state are taken first, because destroy() drops
// the check box and ticked() would then be false. `self` keeps the popup alive until the callback
// returns, even if the removal lets go of the last other reference.
void DeleteConfirm::leave(bool yes) {
    auto yesFn = std::move(m_yes);
    auto noFn = std::move(m_no);
    const bool box = ticked();
    auto self = std::static_pointer_cast<DeleteConfirm>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
    if (yes && yesFn) yesFn(box);
    if (!yes && noFn) noFn();
}

void DeleteConfirm::destroy() {
    if (m_check && !m_check->destroyed()) m_check->destroy();
    m_check.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace social
