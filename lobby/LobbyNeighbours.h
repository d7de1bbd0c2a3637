#pragma once
// What the lobby build asks of the subsystems around it once its doors
// stand: the deferred-action queue, the team board, the popups it may show
// when the build is done, the entry popup chain, the ad content placement
// and the first-time daily spinner. Each is the smallest interface the
// lobby uses; an opener left unset opens nothing and logs one line, so the
// build always completes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {
class DisplayObjectContainer;
}

namespace svc {
class Dispatcher;
}

namespace lobby {

// The lobby's team board; its owner builds it into the layer it is given
// and takes it down when the object goes.
class LobbyTeamBoard {
public:
    virtual ~LobbyTeamBoard() = default;
};

struct LobbyNeighbours {
    // Hands an action to the deferred loader's queue under an id; unset,
    // the action runs at once.
    std::function<void(std::function<void()> action, const std::string& id)> queue;

    // The player object has loaded and the game service's friends too;
    // unset, the running save and login are asked.
    std::function<bool()> teamBoardDataReady;
    // Builds the team board into the layer; unset, a stand-in that logs
    // one line stands for it.
    std::function<std::unique_ptr<LobbyTeamBoard>(rt::DisplayObjectContainer& layer)> makeTeamBoard;

    // The game service's clock in seconds; unset, the game's calendar clock.
    std::function<double()> serverTime;
    // The "time" attribute (seconds) of an element of the game data; none
    // when the element or a number is missing.
    std::function<std::optional<double>(const std::string& element)> gameDataTime;
    // The daily event popup and the cross-promotion popup.
    std::function<void()> showDailyEvent;
    std::function<void()> showCometCrossPromo;

    // The entry popup chain: one pass, whether it has shown a popup since
    // its last pass reached the end, and whether this lobby's latest pass
    // reached the end.
    std::function<void()> doAnimations;
    std::function<bool()> popupsShowed;
    std::function<bool()> entryListEnded;
    // Announces "local_friends_loaded"; unset, the login's dispatcher.
    std::function<svc::Dispatcher*()> localFriends;

    // The ad content wrapper: whether it works on this device, a placement
    // request, and its own handler for one of its events.
    std::function<bool()> adContentSupported;
    std::function<void(const std::string& placement, bool showNow)> requestAdContent;
    std::function<void(const std::string& event)> listenAdContent;
    // The player bought something recently and is spared ads; unset, the
    // bootstrap switches and the stored purchase log are read.
    std::function<bool()> isExpenderCheck;

    // The first-time daily spinner: the main object has loaded the player
    // object, the daily bonus's first-time flag, the basic tutorial, and the
    // opener of the daily spinner popup.
    std::function<bool()> loadSaveGameCompleted;
    std::function<bool()> firstTimeSpin;
    std::function<bool()> basicTutorialDone;
    std::function<bool()> tutorialShowing;
    std::function<void(bool readyToSpin)> openDailySpinner;
    // The platform's registration for notifications.
    std::function<void()> registerNotifications;

    // The hooks still unset, as "lobby: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

// A recent spender: with the switch on, a purchase time of the "vips"
// record's "buys" (seconds) lies within the last `days` days before `now`
// (3650 days when `days` is not above 0).
bool isRecentSpender(bool avoidSwitch, double days, const nlohmann::json& vips, double now);

} // namespace lobby
