#pragma once
// The panda room's page of the collections tab: one clip per numbered
// sub-collection with its progress and a badge counting the pandas won and
// not seen yet, and the overall panda progress; a sub-collection's clip
// opens its inside page, its pandas as item tiles (the unseen ones marked
// new), which from then on count as seen. It lives in the tab: the tab's
// screen, its scrolling panel and its friend.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/Panel.h"
#include "profile/ProfileEntry.h"
#include "profile/ProfileServices.h"
#include "runtime/core/Lifetime.h"

namespace profile {

inline constexpr std::int32_t kPandaRoom = 19;

class PandaCollectionsView {
public:
    // `screen` is the tab's "roomscreenMc"; `viewed` the friend, null for
    // the player. The player's unseen pandas are read once, here.
    PandaCollectionsView(std::shared_ptr<rt::DisplayObjectContainer> screen, std::function<fw::Panel*()> panel,
                         const ProfileServices& services, const ProfileFriend* viewed, bool mobile);
    ~PandaCollectionsView();
    PandaCollectionsView(const PandaCollectionsView&) = delete;
    PandaCollectionsView& operator=(const PandaCollectionsView&) = delete;

    // true: the main page; false: the sub-collection clips hidden.
    void showPandas(bool on);
    // Opens sub-collection `number` (a number no item carries opens nothing).
    void showPandaCollection(int number);
    void pandaBackClick();

    // The sub-collection numbers the items carry, in order.
    const std::vector<int>& numbers() const { return m_numbers; }
    int selected() const { return m_selected; }
    bool insideOpen() const { return m_selected > 0; }
    const std::vector<std::unique_ptr<ProfileEntry>>& tiles() const { return m_tiles; }
    rt::DisplayObjectContainer* clipOf(int number) const;

private:
    eco::Collections* collections() const;
    const nlohmann::json* friendCollections() const;
    int owned(int number) const;
    int total(int number) const;
    void refreshClips();
    void overallProgress();
    void selectedProgress();
    void addPandaItems();
    void removePandaItems();

    std::shared_ptr<rt::DisplayObjectContainer> m_screen;
    std::function<fw::Panel*()> m_panel;
    const ProfileServices& m_services;
    const ProfileFriend* m_friend;
    bool m_mobile;
    std::vector<int> m_numbers;
    std::shared_ptr<rt::DisplayObjectContainer> m_inside;
    int m_selected = 0;
    std::vector<std::unique_ptr<ProfileEntry>> m_tiles;
    rt::Lifetime m_life;
};

} // namespace profile
