#pragma once
// What the prize wheel's screens need of the rest of the game, handed in
// once by the app: the wheel's model and spin count, the player's save, the
// top bar's daily free spin, pictures, sounds, tracking and the openers of
// the neighbouring screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObjectContainer.h"

namespace svc {
class Save;
}

namespace bonus {

class EventManager;
class SpinGameManager;
class Spins;

struct WheelHooks {
    SpinGameManager* manager = nullptr;
    Spins* spins = nullptr;
    EventManager* bus = nullptr;
    svc::Save* save = nullptr;
    bool mobile = false;
    // The top bar offers the wheel's daily free spin; taking it (or the turn
    // after it) stops the offer and its glow.
    std::function<bool()> dailyFreeSpinAvailable;
    std::function<void()> hideWheelAndGlow;
    std::function<void()> updateSpins;
    // Loads a content picture into a holder, fitted into a square; the
    // load lasts as long as the handle.
    std::function<std::shared_ptr<void>(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path,
                                        double side)>
        loadPicture;
    // A sound, with its minimum repeat time in ms (0: none).
    std::function<void(const std::string& sound, double minRepeatMs)> playSound;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<std::int32_t()> level;
    // The collection-complete popup, when a turn's item completed one.
    std::function<void()> collectionCheck;
    // Seconds left of the wheel's collectibles room (negative once it ended).
    std::function<double()> collectiblesTimeLeft;
    // A whole number from min to max, both included.
    std::function<std::int32_t(std::int32_t min, std::int32_t max)> randomInt;
    std::function<void(const std::string& text, double ms)> assetFail;
    // Neighbours: the spin shop, an incentive ad, the lobby's popup chain.
    std::function<void()> openSpinShop;
    std::function<void()> showIncentiveAd;
    std::function<bool()> inMainMenu;
    std::function<void()> continueLobbyChain;
};

} // namespace bonus
