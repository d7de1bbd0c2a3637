#include "lobby/RoomLock.h"

#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"

namespace lobby {

namespace {

// The locale's words, or the English ones where no locale was built (a
// screen tried on its own).
std::string localeText(const std::string& id, const std::string& english) {
    if (!fw::AppContext::exists() || !fw::AppContext::current("a lock notice").hasLocale()) return english;
    return fw::Locale::i()->getString(id).value_or(english);
}
} // namespace

std::string roomLockedText(std::int32_t level) {
    return localeText("IDS_TAVI_LOCKED", "Locked") + ": " + localeText("IDS_TAVI_GET_LEVEL", "Unlock at level") + " " +
           std::to_string(level);
}

void showRoomLocked(std::int32_t level) {
    auto notice = ErrorScreen::make(roomLockedText(level));
    if (!notice) return; // the notice logged its missing art
    fw::UIManager::i()->addPopUpScreen(notice);
}

} // namespace lobby
