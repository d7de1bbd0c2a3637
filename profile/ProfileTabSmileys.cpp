/*
 * Lays out the free and shop smileys in a two-row grid inside a horizontal panel. The constructor
 * gathers the service hooks for the cells and measures the grid from placeholder clips, then
 * updateSmileys builds the cells. That method can be run again at any time, replacing the cells
 * while keeping the scroll position. Replaced cells wait in m_retired for one more rebuild,
 * because the click that caused it may still be running inside one of them.
 */
#include "profile/ProfileTabSmileys.h"

#include "profile/ProfileArt.h"

namespace profile {

// Fills column by column, two to a column: k = 5 is column 2, row 1, giving x0 + 2 * dx and y0 +
// dy. The integer division keeps the column whole.
GridPlace smileyGridPlace(int k, double x0, double y0, double dx, double dy) {
    return {(k / 2) * dx + x0, (k % 2) * dy + y0};
}

// Free smileys come first, then the shop's, each in list order. A free one has no price at all,
// which differs from a shop one whose missing price reads as 0. An empty list node adds nothing.
std::vector<SmileyItem> smileyItems(const rt::XmlNode& freeList, const rt::XmlNode& shopList) {
    std::vector<SmileyItem> out;
    if (freeList)
        for (const rt::XmlNode& s : freeList.children("smilie")) out.push_back({s.attribute("key"), s.attribute("name"), {}, std::nullopt, false});
    if (shopList)
        for (const rt::XmlNode& s : shopList.children("smilie"))
            out.push_back({s.attribute("key"), s.attribute("name"), s.attribute("symbol"),
                           static_cast<int>(s.attributeInt("price", 0)), s.attributeInt("premium", 0) == 1});
    return out;
}

ProfileTabSmileys::ProfileTabSmileys(std::shared_ptr<rt::DisplayObjectContainer> page, std::optional<ProfileFriend> viewed,
                                     const ProfileServices& services, std::function<void()> refreshOwner)
    : m_page(std::move(page)), m_friend(std::move(viewed)), m_services(services), m_refreshOwner(std::move(refreshOwner)) {
    // The hooks must be filled before updateSmileys runs below, as each cell is made from them.
    m_hooks.web = true;
    m_hooks.count = m_services.smileyCount;
    m_hooks.buy = m_services.buySmiley;
    m_hooks.noMoney = [this] {
        if (m_services.noMoney) m_services.noMoney(false, localeText("IDS_TAVI_PROFILE_SMILYES"));
    };
    m_hooks.picture = m_services.smileyPicture;
    setTitle();
    rt::DisplayObjectContainer* s = screen();
    auto panelClip = s ? childAs<rt::DisplayObjectContainer>(s, "panel_mc") : nullptr;
    if (panelClip) {
        // Measures before updateSmileys empties the panel. The second clip gives the column step
        // and the sixth the row step: x of 10 and 90 make m_dx 80. A step whose clip is missing
        // keeps its earlier value.
        const auto at = [&](const char* name) { return childAt(panelClip.get(), std::string("container_mc.") + name); };
        if (auto first = at("smiley_1")) {
            m_x0 = first->x();
            m_y0 = first->y();
            if (auto second = at("smiley_2")) m_dx = second->x() - m_x0;
            if (auto below = at("smiley_6")) m_dy = below->y() - m_y0;
        }
        fw::PanelOptions options;
        options.autoDestroy = false;
        options.orientation = fw::Panel::HORIZONTAL;
        m_panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    }
    // Set on the class rather than on a cell, so it applies to all entries.
    SmiliesEntry::setCurrentProfile(m_refreshOwner);
    updateSmileys();
}

ProfileTabSmileys::~ProfileTabSmileys() { destroy(); }

rt::DisplayObjectContainer* ProfileTabSmileys::screen() const {
    return m_page ? childAs<rt::DisplayObjectContainer>(m_page.get(), "smileysscreenMc").get() : nullptr;
}

std::string ProfileTabSmileys::title() const { return screen() ? textOf(screen(), "titleTxt") : std::string(); }

// The second number counts shop smileys only, leaving out the free ones. A missing service counts
// as 0.
void ProfileTabSmileys::setTitle() {
    int shop = 0;
    if (m_services.smiliesShop)
        if (const rt::XmlNode list = m_services.smiliesShop()) shop = static_cast<int>(list.children("smilie").size());
    const int owned = m_services.smileyTotal ? m_services.smileyTotal() : 0;
    if (rt::DisplayObjectContainer* s = screen())
        setText(s, "titleTxt", localeText("IDS_TAVI_PROFILE_MYSMILYE") + " " + std::to_string(owned) + " / " + std::to_string(shop));
}

void ProfileTabSmileys::updateSmileys() {
    // Saved before the panel is emptied and put back at the end, so a purchase does not scroll the
    // player back to the start.
    const double targetX = m_panel && m_panel->target() ? m_panel->target()->x() : 0;
    const double rulerX = m_panel && m_panel->sruler() ? m_panel->sruler()->x() : 0;
    if (m_panel) m_panel->removeAll();
    // A purchase rebuilds the grid from inside a cell's click: that cell
    // lives on until the next rebuild.
    for (auto& c : m_retired) c->destroy();
    m_retired = std::move(m_cells);
    m_cells.clear();
    const std::vector<SmileyItem> items = smileyItems(m_services.smiliesFree ? m_services.smiliesFree() : rt::XmlNode(),
                                                      m_services.smiliesShop ? m_services.smiliesShop() : rt::XmlNode());
    for (std::size_t k = 0; k < items.size(); ++k) {
        auto cell = std::make_unique<SmiliesEntry>(m_hooks);
        cell->updateInfo(items[k]);
        const GridPlace at = smileyGridPlace(static_cast<int>(k), m_x0, m_y0, m_dx, m_dy);
        cell->content()->setX(at.x);
        cell->content()->setY(at.y);
        if (m_panel) m_panel->addChild(cell->content());
        m_cells.push_back(std::move(cell));
    }
    // The owned total may have changed with the purchase that led here.
    setTitle();
    if (m_panel && m_panel->target()) m_panel->target()->setX(targetX);
    if (m_panel && m_panel->sruler()) m_panel->sruler()->setX(rulerX);
}

void ProfileTabSmileys::updateSmileysBack() {
    if (m_refreshOwner) m_refreshOwner();
}

// Takes down current and retired cells before their panel. Everything is emptied afterwards, so a
// second call finds nothing to do.
void ProfileTabSmileys::destroy() {
    for (auto& c : m_cells) c->destroy();
    for (auto& c : m_retired) c->destroy();
    m_cells.clear();
    m_retired.clear();
    if (m_panel) m_panel->destroy();
    m_panel.reset();
    m_page.reset();
    m_friend.reset();
}

} // namespace profile
