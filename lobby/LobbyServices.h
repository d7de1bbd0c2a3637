#pragma once
// What the lobby needs of the subsystems above and beside it, each as the
// smallest interface it uses. The shell fills them; an opener left unset
// opens nothing and logs one line, so no lobby path waits on a subsystem
// that is not there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace svc {
class Save;
}

namespace lobby {

// The balances the top bar and the doors show.
class PlayerCounters {
public:
    virtual ~PlayerCounters() = default;
    virtual std::int64_t coins() const = 0;
    virtual std::int64_t tickets() const = 0;
    virtual std::int64_t xp() const = 0;
    virtual std::int32_t level() const = 0;
    virtual std::int64_t powerUps() const = 0;
    virtual std::int64_t spins() const = 0;
    virtual std::int64_t bingoMedals() const = 0;
};

// The counters as the player save holds them (coins through the save's
// balance, biased counters unbiased). The level follows the XP through the
// level starts given (XP at which each level begins, level 1 first); with
// none the player is at level 1.
class SaveCounters : public PlayerCounters {
public:
    explicit SaveCounters(svc::Save& save, std::vector<std::int64_t> levelStarts = {})
        : m_save(save), m_levelStarts(std::move(levelStarts)) {}
    std::int64_t coins() const override;
    std::int64_t tickets() const override;
    std::int64_t xp() const override;
    std::int32_t level() const override;
    std::int64_t powerUps() const override;
    std::int64_t spins() const override;
    std::int64_t bingoMedals() const override;

private:
    svc::Save& m_save;
    std::vector<std::int64_t> m_levelStarts;
};

// One collection item of a room, as the door panel counts it.
struct CollectionItem {
    std::string key;
    std::int64_t completed = 1;  // the count the item needs
    std::string path;            // its picture in the content store
};

// The collection counts (the economy owns them).
class CollectionCounts {
public:
    virtual ~CollectionCounts() = default;
    // The room's items that are not disabled, in catalogue order.
    virtual std::vector<CollectionItem> availableItems(std::int32_t roomId) const = 0;
    virtual std::int64_t count(const std::string& key) const = 0;
    // The room's items held at least once, disabled items included; -1
    // where the owner cannot tell, and the available items are counted.
    virtual std::int64_t countPerRoom(std::int32_t roomId) const {
        (void)roomId;
        return -1;
    }
};

// Enters a room from the lobby: the shell loads the room and joins its live
// game (the room entry of the main game object).
class RoomEntry {
public:
    virtual ~RoomEntry() = default;
    virtual void playRoom(std::int32_t roomId) = 0;
};

// Openers of screens other subsystems own; each logs one line when unset.
struct LobbyOpeners {
    std::function<void()> megaCardRoom;       // room 300
    std::function<void()> slotMachine;        // room 400
    std::function<void()> tournamentMenu;     // room 101
    // The top bar's tournament button: the screen and its power-ups popup.
    std::function<void()> tournamentRoom;
    std::function<bool()> questAlreadyCompleted;  // the surprise room's daily limit
    std::int32_t surpriseRoomId = -1;
    // Today's quest of the surprise room (the medals' plus button).
    std::function<void()> surpriseQuest;
    // The bar's quest button: the quest, its help the first time, tracked.
    std::function<void()> surpriseRoomButton;
    std::function<void()> store;              // the store's first page: coins
    std::function<void()> ticketStore;        // the ticket page
    std::function<void()> getSpins;           // the spin offer popup (web's spin "+")
    std::function<void()> powerUpStore;       // the power-up page
    std::function<void()> profile;
    std::function<void(std::int32_t roomId)> profileAt;  // the profile at a room's collections
    std::function<void()> dailyBonus;
    // The daily spinner, once the deferred loading is done.
    std::function<void()> dailySpinner;
    std::function<void()> inbox;
    std::function<void()> prizeWheel;
    std::function<void()> help;
    // The settings panel's store (the full-screen store) and subscription offer.
    std::function<void()> fullStore;
    std::function<void()> subscription;
    // A rescue room's collection popup, from its door's collection button.
    std::function<void(std::int32_t roomId)> rescueCollection;
    // A rescue room's whole story, from its door's story button.
    std::function<void(std::int32_t roomId)> rescueStory;

    // Runs the opener; the app fills every one, so an empty one is a wiring
    // fault (rt::emptyHook).
    static void open(const std::function<void()>& opener, const std::string& what);
    // The openers still unset, as "<holder>: <name>" (the wiring report).
    std::vector<std::string> missingSlots(const std::string& holder) const;
};

} // namespace lobby
