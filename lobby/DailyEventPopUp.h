#pragma once
// The event of the day, shown once per run while the game data's daily-event
// window is open: the event room's picture from the content server, its name
// and a description, all from the game data ("dailyevent_popup" of the
// "ui_extras" library). Either button closes it and the lobby goes on with
// its entry popups.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace rt {
class DisplayObjectContainer;
}

namespace lobby {

struct DailyEventServices {
    // An attribute of a game data element ("" when either is missing).
    std::function<std::string(const std::string& element, const std::string& attribute)> gameData;
    // Loads the content path's picture from the content server into the holder.
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                       std::function<void(const std::string& error)> failed)>
        loadPicture;
    // The lobby goes on with its entry popups, when it is the screen on show.
    std::function<void()> lobbyContinue;
};

class DailyEventPopUp : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "dailyevent_popup";
    static constexpr double kNoticeMs = 5000;
    const char* className() const override { return "DailyEventPopUp"; }

    // Builds it and puts it on the popup list; null (and a timed notice)
    // when the art is missing.
    static std::shared_ptr<DailyEventPopUp> show(DailyEventServices services);

    DailyEventPopUp(fw::PropertySet props, DailyEventServices services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}
    void close();

protected:
    void init() override;

private:
    DailyEventServices m_services;
    bool m_closed = false;
};

} // namespace lobby
