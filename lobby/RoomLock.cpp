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

void showRoomLocked(const content::RoomData& room) {
    auto notice = ErrorScreen::makeFrom("roomLocked", unlockAtLevelText(room.level));
    if (!notice) return; // the notice logged its missing art
    // The title bar says what stopped the player, the name which room it is,
    // as the room's locked door says them.
    if (const auto& art = notice->content()) {
        if (auto title = art->getChildByNameAs<rt::TextField>("title")) title->setText(roomLockedWord());
        if (auto name = art->getChildByNameAs<rt::TextField>("txt_roomName")) name->setText(room.name);
    }
    fw::UIManager::i()->addPopUpScreen(notice);
}

} // namespace lobby
