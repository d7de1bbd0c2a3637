#pragma once
// One room's collection over the collections tab: the pets room as one row
// per pet with its kitten and puppy totals, the jewel room as the lit jewel
// board with its prize, and every other room as a strip of item tiles with
// its progress and ticket bonus; a tile opens the item popup, and a
// purchase there rebuilds the page with the new counts.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/controls/Panel.h"
#include "profile/ItemPopup.h"
#include "profile/ProfileEntry.h"
#include "profile/ProfileEntryPuppy.h"
#include "profile/ProfileServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlNode.h"

namespace profile {

class ProfileTabCollections;

inline constexpr std::int64_t kAllJewels = 60;
inline constexpr double kItemCell = 120;

class ProfileTabRoomCollections {
public:
    ProfileTabRoomCollections(const rt::XmlNode& room, std::shared_ptr<rt::DisplayObjectContainer> content,
                              ProfileTabCollections& tab, const ProfileServices& services, bool mobile,
                              std::shared_ptr<rt::DisplayObjectContainer> jewelBoard);
    ~ProfileTabRoomCollections();
    ProfileTabRoomCollections(const ProfileTabRoomCollections&) = delete;
    ProfileTabRoomCollections& operator=(const ProfileTabRoomCollections&) = delete;

    std::int32_t roomId() const { return m_roomId; }
    const std::vector<std::unique_ptr<ProfileEntry>>& items() const { return m_items; }
    const std::vector<std::unique_ptr<ProfileEntryPuppy>>& petRows() const { return m_petRows; }
    // The screen in use: "petscreenMc", "patternscreenMc" or "collectiblescreenMc".
    const std::shared_ptr<rt::DisplayObjectContainer>& screen() const { return m_screen; }
    void setItemPopupCallBack(std::function<void()> callback) { m_itemPopupCallBack = std::move(callback); }
    // Checks the jewel total and lights (or opens) the board.
    void verifyJewelsUnblocked();
    // Opens the item popup on tile i.
    std::shared_ptr<ItemPopup> openItem(std::size_t i);
    void back();
    void reload();
    void destroy();

private:
    void buildPets();
    void buildJewels();
    void buildCollectibles();
    void buildTiles(bool jewelScreen, rt::DisplayObject* placeholder);
    void lightAllJewels();
    void prepareJewelSockets();
    std::shared_ptr<fw::Panel> makePanel(const std::string& path, bool horizontal, bool swipe);
    bool tutorial() const;

    rt::XmlNode m_room;
    std::int32_t m_roomId = 0;
    bool m_mystery = false;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    ProfileTabCollections& m_tab;
    const ProfileServices& m_services;
    bool m_mobile;
    std::shared_ptr<rt::DisplayObjectContainer> m_board;
    std::shared_ptr<rt::DisplayObjectContainer> m_screen;
    std::vector<eco::CollectionItemPtr> m_list;
    std::vector<std::unique_ptr<ProfileEntry>> m_items;
    std::vector<std::unique_ptr<ProfileEntryPuppy>> m_petRows;
    std::shared_ptr<fw::Panel> m_strip, m_pets;
    std::function<void()> m_itemPopupCallBack;
    rt::Lifetime m_life;
};

} // namespace profile
