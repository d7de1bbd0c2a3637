#pragma once
// The profile's smileys page (web builds): every smiley of the game, the
// free ones first and then the shop's, as cells in two rows that scroll
// sideways, and a title counting the player's shop smileys. A purchase from
// a cell rebuilds the grid at the same scroll position.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controls/Panel.h"
#include "profile/ProfileServices.h"
#include "profile/SmiliesEntry.h"

namespace profile {

// The k-th cell's place: column k / 2, row k % 2.
struct GridPlace {
    double x = 0, y = 0;
};
GridPlace smileyGridPlace(int k, double x0, double y0, double dx, double dy);
// The free smileys (name and key only), then the shop's with all they carry.
std::vector<SmileyItem> smileyItems(const rt::XmlNode& freeList, const rt::XmlNode& shopList);

class ProfileTabSmileys {
public:
    // `refreshOwner` is the profile's own refresh, registered for the cells.
    ProfileTabSmileys(std::shared_ptr<rt::DisplayObjectContainer> page, std::optional<ProfileFriend> viewed,
                      const ProfileServices& services, std::function<void()> refreshOwner);
    ~ProfileTabSmileys();
    ProfileTabSmileys(const ProfileTabSmileys&) = delete;
    ProfileTabSmileys& operator=(const ProfileTabSmileys&) = delete;

    void updateSmileys();
    void updateSmileysBack();
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_page; }
    int countSmileys() const { return static_cast<int>(m_cells.size()); }
    SmiliesEntry* cell(int k) const { return k >= 0 && k < countSmileys() ? m_cells[static_cast<std::size_t>(k)].get() : nullptr; }
    fw::Panel* panel() const { return m_panel.get(); }
    std::string title() const;
    void destroy();

private:
    rt::DisplayObjectContainer* screen() const;
    void setTitle();

    std::shared_ptr<rt::DisplayObjectContainer> m_page;
    std::optional<ProfileFriend> m_friend;
    const ProfileServices& m_services;
    std::function<void()> m_refreshOwner;
    SmileyCellHooks m_hooks;
    std::vector<std::unique_ptr<SmiliesEntry>> m_cells, m_retired;
    double m_x0 = 0, m_y0 = 0, m_dx = 0, m_dy = 0;
    std::shared_ptr<fw::Panel> m_panel;
};

} // namespace profile
