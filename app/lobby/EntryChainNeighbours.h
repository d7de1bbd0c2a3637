#pragma once
// What the lobby's entry chain needs of the other features, one small
// interface per feature (the start-up, the platform, the store, the economy,
// the bonuses, the tutorial, the social features, the special rooms, the
// summary, the campaigns and the lobby screen), each a small class in its
// owner's folder that reads the owner's module slot at each use (the owners
// go before the chain); the main object's loading screen is
// `EntryChainRootServices`, the lobby module's own side
// (app/lobby/LobbyModuleEntryChain.cpp). The lobby's module makes the chain over them
// (LobbyModule::createEntryChain); the chain's hooks hold the set, and with
// it its check ("entry chain neighbours: <name>"), for as long as one of
// them lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lobby {
struct EntryChainHooks;
}
namespace svc {
class SavePlayerIO;
}
namespace tutorial {
class BasicTutorial;
class TutorialState;
} // namespace tutorial

namespace bingo {

class EconomyModule;
class LobbyModule;
class ShellBonus;
class ShellCampaigns;
class ShellOffers;
class ShellStore;
class ShellSummary;
class ShellSurprise;
class SocialModule;
class StartupModule;
template <class Neighbours>
struct WiredNeighbours;

// The start-up (StartupModule): the deferred loader's queue, the player's
// record and its attributes, the login's switches, the guests, the game
// data's settings and the content files.
class EntryChainStartUp {
public:
    virtual ~EntryChainStartUp() = default;
    virtual bool standaloneWeb() = 0;
    // Runs the action once the deferred loader has loaded (at once without one).
    virtual void queue(std::function<void()> action, const std::string& id) = 0;
    // The record object exists / has loaded.
    virtual bool hasRecord() = 0;
    virtual bool recordLoaded() = 0;
    // The record's attribute, or `otherwise` when it has none (or there is no record).
    virtual nlohmann::json attribute(const std::string& key, const nlohmann::json& otherwise) = 0;
    // Stored in the record, which is written at once when `saveNow`.
    virtual void setAttribute(const std::string& key, const nlohmann::json& value, bool saveNow) = 0;
    // The web's guest (never on a device), its first visit, a guest's merge
    // running and the thank-you of a device guest's merge on show.
    virtual bool webGuest() = 0;
    virtual bool guestFirstTime() = 0;
    virtual bool merging() = 0;
    virtual bool upsellShowing() = 0;
    // The web guest's invitation to make an account at `frame`; false when it could not open.
    virtual bool openAccountCreation(const std::string& frame) = 0;
    virtual bool interstitialEnabled() = 0;
    // The device store's promotion window is open.
    virtual bool promotionWindow() = 0;
    virtual bool friendsLoaded() = 0;
    // The game data's `element`'s `attribute` ("" when either is missing).
    virtual std::string gameData(const std::string& element, const std::string& attribute) = 0;
    // A content file's address, and a content library loaded (`failed` for each item that did not).
    virtual std::string fileUrl(const std::string& path) = 0;
    virtual void loadLibrary(const std::string& name, std::function<void()> loaded,
                             std::function<void(const std::string& why)> failed) = 0;
};

// The platform's services: the device's ad placements, and its push and
// remote notifications with their gifts.
class EntryChainPlatform {
public:
    virtual ~EntryChainPlatform() = default;
    virtual void requestPlacement(const std::string& placement) = 0;
    virtual void checkNotifications() = 0;
    virtual bool giftRecordsLoaded() = 0;
    virtual bool giftWaiting() = 0;
    // The next waiting gift, left waiting; and the gift taken from the queue.
    virtual std::optional<nlohmann::json> nextGift() = 0;
    virtual void takeGift() = 0;
    // A push gift (`pushReady`) or a remote one (`remoteReady`) that arrives
    // while the lobby can take it is opened at once (`open`).
    virtual void listenForGifts(std::function<bool()> pushReady, std::function<bool()> remoteReady,
                                std::function<void()> open) = 0;
};

// The store and its offers (ShellOffers): whether a store popup is open, the
// VIP popup the service's level made due, the starter pack, the promotion
// pack and the store promotion's popup (ShellStore).
class EntryChainStore {
public:
    virtual ~EntryChainStore() = default;
    virtual bool storeOpen() = 0;
    // Asks the service for the level once per lobby; false without offers.
    virtual bool vipPopupDue() = 0;
    virtual void openVipPopup() = 0;
    virtual bool starterPackAvailable() = 0;
    // False when the pack was offered and did not show: the chain goes on.
    virtual bool openStarterPack() = 0;
    virtual bool starterPackShown() = 0;
    virtual void forgetStarterPackShown() = 0;
    virtual bool promotionAvailable() = 0;
    virtual void openPromotion() = 0;
    virtual void resetPromotionSessions() = 0;
    // The store promotion's popup, whose coins the service credits once.
    virtual void openStorePromotion(const std::string& text, int coins) = 0;
    // What the offers wait for: the session room connected, and the device
    // store's products (the web pages always sell).
    virtual bool sessionConnected() = 0;
    virtual bool paymentsReady() = 0;
};

// The economy (ShellEconomy and its module): the player's experience back to
// nothing (false without an economy), the refund check armed for the
// next load of the player's record, the player's level (1 without an
// economy) and a gift's reward credited to the wallet.
class EntryChainEconomy {
public:
    virtual ~EntryChainEconomy() = default;
    virtual bool resetXp() = 0;
    virtual void refundAtNextLoad() = 0;
    virtual int playerLevel() = 0;
    virtual bool hasWallet() = 0;
    // Tickets (0), coins (1) or the power-ups the service drew (2); the top
    // bar's counter it changed ("Tickets", "Money", "PowerUps"), "" for none.
    virtual std::string creditGift(int rewardType, long long amount, const std::vector<std::string>& powerUps) = 0;
};

// The bonuses (ShellBonus): the daily bonus's times, the wheel's
// introduction, the weekly team bar's check and the free spins.
class EntryChainBonus {
public:
    virtual ~EntryChainBonus() = default;
    // The last free spin and bonus received now.
    virtual void stampDailyTimes() = 0;
    virtual void openWheelIntro() = 0;
    virtual void checkWeeklyBonus() = 0;
    // False while there is no spin count yet: the spins wait.
    virtual bool addSpins(int spins) = 0;
};

// The tutorials (TutorialModule): whether one shows, whether the basic one is
// done (true without its record), and its start once the record has loaded.
class EntryChainTutorial {
public:
    virtual ~EntryChainTutorial() = default;
    virtual bool roomTutorialShowing() = 0;
    virtual bool tutorialShowing() = 0;
    virtual bool basicTutorialDone() = 0;
    virtual void startIfDue() = 0;
};

// The social features (ShellSocial and its module): new messages in the
// inbox, and the message centre.
class EntryChainSocial {
public:
    virtual ~EntryChainSocial() = default;
    virtual bool inboxHasNew() = 0;
    virtual void openInbox() = 0;
};

// The summary's collections (ShellSummary): one completed, and its reward
// popup (false before the reward popups are installed).
class EntryChainSummary {
public:
    virtual ~EntryChainSummary() = default;
    virtual bool collectionCompleted() = 0;
    virtual bool showCollectionComplete(std::function<void()> closed) = 0;
};

// The campaigns (ShellCampaigns): the What's New campaign's popup.
class EntryChainCampaigns {
public:
    virtual ~EntryChainCampaigns() = default;
    virtual void openWhatsNewCampaign() = 0;
};

// The special rooms: the surprise quest's version check and this run's
// counters, as at the lobby's opening.
class EntryChainSpecialRooms {
public:
    virtual ~EntryChainSpecialRooms() = default;
    virtual void syncQuests() = 0;
};

// The lobby screen (lobby::MainMenu) on show, its top bar and its counters,
// team board and doors, the catalogue's rescue room, whether the lobby switch
// has happened, and the next pass of the entry popups; the lobby's module's
// own side.
class EntryChainLobbyScreen {
public:
    virtual ~EntryChainLobbyScreen() = default;
    // A lobby popup closed: the lobby on show goes on with its entry popups.
    virtual void continueLobbyPopups() = 0;
    // The lobby is the current screen.
    virtual bool onShow() = 0;
    virtual int instances() = 0;
    // The top bar drawn again, in its place among the layer's children.
    virtual void showTopBar() = 0;
    virtual bool hasTeamBoard() = 0;
    virtual void collapseTeamBoard() = 0;
    virtual void acceptDoorMoves() = 0;
    // The rescue room when the catalogue has it enabled.
    virtual std::optional<std::int32_t> rescueRoom() = 0;
    // The top bar's counter of a kind redrawn.
    virtual void refreshTopBar(const std::string& kind) = 0;
    // The lobby switch has happened (and no room is being entered from it).
    virtual bool inLobby() = 0;
    virtual bool lobbyStaysOnShow() = 0;
};

// What the lobby's module provides itself: the main object's loading screen.
class EntryChainRootServices {
public:
    virtual ~EntryChainRootServices() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
};

struct EntryChainNeighbours {
    std::shared_ptr<EntryChainStartUp> startup;
    std::shared_ptr<EntryChainPlatform> platform;
    std::shared_ptr<EntryChainStore> store;
    std::shared_ptr<EntryChainEconomy> economy;
    std::shared_ptr<EntryChainBonus> bonus;
    std::shared_ptr<EntryChainTutorial> tutorial;
    std::shared_ptr<EntryChainSocial> social;
    std::shared_ptr<EntryChainSpecialRooms> specialRooms;
    std::shared_ptr<EntryChainSummary> summary;
    std::shared_ptr<EntryChainCampaigns> campaigns;
    // The lobby module's own, which it sets when it makes the chain.
    std::shared_ptr<EntryChainLobbyScreen> lobby;
    std::shared_ptr<EntryChainRootServices> root;

