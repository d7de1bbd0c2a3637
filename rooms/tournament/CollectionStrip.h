#pragma once
// The web entry panel's strip of the tournament room's collection items:
// three slots ("item_1" ... "item_3", each with "countMc"."countTxt" and
// "imageHolder") paged one item at a time by "leftBtn" and "rightBtn". An
// owned item shows its count; one not owned is greyed. A click on an item
// opens the player's collections at the room.
#include <memory>
#include <string>
#include <vector>

#include "framework/screens/BaseUIScreen.h"
#include "rooms/tournament/TournamentServices.h"
#include "runtime/core/Lifetime.h"

namespace rooms {

class CollectionStrip {
public:
    static constexpr int SLOTS = 3;
    static constexpr std::uint32_t GREY = 0xCCCCCC;

    // `info` is the panel's clip holding the slots and the arrows.
    CollectionStrip(fw::BaseUIScreen& owner, std::shared_ptr<rt::DisplayObjectContainer> info,
                    const TournamentServices& services);
    ~CollectionStrip();
    CollectionStrip(const CollectionStrip&) = delete;
    CollectionStrip& operator=(const CollectionStrip&) = delete;

    // The arrows made again and the first page drawn (every redraw of the
    // panel calls it).
    void reset();
    void left();
    void right();
    int page() const { return m_page; }
    // The last page: the item count minus the slots, never below 0.
    int lastPage() const;
    const std::vector<TournamentItem>& items() const { return m_items; }

private:
    void draw();
    void tint(int slot, double to);
    void dropButtons();

    fw::BaseUIScreen& m_owner;
    std::shared_ptr<rt::DisplayObjectContainer> m_info;
    const TournamentServices& m_services;
    std::vector<TournamentItem> m_items;
    int m_page = 0;
    std::shared_ptr<fw::Button> m_left, m_right;
    std::shared_ptr<rt::MovieClip> m_leftClip, m_rightClip;
    std::vector<std::pair<rt::EventDispatcher*, rt::ListenerId>> m_slotClicks;
    double m_tint[SLOTS] = {0, 0, 0};
    rt::Lifetime m_life; // last
};

} // namespace rooms
