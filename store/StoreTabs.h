#pragma once
// The row of tabs of every shop popup ("tabPowerUps", "tabTickets",
// "tabCoins", "tabSpins", and in the old layout "tabSmileys" and
// "tabAchievements"); the tab of the open shop does nothing, and a tab of
// the art the row does not wrap is not shown. Also the
// store's layout switch, set once from the bootstrap's "store" element.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"

namespace store {

struct StoreTabActions {
    bool mobile = false;
    // The shop each tab opens, by tab name; a tab without one logs a line.
    std::map<std::string, std::function<void()>> open;
};

class StoreTabs {
public:
    // The bootstrap's store element: its child "ab_test" as an integer.
    static void setAbTest(int value);
    static bool abTestStore();

    StoreTabs(const std::shared_ptr<rt::DisplayObjectContainer>& content, std::function<void(const std::string&)> tabClicked,
              std::string ownId, StoreTabActions actions);
    ~StoreTabs() { destroy(); }
    StoreTabs(const StoreTabs&) = delete;
    StoreTabs& operator=(const StoreTabs&) = delete;

    // The tabs wired with an action.
    const std::vector<std::string>& wired() const { return m_wired; }
    void click(const std::string& tabName);
    void destroy();

private:
    void hideUnwrapped(const std::shared_ptr<rt::DisplayObjectContainer>& content, const std::vector<std::string>& wrapped);

    std::function<void(const std::string&)> m_tabClicked;
    std::string m_ownId;
    StoreTabActions m_actions;
    std::vector<std::string> m_wired;
    rt::Lifetime m_life;
};

} // namespace store
