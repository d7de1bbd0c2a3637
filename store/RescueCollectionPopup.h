#pragma once
// The popup frame that hosts one drawn panel ("SinglePanelPopup" of the
// "ui_extras" library, the panel going into "panelContainer"), and the
// rescue room's collection panel it hosts: the room's story art ("c<room
// id>" of "rescueRoomStories") with the room's collection items drawn in it
// by key, grey while none is owned; a click on one, or on "buyBtn", opens
// the item popup there. "playBtn" plays the room; "countdown" counts down
// to the room's end.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/RoomData.h"
#include "economy/collections/WrpCollectionItem.h"
#include "framework/controls/Countdown.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/ui/Button.h"

namespace store {

class SinglePanelPopup : public fw::BingoUIScreen {
public:
    using fw::BingoUIScreen::BingoUIScreen;
    const char* className() const override { return "SinglePanelPopup"; }
    void panel(const std::shared_ptr<rt::DisplayObject>& clip);
    const std::shared_ptr<rt::DisplayObject>& panel() const { return m_panel; }
    void close();
    void destroy() override;

protected:
    void init() override;
    void onBackClick() override { close(); }

private:
    std::shared_ptr<rt::DisplayObjectContainer> m_container;
    std::shared_ptr<rt::DisplayObject> m_panel;
};

struct RescueCollectionHooks {
    // The room's collection items, ordinary and premium.
    std::function<std::vector<eco::CollectionItemPtr>(std::int32_t roomId)> items;
    std::function<std::int64_t(const std::string& key)> count;
    // The item popup on items[index]; refresh runs once a purchase there is saved.
    std::function<void(std::vector<eco::CollectionItemPtr> items, std::size_t index, std::function<void()> refresh)> openItem;
    std::function<void(std::int32_t roomId)> playRoom;
    // Opens the collection-complete popup when more collections are complete than last recorded.
    std::function<void()> checkCompleted;
    fw::Countdown::Clock clock;  // optional: the loop's clock when absent
    std::function<void(const std::string& text)> assetFail;
};

class RescueCollectionPopup : public SinglePanelPopup {
public:
    RescueCollectionPopup(fw::PropertySet props, content::RoomData room, RescueCollectionHooks hooks)
        : SinglePanelPopup(std::move(props)), m_room(std::move(room)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "RescueCollectionPopup"; }
    static std::shared_ptr<RescueCollectionPopup> show(content::RoomData room, RescueCollectionHooks hooks);

    void refresh();
    // The item popup on the item of that key (the first item for none or an unknown key).
    void buyItem(const std::string& key = {});
    const fw::Countdown* countdown() const { return m_countdown.get(); }
    void destroy() override;

protected:
    void init() override;

private:
    void setUpPanel();

    content::RoomData m_room;
    RescueCollectionHooks m_hooks;
    std::shared_ptr<fw::Button> m_buy, m_play;
    std::unique_ptr<fw::Countdown> m_countdown;
    std::weak_ptr<rt::DisplayObjectContainer> m_countdownView;
    std::set<std::string> m_wired;  // the item children whose listeners are on
};

} // namespace store
