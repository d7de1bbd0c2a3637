#pragma once
// What the tutorial's steps need of the game around them: the room entries,
// the play world, the loading overlay, the lobby, the wallet and tracking.
// The app fills them; an empty hook skips its part with a line in the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace bingo::round {
class BingoWorld;
}
namespace bonus {
class DailyResume;
}
namespace rt {
class DisplayObject;
}

namespace tutorial {

struct TutorialHooks {
    bool mobile = false;
    bool phone = false;  // a mobile build that is not a tablet
    bool amazon = false;
    bool tablet = false;
    bool forceRetina = false; // a tablet drawn at retina size

    // ---- tracking ----
    // One tracked event: a message code or event id and its fields.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<std::string()> userId;
    // The attribution pixel of an event type ("app_install", "tutorial").
    std::function<void(const std::string& type)> pixel;
    // The platform's attribution event "signup" with its value.
    std::function<void(const std::string& value)> signup;

    // ---- the shell ----
    std::function<void(const std::string& message)> showLoading;
    std::function<void()> hideLoading;
    std::function<std::string(const std::string& id)> text;  // a locale text (the id when missing)
    // The asset-failure popup: text and how long it stays (ms).
    std::function<void(const std::string& text, int ms)> assetFail;
    // The top bar's pause action, which goes back to the lobby.
    std::function<void()> pauseToLobby;
    std::function<void()> closeAllPopups;
    std::function<bool()> popupOpen;
    std::function<bool()> lobbyCurrent;
    std::function<void()> lobbyAnimations;  // the lobby's entry animations
    std::function<void()> hideSettingsButton;
    std::function<void()> refreshTickets;   // the top bar's ticket display
    std::function<void()> firstTimeSpin;    // the daily bonus's first-time spin flag
    // The daily tickets popup, opened (none when it cannot be), and the game
    // data's daily tickets by play that the short flow's text names.
    std::function<std::shared_ptr<bonus::DailyResume>()> openDailyTickets;
    std::function<int()> dailyTicketsByPlay;
    // The next round summary allows and offers the pre-swipe hint at its end.
    std::function<void()> enableSwipeAtSummaryEnd;

    // ---- rooms ----
    // Enters a room through the offline substitute (no service) or normally;
    // `connected` runs once the play world is built.
    std::function<void(int roomId, std::function<void()> connected)> playFakeRoom;
    std::function<void(int roomId, std::function<void()> connected)> playRoom;
    std::function<bingo::round::BingoWorld*()> world;
    std::function<void()> destroyGame;        // keeps the play world for reuse
    std::function<void()> destroyGameToNull;  // forgets it as well
    // Swipes over a clip reach `swiped` with their offsets until the
    // returned stop runs (phones).
    std::function<std::function<void()>(std::shared_ptr<rt::DisplayObject> target, std::function<void(int dx, int dy)> swiped)>
        listenSwipe;
    // Switches to the lobby; `shown` runs once it is the current screen.
    std::function<void(std::function<void()> shown)> switchToLobby;

    // ---- wallet ----
    std::function<void(int tickets)> addTickets;
    std::function<void(std::int64_t change, const std::string& reason)> changeCoins;
    std::function<std::int64_t()> coins;
    // That many power-ups of one kind into the player's stock.
    std::function<void(const std::string& kind, int count)> addPowerUp;
    // A content path through the room content cache (the path itself when
    // it has no copy).
    std::function<std::string(const std::string& path)> resolveContent;
    // A pack of that many power-ups drawn from the game data's chances.
    std::function<void(int count)> addPowerUpPack;
    // One of the first catalogue item of the tutorial room's collection.
    // optional: absent where the item comes with the after-tutorial pack's answer, as the service gave it
    std::function<void()> addTutorialRoomItem;
    // The game data's after-tutorial values.
    std::function<int()> afterTutorialCoins, afterTutorialTickets, afterTutorialPowerUps;
};

} // namespace tutorial
