#pragma once
// What the room connection needs of the rest of the client: the service
// handle, the player, the bootstrap switches, the room catalogue, the
// tutorial, popups, economy and tracking. The shell wires the real
// subsystems in; tests override what they look at. Defaults are the
// quiet answers (no popup, no tracking, nothing in stock).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "round/engine/RoomProtocol.h"
#include "standins/gameservice/client/GameClient.h"

namespace bingo::round {

// One row of a room's prize table: the reward of the finishing positions
// from `pos` on, up to the next row's.
struct RankRewardRow {
    int pos = 0;
    int tickets = 0;
    int coins = 0;
    int xp = 0;
};

// The room record fields a round takes from the room catalogue.
struct RoomRecord {
    std::string type = "classic";
    std::string name;
    int xpPerNumber = 0;
    std::string colorDaub = "0";            // decimal, or hexadecimal after "0x"
    int artId = 0;                          // the room whose art it shows; 0: its own
    int collectionsId = 0;                  // the room whose collection it fills; 0: its own
    int musicId = 0;                        // the room whose music it plays; 0: its own
    std::vector<RankRewardRow> rankRewards;
    // The disco room's prizes of its show days; none in other rooms.
    std::optional<std::vector<RankRewardRow>> rankRewardsDisco;
    std::vector<std::string> patternDaubColors;
    int achievementsRarity = 0;
    int coinsPerLosing = 0;
    int matchesToTips = 0;
    int coolDown = 0;
    int minDoubleThunder = 0;
    int minThunderTile = 0;
    int coinsPerNumber = 0;
    bool isStandAlone = false;
    std::vector<int> cardPrices = {0, 0, 0, 0};
    int lotteryPrice = 0;
    // Auto mode's price in tickets; a room without the auto-daub data has no auto mode.
    struct AutoDaub {
        int normalPrice = 0;
        int salePrice = 0;
        bool onSale = false;
    };
    std::optional<AutoDaub> autoDaub;
    int rareChance = 0;                     // percent
    int uncommonChance = 0;
};

// The tutorial flags the room reads.
struct TutorialFlags {
    bool specialRoomTutorial = false; // the pattern, caterpillar, puppies or panda tutorial shows
    bool puppiesTutorial = false;
    bool swipeTutorial = false;
    bool newTutorial = false;          // the tutorial shows in its new form
    bool useFakeServer = false;        // the offline server answers the requests
};

class RoomHost {
public:
    virtual ~RoomHost() = default;

    // The connected service's rooms; null while there is no connection.
    virtual gs::Multiplayer* multiplayer() { return nullptr; }
    // The object database for the instance statistics; null without one.
    virtual gs::ObjectDatabase* objectDatabase() { return nullptr; }
    virtual std::string userId() const { return ""; }
    virtual std::string firstName() const { return ""; }
    virtual int playerLevel() const { return 1; }
    virtual std::int64_t serverTimeMs() const { return 0; }

    // Bootstrap switches.
    virtual std::vector<std::string> assignationPlayers() const { return {}; }
    virtual bool allRoomsHaveCollectibles() const { return false; }
    virtual int collectibleRareDefault() const { return 10; }
    virtual int collectibleUncommonDefault() const { return 30; }

    // The room catalogue: the record of a room, special rooms included.
    virtual std::optional<RoomRecord> roomRecord(int /*roomId*/) const { return std::nullopt; }
    virtual bool roomDownloaded(int /*roomId*/) const { return false; }
    virtual int proRoomIdPrefix() const { return 1000; }
    // The game data's delay of the bingos-left display, in seconds.
    virtual double bingosLeftDelaySeconds() const { return 0.1; }

    // Today is one of the disco room's show days.
    virtual bool discoShowToday() const { return false; }

    virtual TutorialFlags tutorial() const { return {}; }
    virtual bool isMobile() const { return false; }
    // The kind of device the cards are laid out for, as the room's join
    // tells the service ("web", "tablet" or "phone"): the drops of the
    // cards' collection items follow its rules.
    virtual std::string cardDevice() const { return isMobile() ? "phone" : "web"; }
    virtual bool isDeveloperBuild() const { return false; }
    virtual bool autoModeOn() const { return false; }

    // Shell and popups.
    virtual void hideLoadingOverlay() {}
    // text: "" opens the variant with the wait button.
    virtual void showLostConnection(const std::string& /*text*/) {}
    virtual void showTeleporterFailure(int /*card*/) {}
    virtual void keepAwake(bool /*on*/) {}
    virtual void clearTicketRefund() {}

    // Economy and tracking.
    virtual int ticketBalance() const { return 0; }
    virtual bool crmPopupShowed(int /*roomId*/) { return false; }
    virtual void showOutOfTicketsOffer() {}
    virtual void setActivePowerUp(const std::string& /*id*/) {}
    virtual void setExtraColorColumn(int /*column*/) {}
    virtual void removePowerUp(const std::string& /*id*/) {}
    // The room accepted the use of a power-up: one more of it in the phone's
    // lost-connection refund store.
    virtual void addPowerUpRefund(const std::string& /*id*/) {}
    virtual void forceSave(bool /*everyBuild*/) {}
    virtual void refreshTopBarPowerUps() {}
    virtual std::string filterChat(const std::string& text) { return text; }
    virtual void track(const std::string& /*event*/, const std::map<std::string, std::string>& /*fields*/) {}
    // The service told the player's mega card (see MegaCardTold).
    virtual void megaCardTold(const MegaCardTold& /*told*/) {}
};

} // namespace bingo::round
