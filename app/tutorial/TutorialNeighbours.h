#pragma once
// What the basic tutorial needs of the features around it, one small
// interface per feature, from which its hooks (tutorial/TutorialHooks.h) are
// filled. Each is a small class in its owner's folder that reads the
// owner's module slot at each use (the tutorial is made with the main
// object, before the owners made over the player's record); what the tutorial
// module provides itself is `TutorialRootServices`. The set's check lists each
// neighbour left out ("tutorial neighbours: <name>") while the hooks live.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bonus {
class DailyResume;
}
namespace bingo::round {
class BingoWorld;
}
namespace tutorial {
struct TutorialHooks;
}

namespace bingo {

// The room link: the tutorial's rounds and the play world.
class TutorialRoomDoors {
public:
    virtual ~TutorialRoomDoors() = default;
    // Through the offline substitute (no service) or normally; `entered`
    // runs once the play world is built.
    virtual void playFakeRoom(int roomId, std::function<void()> entered) = 0;
    virtual void playRoom(int roomId, std::function<void()> entered) = 0;
    virtual round::BingoWorld* world() = 0;
    virtual void destroyGame() = 0;       // keeps the play world for reuse
    virtual void destroyGameToNull() = 0; // forgets it as well
    // Back to the lobby as out of any room: what the room's entry held back
    // (the lobby's deferred steps) runs again; `shown` once the lobby is the
    // current screen.
    virtual void backToLobby(std::function<void()> shown) = 0;
    // Whether a room is loading on the way in.
    virtual bool loadingGame() = 0;
};

// The social features: the player's friends are told of a room played.
class TutorialStories {
public:
    virtual ~TutorialStories() = default;
    virtual void playRoom(int roomId) = 0;
};

// The economy: the tutorial's gifts into the wallet and the stock.
class TutorialWallet {
public:
    virtual ~TutorialWallet() = default;
    // False when there is no wallet yet.
    virtual bool addTickets(int tickets) = 0;
    virtual void changeCoins(std::int64_t change, const std::string& reason) = 0;
    virtual std::int64_t coins() = 0;
    // False when there is no stock yet.
    virtual bool addPowerUp(const std::string& kind, int count) = 0;
    // The after-tutorial pack, whose kinds are the service's draw; `added`
    // runs once it is in the stock, and `itemTold` hears the tutorial room's
    // item the service gave and named with it.
    virtual void addPowerUpPack(int count, std::function<void()> added,
                                std::function<void(const std::string& item)> itemTold) = 0;
};

// The collections (the round summary's): the tutorial room's item, as the
// service gave and named it with the after-tutorial pack.
class TutorialCollections {
public:
    virtual ~TutorialCollections() = default;
    virtual void addItem(const std::string& key) = 0;
};

// The room content: a content path through its cache (the path itself when
// it has no copy).
class TutorialContent {
public:
    virtual ~TutorialContent() = default;
    virtual std::string resolveContent(const std::string& path) = 0;
};

// The bonuses: the daily bonus's first-time spin flag, the daily tickets
// popup (none when it cannot be opened) and the daily tickets by play.
class TutorialBonus {
public:
    virtual ~TutorialBonus() = default;
    virtual void firstTimeSpin() = 0;
    virtual std::shared_ptr<bonus::DailyResume> openDailyTickets() = 0;
    virtual int dailyTicketsByPlay() = 0;
};

// Tracking's analytics: the attribution pixel of an event type.
class TutorialTracking {
public:
    virtual ~TutorialTracking() = default;
    virtual void pixel(const std::string& type) = 0;
};

// The tutorial module's own side over the features it was handed
// (app/tutorial/TutorialModuleSide.cpp): the event log, the player's id, the
// loading overlay, the screens and the lobby, the top bar, the platform's
// signup event and the game data's after-tutorial values.
class TutorialRootServices {
public:
    virtual ~TutorialRootServices() = default;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    virtual std::string userId() = 0;
    virtual void signup(const std::string& value) = 0;
    virtual void showLoading(const std::string& message) = 0;
    virtual void hideLoading() = 0;
    virtual std::string text(const std::string& id) = 0;
    virtual void assetFail(const std::string& text, int ms) = 0;
    virtual void pauseToLobby() = 0;
    virtual void closeAllPopups() = 0;
    virtual bool popupOpen() = 0;
    virtual bool lobbyCurrent() = 0;
    virtual void lobbyAnimations() = 0;
    virtual void hideSettingsButton() = 0;
    // Redraws one kind of the top bar ("Tickets", "PowerUps").
    virtual void refreshTopBar(const std::string& kind) = 0;
    // Runs `fn` on the next frame while the root lives.
    virtual void nextFrame(std::function<void()> fn) = 0;
    // The lobby offers the daily spinner's first free spin.
    virtual void offerFirstDailySpin() = 0;
    virtual void switchToLobby() = 0;
    virtual void enableSwipeAtSummaryEnd() = 0;
    virtual int afterTutorialCoins() = 0;
    virtual int afterTutorialTickets() = 0;
    virtual int afterTutorialPowerUps() = 0;
};

struct TutorialNeighbours {
    std::shared_ptr<TutorialRoomDoors> room;
    std::shared_ptr<TutorialStories> social;
    std::shared_ptr<TutorialWallet> economy;
    std::shared_ptr<TutorialCollections> collections;
    std::shared_ptr<TutorialContent> content;
    std::shared_ptr<TutorialBonus> bonus;
    std::shared_ptr<TutorialTracking> tracking;
    std::shared_ptr<TutorialRootServices> root;

    // The neighbours missing, as "tutorial neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("tutorial neighbours: ") + name);
        };
        need("room", room != nullptr);
        need("social", social != nullptr);
        need("economy", economy != nullptr);
        need("collections", collections != nullptr);
        need("content", content != nullptr);
        need("bonus", bonus != nullptr);
        need("tracking", tracking != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// `hooks`, which hold the host's kind (mobile, phone, tablet, ...), filled
// over the neighbours, which they hold, with their check, while one of them
// lives (app/tutorial/TutorialHookFill.cpp).
tutorial::TutorialHooks tutorialHooksOf(TutorialNeighbours neighbours, tutorial::TutorialHooks hooks);

} // namespace bingo
