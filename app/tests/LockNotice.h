/*
 * A gtest assertion that takes a notice and the refused room and checks the notice's art in turn:
 * title, room name, unlock text, padlock, repeated words. The first check to fail returns its
 * message, so later ones go unreported. The repeat check walks the display tree into one map
 * shared by every field, so a word found once in each of two fields counts as two.
 */
#pragma once
// What a player reads on the notice of a room refused for their level: the
// title bar's "Locked", a padlock, the room's name and the level that opens
// it, and no word said twice across the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>

#include "StartupWorld.h"
#include "content/RoomData.h"
#include "framework/locale/Locale.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "runtime/display/TextField.h"

namespace apptest {

namespace lockdetail {
// The words of every shown text field under the object, lower case.
inline void words(const rt::DisplayObject* object, std::map<std::string, int>& count) {
    // A hidden object ends the walk for its whole subtree, so a visible field under a hidden
    // parent isn't counted.
    if (!object || !object->visible()) return;
    if (auto* field = dynamic_cast<const rt::TextField*>(object)) {
        std::istringstream in(field->text());
        for (std::string word; in >> word;) {
            std::string bare;
            for (char c : word)
                if (std::isalpha(static_cast<unsigned char>(c)))
                    bare += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Only letters were kept, so "12" is empty here and "Level!" counts as "level"; words
            // under three letters, such as "at", may repeat.
            if (bare.size() >= 3) ++count[bare];
        }
    }
    if (auto* parent = dynamic_cast<const rt::DisplayObjectContainer*>(object))
        for (int i = 0; i < parent->numChildren(); ++i) words(parent->getChildAt(i).get(), count);
}
} // namespace lockdetail

inline ::testing::AssertionResult showsRoomLock(const lobby::ErrorScreen& notice, const content::RoomData& room) {
    const auto& art = notice.content();
    if (!art) return ::testing::AssertionFailure() << "the notice has no art";
    const std::string locked = fw::Locale::i()->getString("IDS_TAVI_LOCKED").value_or("IDS_TAVI_LOCKED");
    auto title = findText(art, "title");
    if (!title || title->text() != locked)
        return ::testing::AssertionFailure() << "the title is \"" << (title ? title->text() : "none") << "\", not \""
                                             << locked << "\"";
    auto name = findText(art, "txt_roomName");
    // An empty room name fails outright, since a blank field would otherwise match it.
    if (!name || !name->visible() || room.name.empty() || name->text() != room.name)
        return ::testing::AssertionFailure() << "the room's name is \"" << (name ? name->text() : "none")
                                             << "\", not \"" << room.name << "\"";
    if (!showsText(art.get(), lobby::unlockAtLevelText(room.level)))
        return ::testing::AssertionFailure() << "no \"" << lobby::unlockAtLevelText(room.level) << "\"";
    auto padlock = art->getChildByName("lockIcon");
    // The width is measured in the art's own coordinates, so an icon that is present but empty or
    // scaled to almost nothing fails too.
    if (!padlock || !padlock->visible() || padlock->getBounds(art.get()).width < 20)
        return ::testing::AssertionFailure() << "no padlock";
    std::map<std::string, int> count;
    lockdetail::words(art.get(), count);
    for (const auto& [word, times] : count)
        if (times > 1) return ::testing::AssertionFailure() << "\"" << word << "\" is said " << times << " times";
    return ::testing::AssertionSuccess();
}

} // namespace apptest
