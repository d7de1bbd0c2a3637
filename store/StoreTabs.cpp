#include "store/StoreTabs.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "runtime/display/Event.h"

namespace store {

namespace {
int g_abTest = 0;
}

void StoreTabs::setAbTest(int value) { g_abTest = value; }
bool StoreTabs::abTestStore() { return g_abTest == 1; }

StoreTabs::StoreTabs(const std::shared_ptr<rt::DisplayObjectContainer>& content,
                     std::function<void(const std::string&)> tabClicked, std::string ownId, StoreTabActions actions)
    : m_tabClicked(std::move(tabClicked)), m_ownId(std::move(ownId)), m_actions(std::move(actions)) {
    std::vector<std::string> tabs{"tabPowerUps", "tabTickets", "tabCoins"};
    // Spins are turned on the prize wheel, which only the web has: a device
    // offers none for sale.
    if (!m_actions.mobile) tabs.emplace_back("tabSpins");
    if (!abTestStore()) {
        if (!m_actions.mobile) tabs.emplace_back("tabSmileys");
        tabs.emplace_back("tabAchievements");
    }
    for (const std::string& name : tabs) {
        auto clip = content ? content->getChildByNameAs<rt::MovieClip>(name) : nullptr;
        if (!clip) continue;  // a shop without a spin tab, for one
        clip->setButtonMode(true);
        clip->setMouseChildren(false);
        if (name == m_ownId) continue;
        m_wired.push_back(name);
        clip->addEventListener(rt::MouseEvent::CLICK, m_life, [this, name](rt::Event&) { click(name); });
    }
    hideUnwrapped(content, tabs);
}

void StoreTabs::hideUnwrapped(const std::shared_ptr<rt::DisplayObjectContainer>& content,
                              const std::vector<std::string>& wrapped) {
    if (!content) return;
    // A tab this row does not wrap (the smileys on a device, the old
    // layout's tabs in the new one) would be a button that does nothing:
    // it is not shown, and the shown tabs close up in the row's places.
    std::vector<std::shared_ptr<rt::DisplayObject>> row;
    for (const char* name : {"tabPowerUps", "tabTickets", "tabCoins", "tabSpins", "tabSmileys", "tabAchievements"})
        if (auto clip = content->getChildByName(name)) row.push_back(clip);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
    std::vector<double> places;
    for (const auto& clip : row) places.push_back(clip->x());
    std::size_t next = 0;
    for (const auto& clip : row) {
        const bool shown = std::find(wrapped.begin(), wrapped.end(), clip->name()) != wrapped.end();
        clip->setVisible(shown);
        if (shown) clip->setX(places[next++]);
    }
}

void StoreTabs::click(const std::string& tabName) {
    const std::string tab = tabName;  // the listener holding tabName may go with the shop
    if (std::find(m_wired.begin(), m_wired.end(), tab) == m_wired.end()) return;
    // The shop's own callback first (it closes the shop), then the tab's shop.
    auto clicked = m_tabClicked;
    auto open = m_actions.open.count(tab) ? m_actions.open.at(tab) : std::function<void()>();
    if (clicked) clicked(tab);
    if (open) open();
    else fw::Dev::log("store: no shop opens for the tab " + tab);
}

void StoreTabs::destroy() {
    m_life.reset();
    m_wired.clear();
    m_tabClicked = {};
}

} // namespace store
