/*
 * Shows a room's collection items in a fixed row of slots that two arrow buttons scroll one item
 * at a time. reset() finds the clips, registers the handlers with the owning screen, loads the
 * items and returns to the start. Each move changes m_page and calls draw(), which refills the
 * slots from m_items. The handlers live in the owner but capture this object, so dropButtons()
 * removes them before a rebind and on destruction.
 */
#include "rooms/tournament/CollectionStrip.h"

#include <algorithm>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "rooms/tournament/Results.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tweener.h"

namespace rooms {

CollectionStrip::CollectionStrip(fw::BaseUIScreen& owner, std::shared_ptr<rt::DisplayObjectContainer> info,
                                 const TournamentServices& services)
    : m_owner(owner), m_info(std::move(info)), m_services(services) {}

CollectionStrip::~CollectionStrip() { dropButtons(); }

// The page is the index of the item in the first slot. With SLOTS + 2 items the last page is 2,
// and with SLOTS or fewer it is 0, so neither arrow moves.
int CollectionStrip::lastPage() const { return std::max(0, static_cast<int>(m_items.size()) - SLOTS); }

void CollectionStrip::dropButtons() {
    // The clips identify the buttons to the owner, so they are removed there before the pointers
    // are released below.
    for (auto& clip : {m_leftClip, m_rightClip})
        if (clip) m_owner.removeButton(clip.get());
    m_left.reset();
    m_right.reset();
    m_leftClip.reset();
    m_rightClip.reset();
    for (const auto& [source, id] : m_slotClicks) m_owner.removeButton(source, id);
    m_slotClicks.clear();
}

void CollectionStrip::reset() {
    // Old handlers go first, so calling reset() again does not leave two handlers on one clip.
    dropButtons();
    if (!m_info) return;
    // Without the service the list is empty: draw() then hides the slots and disables both arrows.
    m_items = m_services.roomItems ? m_services.roomItems() : std::vector<TournamentItem>{};
    m_leftClip = m_info->getChildByNameAs<rt::MovieClip>("leftBtn");
    m_rightClip = m_info->getChildByNameAs<rt::MovieClip>("rightBtn");
    if (m_leftClip) m_left = m_owner.addButtonInstance(m_leftClip, [this](rt::Event&) { left(); });
    if (m_rightClip) m_right = m_owner.addButtonInstance(m_rightClip, [this](rt::Event&) { right(); });
    for (int k = 1; k <= SLOTS; ++k) {
        auto slot = m_info->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(k));
        if (!slot) continue;
        slot->gotoAndStop(std::string("normal"));
        slot->setButtonMode(true);
        slot->setUseHandCursor(true);
        // The clip and handler id are kept together because dropButtons() needs both to remove the
        // click.
        m_slotClicks.emplace_back(slot.get(), m_owner.addClickHandler(*slot, [this](rt::Event&) {
            if (m_services.openCollections) m_services.openCollections();
            else fw::Dev::log("tournament: the collections cannot open from here yet");
        }));
    }
    m_page = 0;
    draw();
}

void CollectionStrip::left() {
    if (m_page <= 0) return;
    --m_page;
    draw();
}

void CollectionStrip::right() {
    if (m_page >= lastPage()) return;
    ++m_page;
    draw();
}

// Refills the slots that exist from the current page. It uses m_info unchecked, which reset() has
// tested before calling it.
void CollectionStrip::draw() {
    if (m_left) m_left->setEnabled(m_page > 0);
    if (m_right) m_right->setEnabled(m_page < lastPage());
    for (int k = 1; k <= SLOTS; ++k) {
        auto slot = m_info->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(k));
        if (!slot) continue;
        // Slots are numbered from 1 and items from 0: on page 2, slot 1 shows item 2.
        const std::size_t at = static_cast<std::size_t>(m_page + k - 1);
        // A room with fewer items than slots leaves the rest empty.
        if (at >= m_items.size()) {
            slot->setVisible(false);
            continue;
        }
        const TournamentItem& item = m_items[at];
        const int owned = m_services.ownedCount ? m_services.ownedCount(item.key) : 0;
        auto count = childContainer(slot, "countMc");
        if (count) count->setVisible(owned > 0);
        if (owned > 0) setChildText(count, "countTxt", std::to_string(owned));
        // An item the player does not own fades to full grey, and an owned one fades back to its
        // own colours.
        tint(k, owned > 0 ? 0.0 : 1.0);
        if (auto holder = childContainer(slot, "imageHolder")) {
            // The slot is reused as the strip scrolls, so the previous item's picture is taken out
            // before the new one is requested.
            holder->removeChildren();
            if (m_services.itemPicture) m_services.itemPicture(item.path, holder);
        }
        slot->setVisible(true);
        slot->setMouseEnabled(true);
    }
}

void CollectionStrip::tint(int slot, double to) {
    auto clip = m_info->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(slot));
    if (!clip) return;
    // The last tint reached is kept per slot, so a new fade starts from the current shade and not
    // from a fixed one.
    double* amount = &m_tint[slot - 1];
    // A weak pointer keeps the tween from holding the clip alive; once the clip is gone the colour
    // step is skipped.
    std::weak_ptr<rt::MovieClip> weak = clip;
    fw::AppContext::current("the tournament's collection strip")
        .tweener()
        .to(rt::TweenTarget(m_life), 0.2,
            {rt::TweenProperty{[amount] { return *amount; },
                               [amount, weak](double v) {
                                   *amount = v;
                                   if (auto s = weak.lock()) s->setColorTransform(rt::ColorTransform::tint(GREY, v));
                               },
                               to}});
}

} // namespace rooms
