#include "lobby/RoomLock.h"

#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

// The locale's words, or the English ones where no locale was built (a
// screen tried on its own).
std::string localeText(const std::string& id, const std::string& english) {
    if (!fw::AppContext::exists() || !fw::AppContext::current("a lock notice").hasLocale()) return english;
    return fw::Locale::i()->getString(id).value_or(english);
}
} // namespace

std::string roomLockedWord() { return localeText("IDS_TAVI_LOCKED", "Locked"); }

std::string unlockAtLevelText(std::int32_t level) {
    return localeText("IDS_TAVI_GET_LEVEL", "Unlock at level") + " " + std::to_string(level);
}

std::string roomLockedText(std::int32_t level) { return roomLockedWord() + ": " + unlockAtLevelText(level); }

void showRoomLocked(std::int32_t level) {
    auto notice = ErrorScreen::make(roomLockedText(level));
    if (!notice) return; // the notice logged its missing art
    // The notice's title bar says what stopped the player.
    if (const auto& art = notice->content())
        if (auto title = art->getChildByNameAs<rt::TextField>("title")) title->setText(localeText("IDS_TAVI_LOCKED", "Locked"));
    fw::UIManager::i()->addPopUpScreen(notice);
}

} // namespace lobby
