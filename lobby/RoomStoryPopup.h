#pragma once
// Paged story popups. MultiPanelPopup is the frame ("MultiPanelPopup" of the
// "ui_extras" library) around a clip of pages, one page per frame, turned
// with the next and previous buttons and ending in one of two action
// buttons. RoomStoryPopup tells a rescue room's story from the room's panels
// in the "rescueRoomStories" library, counts down to the room's end on the
// pages that hold a "countdown", and offers to play the room on its last page.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/RoomData.h"
#include "framework/controls/Countdown.h"
#include "framework/screens/BingoUIScreen.h"

namespace rt {
class MovieClip;
}

namespace lobby {

class MultiPanelPopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "MultiPanelPopup";
    const char* className() const override { return "MultiPanelPopup"; }

    // Button type 0: no action button; 1: "playNowBtn"; 2: "letsGoBtn".
    // The starting page above 0 is a page number; otherwise it counts back
    // from the last page (0: the last).
    MultiPanelPopup(fw::PropertySet props, int buttonType = 1, std::function<void()> onAction = {}, int startPage = 1)
        : fw::BingoUIScreen(std::move(props)), m_type(buttonType), m_onAction(std::move(onAction)), m_start(startPage) {}

    void setButtonType(int type);
    void setPanels(std::shared_ptr<rt::MovieClip> panels);
    void showNavBtns(bool visible);
    virtual void close();
    void next();
    void previous();
    int page() const;
    int pageCount() const;
    bool closed() const { return m_closed; }

protected:
    void init() override;
    // The framework's standard "backBtn" closes the popup.
    void onBackClick() override { close(); }
    virtual void updatePageButtons();
    virtual void pageTurned() {}
    void placeOnStage();
    std::shared_ptr<rt::DisplayObject> part(const char* name) const;
    std::shared_ptr<fw::Button> actionButton() const;

    int m_type;
    std::function<void()> m_onAction;
    int m_start;
    std::shared_ptr<rt::MovieClip> m_panels;
    std::shared_ptr<fw::Button> m_next, m_prev, m_letsGo, m_playNow;
    bool m_closed = false;
};

struct StoryServices {
    std::function<int()> playerLevel;
    std::function<void(std::int32_t roomId)> playRoom;
    // The lobby goes on with its entry popups and shows its team board again,
    // when it is the screen on show.
    std::function<void()> lobbyContinue;
    // The top bar comes back with its settings panel hidden.
    std::function<void()> showTopBar;
};

class RoomStoryPopup : public MultiPanelPopup {
public:
    static constexpr const char* kStories = "rescueRoomStories";
    const char* className() const override { return "RoomStoryPopup"; }

    // Opens the room's story on the popup list; null (and a timed notice)
    // when the frame or the room's pages are missing.
    static std::shared_ptr<RoomStoryPopup> show(const content::RoomData& room, int buttonType, int startPage,
                                                std::shared_ptr<const StoryServices> services);

    RoomStoryPopup(fw::PropertySet props, content::RoomData room, int buttonType, int startPage,
                   std::shared_ptr<const StoryServices> services)
        : MultiPanelPopup(std::move(props), buttonType, {}, startPage), m_room(std::move(room)),
          m_services(std::move(services)) {}
    void close() override;
    // The action button of the last page.
    void act();
    const fw::Countdown* countdown() const { return m_countdown.get(); }

protected:
    void init() override;
    void destroy() override;
    void updatePageButtons() override;
    void pageTurned() override;

private:
    void checkCountdown();
    void tick(const fw::Countdown::Remaining& left);

    content::RoomData m_room;
    std::shared_ptr<const StoryServices> m_services;
    std::shared_ptr<rt::DisplayObjectContainer> m_view;
    std::unique_ptr<fw::Countdown> m_countdown;
};

} // namespace lobby
