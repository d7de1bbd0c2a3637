#pragma once
// The web lobby's what's-new popup ("whats_new" of the "whatsNew" library):
// the selected news entry's frame ("id_" + id), its line, the advertised
// room's name, and a play button that enters the room when the player's
// level allows it, else only lets the lobby go on. Either button records
// the dismissal.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "lobby/WhatsNew.h"

namespace lobby {

struct WhatsNewServices {
    WhatsNew* news = nullptr;
    std::function<bool()> roomTutorialShowing;
    // Blanks the entries whose room the player does not have.
    std::function<void()> processRooms;
    std::function<void()> showTopBar, hideTopBar, hideTopSettings;
    std::function<bool()> lobbyCurrent;
    std::function<void()> lobbyContinue;
    std::function<void()> showTeamBoard;
    std::function<void(const std::string& soundId)> playSound;
    std::function<int()> playerLevel;
    // The room's level and name in the rooms document; none: no such room.
    std::function<std::optional<int>(std::int32_t)> roomLevel;
    std::function<std::string(std::int32_t)> roomName;
    std::function<void(std::int32_t)> playRoom;
};

class WhatsNewScreen : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "whatsNew";
    static constexpr const char* kClass = "whats_new";
    const char* className() const override { return "WhatsNewScreen"; }

    // Builds the popup and, when it has content and stays up, puts it on
    // the popup list. False when it had no content (the art is missing) and
    // was dropped; true when it was shown or closed itself at once.
    static bool open(WhatsNewServices services);

    WhatsNewScreen(fw::PropertySet props, WhatsNewServices services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}

    void play() { dismiss(true); }
    void close() { dismiss(false); }
    bool shown() const { return m_shown; }

protected:
    void init() override;

private:
    // Sets the popup up; false when it closed itself at once.
    bool setUp();
    void dismiss(bool played);
    void remove();
    bool roomOpen() const;

    WhatsNewServices m_services;
    bool m_shown = false, m_done = false;
};

} // namespace lobby
