#pragma once
// What the lobby's top bar needs beyond its counters and openers, one small
// interface per feature it reads, handed in when the lobby builds the bar.
// Each is a small class in its owner's folder that reads the owner's module
// slot at each use (the bar is built before the owners made over the
// player's record); the lobby module's own side is `TopBarLobbySide`.
// The bar's check lists each neighbour left out ("top bar neighbours:
// <name>") for as long as the bar's services live.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lobby {
struct TopBarServices;
}

namespace bingo {

// The start-up's player: the login, the stored record's settings, the post
// loader and the room downloads.
class TopBarStartupReads {
public:
    virtual ~TopBarStartupReads() = default;
    // A guest of the standalone web page, on a desktop.
    virtual bool webGuest() = 0;
    virtual bool standaloneWeb() = 0;
    virtual bool socialConnected() = 0;
    // On until the stored record says otherwise (on without a record).
    virtual bool soundOn() = 0;
    virtual bool musicOn() = 0;
    virtual bool postLoaderDone() = 0;
    virtual void whenPostLoaded(std::function<void()> done) = 0;
    // The catalogue's limited room, the room handle's current one, the
    // second one and the newest special room the switches name (0: none).
    virtual std::int32_t seasonalRoom() = 0;
    virtual std::int32_t currentSeasonal() = 0;
    virtual std::int32_t secondSeasonalId() = 0;
    virtual std::int32_t specialNewRoomId() = 0;
    virtual bool downloaded(std::int32_t roomId) = 0;
    // The player's id, which the slot machine's test reads.
    virtual std::string userId() = 0;
    // The stored record has loaded.
    virtual bool recordLoaded() = 0;
};

// The basic tutorial: the coin and ticket arrows wait until it is done and
// no tutorial is on show (allowed without a tutorial).
class TopBarTutorialGate {
public:
    virtual ~TopBarTutorialGate() = default;
    virtual bool hintsAllowed() = 0;
};

// The bonuses: the slot button's player test and the prize wheel's ad.
class TopBarBonusReads {
public:
    virtual ~TopBarBonusReads() = default;
    virtual bool slotMachineAllowed(const std::string& userId) = 0;
    // The page has reported an ad for the wheel.
    virtual bool adAvailable() = 0;
    // The wheel collection's room.
    virtual std::int32_t collectibleRoom() = 0;
};

// The store and its offers: whether a store popup is open, the pack the
// offer button stands for now, and the button shown and hidden by the offers.
class TopBarStoreReads {
public:
    virtual ~TopBarStoreReads() = default;
    struct Offer {
        std::string label;
        std::optional<double> secondsLeft; // none: no countdown
        std::function<void()> open;
        std::string picture; // a content path without ending; "" none
    };
    virtual bool storeOpen() = 0;
    virtual std::optional<Offer> currentOffer() = 0;
    // The offers, when made, show and hide the bar's offer button through these.
    virtual void attachOfferButton(std::function<void()> show, std::function<void()> hide) = 0;
};

// The social features: the inbox's entries (none: its list not there yet).
class TopBarInboxCount {
public:
    virtual ~TopBarInboxCount() = default;
    virtual std::optional<int> inboxCount() = 0;
};

// The economy: its session room is connected.
class TopBarSessionReads {
public:
    virtual ~TopBarSessionReads() = default;
    virtual bool sessionConnected() = 0;
};

// The room link: a play world exists.
class TopBarRoomReads {
public:
    virtual ~TopBarRoomReads() = default;
    virtual bool playing() = 0;
};

// The lobby module's own side (app/lobby/LobbyTopBarSide.cpp): the screens,
// the lobby's team board, its catalogue and room lists, the sound switches
// and the page's ad (the campaigns').
class TopBarLobbySide {
public:
    virtual ~TopBarLobbySide() = default;
    virtual bool noPopupOpen() = 0;
    virtual void teamBoardVisible(bool visible) = 0;
    virtual void setSound(bool on) = 0;
    virtual void setMusic(bool on) = 0;
    // The catalogue's rooms: whether one exists and is enabled, stand-alone,
    // its name, its days left and the wheel room's times (seconds).
    virtual bool roomEnabled(std::int32_t id) = 0;
    virtual bool standAlone(std::int32_t id) = 0;
    virtual std::string roomName(std::int32_t id) = 0;
    virtual int daysLeft(std::int32_t id) = 0;
    virtual std::int64_t sinceStart(std::int32_t id) = 0;
    virtual std::int64_t timeLeft(std::int32_t id) = 0;
    // The rooms data marks the tab new and the new-flag store still calls it new.
    virtual bool tabNew(const std::string& key) = 0;
    virtual void showRooms(const std::string& which) = 0;
    // Whether the room is being entered (false when its lock refuses it).
    virtual bool playRoom(std::int32_t id) = 0;
    virtual void showIncentiveAd() = 0;
    // The bar's offer button, as the offers show and hide it.
    virtual void showOfferButton() = 0;
    virtual void hideOfferButton() = 0;
};

struct TopBarNeighbours {
    std::shared_ptr<TopBarStartupReads> startup;
    std::shared_ptr<TopBarTutorialGate> tutorial;
    std::shared_ptr<TopBarBonusReads> bonus;
    std::shared_ptr<TopBarStoreReads> store;
    std::shared_ptr<TopBarInboxCount> social;
    std::shared_ptr<TopBarSessionReads> economy;
    std::shared_ptr<TopBarRoomReads> room;
    // The lobby's side (named "root" in the report, as before).
    std::shared_ptr<TopBarLobbySide> root;

    // The neighbours missing, as "top bar neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("top bar neighbours: ") + name);
        };
        need("startup", startup != nullptr);
        need("tutorial", tutorial != nullptr);
        need("bonus", bonus != nullptr);
        need("store", store != nullptr);
        need("social", social != nullptr);
        need("economy", economy != nullptr);
        need("room", room != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Fills the bar's services beyond its counters and openers from the
// neighbours, which they hold, with their check, while the bar lives
// (app/lobby/TopBarExtras.cpp).
void fillTopBarExtras(lobby::TopBarServices& services, TopBarNeighbours neighbours);

} // namespace bingo
