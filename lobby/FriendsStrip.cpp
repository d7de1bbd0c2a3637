/*
 * Keeps one cached picture holder per user id and moves those holders between the named slots of a
 * strip clip. A fill records which user belongs to each slot, measures the slots, creates any
 * holders not yet cached and places them. Expanding and collapsing only switch the clip's frame
 * and place the same holders again, so pictures aren't reloaded. Hover events reach those two
 * through a single shared timer, while clicks act at once.
 */
#include "lobby/FriendsStrip.h"

#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"

namespace lobby {

// Both ends of the band count. With levels 3, 12, 15, 20 and a band of 10 to 15, the result is 15,
// then 12, because the walk runs backwards.
std::vector<LobbyFriend> friendsInBand(const std::vector<LobbyFriend>& friends, std::int32_t low, std::int32_t high) {
    std::vector<LobbyFriend> out;
    for (auto it = friends.rbegin(); it != friends.rend() && out.size() < FriendsStrip::kSlots; ++it)
        if (it->level >= low && it->level <= high) out.push_back(*it);
    return out;
}

FriendsStrip::FriendsStrip(rt::Loop& loop, std::function<void(const std::string&)> openProfile)
    : m_loop(loop), m_openProfile(std::move(openProfile)) {}

FriendsStrip::~FriendsStrip() {
    if (m_pending) m_loop.cancelTimer(m_pending);
    for (auto& [id, picture] : m_cache)
        if (picture.image) picture.image->destroy();
}

// Only looks up: an id that was never filled gives null, whereas pictureFor creates the holder.
std::shared_ptr<rt::DisplayObjectContainer> FriendsStrip::picture(const std::string& userId) const {
    auto it = m_cache.find(userId);
    return it == m_cache.end() ? nullptr : it->second.holder;
}

// A new pointer event replaces the pending expand or collapse.
void FriendsStrip::later(void (FriendsStrip::*step)()) {
    // One timer serves both directions, so the latest event wins: entering at 0 ms and leaving at
    // 200 ms runs just the collapse, at 700 ms.
    if (m_pending) m_loop.cancelTimer(m_pending);
    m_pending = m_loop.setTimeout(kHoverMs, m_lifetime.guard([this, step] {
        // Cleared before the step runs, so that no later cancel uses the id of a timer that has
        // already fired.
        m_pending = 0;
        (this->*step)();
    }));
}

std::shared_ptr<rt::DisplayObjectContainer> FriendsStrip::pictureFor(const LobbyFriend& f) {
    // A cached holder keeps the size and picture address it was first made with, even if the
    // friend now carries another address.
    if (auto it = m_cache.find(f.userId); it != m_cache.end()) return it->second.holder;
    auto holder = rt::make<rt::Sprite>();
    holder->graphics().beginFill(0x000000, 0.05);
    holder->graphics().drawRect(0, 0, m_slotWidth, m_slotHeight);
    holder->graphics().endFill();
    // The listener outlives the reference `f`, so it captures its own copy of the id.
    const std::string user = f.userId;
    holder->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this, user](rt::Event&) { clickPicture(user); });
    holder->addEventListener(rt::MouseEvent::ROLL_OVER, m_lifetime, [this](rt::Event&) { later(&FriendsStrip::expand); });
    holder->addEventListener(rt::MouseEvent::ROLL_OUT, m_lifetime, [this](rt::Event&) { later(&FriendsStrip::collapse); });
    Picture picture{holder, nullptr};
    if (!f.pictureUrl.empty())
        picture.image = std::make_shared<fw::LoadingImage>(f.pictureUrl, holder, m_slotWidth, m_slotHeight, false);
    m_cache.emplace(f.userId, std::move(picture));
    return holder;
}

void FriendsStrip::fill(std::shared_ptr<rt::MovieClip> strip, const std::vector<LobbyFriend>& shown) {
    if (m_strip != strip) {
        // Drops the listeners on the previous clip only; those on the cached pictures hang on
        // m_lifetime and stay.
        m_stripListeners.reset();
        m_strip = std::move(strip);
        if (m_strip) {
            m_strip->addEventListener(rt::MouseEvent::CLICK, m_stripListeners, [this](rt::Event&) {
                if (!m_expanded) expand();
            });
            m_strip->addEventListener(rt::MouseEvent::ROLL_OVER, m_stripListeners,
                                      [this](rt::Event&) { later(&FriendsStrip::expand); });
            m_strip->addEventListener(rt::MouseEvent::ROLL_OUT, m_stripListeners,
                                      [this](rt::Event&) { later(&FriendsStrip::collapse); });
        }
    }
    // Reset before the null check, so a fill without a strip leaves no old users behind.
    m_slotUsers.assign(kSlots, std::string());
    if (!m_strip) return;
    for (int i = 0; i < kSlots && i < static_cast<int>(shown.size()); ++i) m_slotUsers[static_cast<std::size_t>(i)] = shown[static_cast<std::size_t>(i)].userId;
    // "normal" comes last so that the strip rests there and its non-zero slot sizes win.
    for (const char* frame : {"expanded", "normal"}) {
        m_strip->gotoAndStop(std::string(frame));
        for (int i = 0; i < kSlots; ++i) {
            auto slot = m_strip->getChildByNameAs<rt::DisplayObjectContainer>("friend_" + std::to_string(i + 1));
            if (!slot) continue;
            if (slot->width() > 0 && slot->height() > 0) {
                m_slotWidth = slot->width();
                m_slotHeight = slot->height();
            }
        }
    }
    m_expanded = false;
    // Must follow the measuring, since new holders take their size from m_slotWidth and
    // m_slotHeight.
    for (const auto& f : shown) pictureFor(f);
    placePictures();
}

// Every slot is emptied and the pictures shown go back into theirs. A frame
// change of the strip makes new slots, hidden as the art has them, so each
// placing shows and arms the slots of the friends shown again.
void FriendsStrip::placePictures() {
    if (!m_strip) return;
    for (auto& [id, picture] : m_cache)
        if (picture.holder->parent()) picture.holder->parent()->removeChild(*picture.holder);
    for (int i = 0; i < kSlots; ++i) {
        const std::string& user = m_slotUsers[static_cast<std::size_t>(i)];
        auto slot = m_strip->getChildByNameAs<rt::DisplayObjectContainer>("friend_" + std::to_string(i + 1));
        if (!slot) continue;
        slot->setVisible(!user.empty());
        slot->setMouseEnabled(!user.empty());
        if (user.empty()) continue;
        if (auto holder = picture(user)) slot->addChild(holder);
    }
}

void FriendsStrip::expand() {
    if (!m_strip) return;
    m_expanded = true;
    m_strip->gotoAndStop(std::string("expanded"));
    placePictures();
}

void FriendsStrip::collapse() {
    if (!m_strip) return;
    m_expanded = false;
    m_strip->gotoAndStop(std::string("normal"));
    placePictures();
}

void FriendsStrip::clickPicture(const std::string& userId) {
    // On a collapsed strip the click only expands; opening a profile takes another click.
    if (!m_expanded) {
        expand();
        return;
    }
    if (m_openProfile) m_openProfile(userId);
}

} // namespace lobby
