/*
 * Builds a collectible's tile in the constructor: counts the item, writes the number and loads its
 * picture into the clip's holder. initializePatterns() later uses the same count to light the
 * board, so setPatternMc() and setJewelVerificationFunction() have to be called before it.
 */
#include "profile/ProfileEntry.h"

#include <algorithm>

#include "economy/collections/Collections.h"
#include "framework/display/ClipUtil.h"
#include "profile/CollectionRules.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileServices.h"
#include "runtime/display/Sprite.h"

namespace profile {

std::string jewelSlotPath(int jewel, int slot) {
    // Jewels 1 to 6 sit in stone1 and 7 to 12 in stone2; slots become letters, so jewel 9, slot 2
    // is "stone2.jewel_9c".
    return std::string("stone") + (jewel <= 6 ? "1" : "2") + ".jewel_" + std::to_string(jewel) +
           static_cast<char>('a' + slot);
}

std::string jewelCheckPath(int jewel) {
    return std::string("stone") + (jewel <= 6 ? "1" : "2") + ".check_jewels" + std::to_string(jewel);
}

ProfileEntry::ProfileEntry(std::shared_ptr<rt::DisplayObjectContainer> clip, eco::CollectionItemPtr item,
                           const nlohmann::json* friendCollections, const ProfileServices& services, bool mobile, bool lock,
                           bool mystery)
    : m_item(std::move(item)), m_lock(lock) {
    if (mobile) m_pictures = services.jewelPictures;
    eco::Collections* collections = services.collections ? services.collections() : nullptr;
    // Without an item or a collections object the tile counts as not owned.
    m_count = m_item && collections ? collections->count(m_item->key, friendCollections) : 0;
    m_content = clip ? std::move(clip) : makeArt("itemcollectibleiMc");
    fw::ClipUtil::stopAllTimelines(m_content.get());
    setText(m_content.get(), "collectiblesNumbertTxt", std::to_string(m_count));
    auto holder = childAs<rt::DisplayObjectContainer>(m_content.get(), "collectible");
    if (holder && m_item) {
        // Measured before the holder is emptied, since a container's size comes from its children
        // and the new picture needs the old one's size.
        const double w = holder->width(), h = holder->height();
        while (holder->numChildren() > 0) holder->removeChildAt(0);
        const bool clue = mystery && m_count == 0;
        const std::string address = contentAddress(clue ? kMysteryClue : m_item->path, services.assetUrl);
        // A refused path leaves the holder empty, with no picture object.
        if (!address.empty()) m_picture = std::make_unique<fw::LoadingImage>(address, holder, w, h, false, true);
        // Devices show an item not owned yet in grey; a mystery room's clue keeps its colours.
        if (mobile && !mystery && m_count == 0) greyOut(*holder, 0);
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
    }
    if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(m_content)) sprite->setButtonMode(true);
}

ProfileEntry::~ProfileEntry() { destroy(); }

// Hides all twelve check marks before looking at the item's own jewel, so each call clears marks
// set earlier, even for an item that is no jewel.
void ProfileEntry::initializePatterns() {
    if (!m_board || !m_item) return;
    const int jewel = jewelNumber(m_item->name);
    for (int n = 1; n <= kJewels; ++n) show(m_board.get(), jewelCheckPath(n), false);
    m_board->setVisible(true);
    if (jewel < 1 || jewel > kJewels) return;
    // Keeps the slot letters within a to e. The cap is stored, so with 7 owned getCount() answers
    // 5 from here on, while the tile's text still says 7.
    if (m_count > 0) m_count = std::min<std::int64_t>(m_count, kJewelSlots);
    for (int s = 0; s < m_count; ++s) {
        goTo(m_board.get(), jewelSlotPath(jewel, s), "jewel");
        if (auto socket = childAs<rt::DisplayObjectContainer>(m_board.get(), jewelSlotPath(jewel, s)))
            showJewelPicture(m_pictures, *socket, jewel, -1);
    }
    // Runs after the sockets are lit, so the check sees this item's jewels in place.
    if (m_count == kJewelSlots && m_verify) m_verify();
}

// A null m_content marks the tile as destroyed, which lets the destructor follow an explicit call
// harmlessly. The item is released too, so item() is null afterwards.
void ProfileEntry::destroy() {
    if (!m_content) return;
    if (m_picture) m_picture->destroy();
    m_picture.reset();
    if (auto* parent = m_content->parent()) parent->removeChild(*m_content);
    m_content.reset();
    m_item.reset();
}

} // namespace profile
