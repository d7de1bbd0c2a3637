#pragma once
// The profile's collections page: every listed room as a tile in a grid
// two rows high that scrolls sideways, the weekly collection among them,
// the daily ticket bonus of the complete collections, the pets room as one
// row per pet, and a tile's click opening that room's collection page.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/CheckBox.h"
#include "framework/controls/Panel.h"
#include "profile/CollectionEntryList.h"
#include "profile/PandaCollectionsView.h"
#include "profile/ProfileEntryPuppy.h"
#include "profile/ProfileEntryRoom.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTabRoomCollections.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlDocument.h"

namespace profile {

class ProfileTabCollections {
public:
    ProfileTabCollections(std::shared_ptr<rt::DisplayObjectContainer> content, std::optional<ProfileFriend> viewed,
                          const ProfileServices& services, bool mobile,
                          std::function<std::shared_ptr<rt::DisplayObject>()> jewelBoard = {});
    ~ProfileTabCollections();
    ProfileTabCollections(const ProfileTabCollections&) = delete;
    ProfileTabCollections& operator=(const ProfileTabCollections&) = delete;

    void showContent();
    void fillInfo();
    void updateCollections();
    void gotoRoom(std::uint32_t roomId);
    void enterToRoom(int position, std::int32_t roomId = -1);
    // The room page is done: it is kept until the next one replaces it,
    // since it may be the caller.
    void clearProfileTabRoomCollections();
    void destroy();
    // The checkbox that shows or hides the rooms that are not running.
    void toggleFilter();

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    std::int32_t indexDoor() const;
    const std::vector<std::int32_t>& doors() const { return m_list.entries; }
    const std::vector<std::unique_ptr<ProfileEntryRoom>>& tiles() const { return m_items; }
    const std::vector<std::unique_ptr<ProfileEntryPuppy>>& petRows() const { return m_petRows; }
    bool pageOpen() const { return m_pageOpen; }
    ProfileTabRoomCollections* roomPage() const { return m_pageOpen ? m_page.get() : nullptr; }
    PandaCollectionsView* pandas() const { return m_pandas.get(); }
    // The next entry clicked, once; a room page already open takes it.
    void setItemPopupCallBack(std::function<void()> callback);

private:
    rt::DisplayObjectContainer* screen() const;
    EntryListInput entryInput() const;
    void drawTiles();
    void drawPets(std::int32_t roomId);
    void clearViews();
    void onTileClick(std::size_t n, rt::Event& e);
    void openPage(const rt::XmlNode& room);
    rt::XmlNode weeklyRoom();
    const ProfileFriend* viewed() const { return m_friend ? &*m_friend : nullptr; }

    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::optional<ProfileFriend> m_friend;
    const ProfileServices& m_services;
    bool m_mobile;
    std::function<std::shared_ptr<rt::DisplayObject>()> m_jewelBoard;
    EntryList m_list;
    std::size_t m_currentDoor = 0;
    bool m_filterDisabledRooms = false;
    std::shared_ptr<fw::CheckBox> m_filter;
    std::shared_ptr<fw::Panel> m_panel;
    std::vector<std::unique_ptr<ProfileEntryRoom>> m_items;
    std::vector<std::unique_ptr<ProfileEntryPuppy>> m_petRows;
    rt::XmlDocumentPtr m_weekly;
    std::function<void()> m_itemPopupCallBack;
    bool m_pageOpen = false;
    std::unique_ptr<ProfileTabRoomCollections> m_page, m_retiredPage;
    std::unique_ptr<PandaCollectionsView> m_pandas;
    rt::Lifetime m_tileLife;
    rt::Lifetime m_life;
};

} // namespace profile