    // The neighbours missing, as "entry chain neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("entry chain neighbours: ") + name);
        };
        need("startup", startup != nullptr);
        need("platform", platform != nullptr);
        need("store", store != nullptr);
        need("economy", economy != nullptr);
        need("bonus", bonus != nullptr);
        need("tutorial", tutorial != nullptr);
        need("social", social != nullptr);
        need("specialRooms", specialRooms != nullptr);
        need("summary", summary != nullptr);
        need("campaigns", campaigns != nullptr);
        need("lobby", lobby != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Fills the chain's hooks of the other features (the store promotion's and
// the refund at the next load among them) from the neighbours,
// which they hold, with their check (app/lobby/EntryChainFeatures.cpp); the
// set is returned for the lobby's own hooks that read it too.
std::shared_ptr<const WiredNeighbours<EntryChainNeighbours>> fillEntryChainFeatures(lobby::EntryChainHooks& hooks,
                                                                                   EntryChainNeighbours neighbours);

// Where they come from, each over its owner's module slot:
// app/startup/StartupEntryChain.cpp
std::shared_ptr<EntryChainStartUp> entryChainStartUp(StartupModule& startup);
// app/platform/PlatformEntryChain.cpp, over the platform's own services.
std::shared_ptr<EntryChainPlatform> entryChainPlatform();
// app/store/StoreEntryChain.cpp
std::shared_ptr<EntryChainStore> entryChainStore(const std::unique_ptr<ShellOffers>& offers,
                                                 const std::unique_ptr<ShellStore>& store);
// app/economy/EconomyEntryChain.cpp
std::shared_ptr<EntryChainEconomy> entryChainEconomy(EconomyModule& economy);
// app/bonus/BonusEntryChain.cpp
std::shared_ptr<EntryChainBonus> entryChainBonus(const std::unique_ptr<ShellBonus>& bonus);
// app/tutorial/TutorialEntryChain.cpp; the record's slot tells whether it has loaded.
std::shared_ptr<EntryChainTutorial> entryChainTutorial(const std::unique_ptr<tutorial::TutorialState>& state,
                                                       const std::unique_ptr<tutorial::BasicTutorial>& tutorial,
                                                       const std::unique_ptr<svc::SavePlayerIO>& save);
// app/social/SocialEntryChain.cpp
std::shared_ptr<EntryChainSocial> entryChainSocial(SocialModule& social);
// app/specialrooms/SpecialRoomsEntryChain.cpp
std::shared_ptr<EntryChainSpecialRooms> entryChainSpecialRooms(const std::unique_ptr<ShellSurprise>& surprise);
// app/summary/SummaryEntryChain.cpp
std::shared_ptr<EntryChainSummary> entryChainSummary(const std::unique_ptr<ShellSummary>& summary);
// app/campaigns/CampaignsEntryChain.cpp
std::shared_ptr<EntryChainCampaigns> entryChainCampaigns(const std::unique_ptr<ShellCampaigns>& campaigns);
// app/lobby/LobbyEntryChain.cpp, over the lobby's module (its install's catalogue and top bar).
std::shared_ptr<EntryChainLobbyScreen> entryChainLobbyScreen(LobbyModule& lobby);

} // namespace bingo
