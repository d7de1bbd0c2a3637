#pragma once
// What the lobby's entry chain needs of the other features, one small
// interface per feature (the store, the economy, the bonuses, the tutorial,
// the social features, the special rooms and the lobby screen), each a small class in its owner's folder that reads
// the owner's module slot at each use (the owners go before the chain); what
// the root still provides is `EntryChainRootServices`. The chain's hooks hold
// the set, and with it its check ("entry chain neighbours: <name>"), for as
// long as one of them lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
struct LobbyInstall;
class ShellBonus;
class ShellOffers;
class ShellSocial;
class ShellStore;
class ShellSurprise;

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
};

// The economy (ShellEconomy and its module): the player's experience back to
// nothing (false without an economy), and the refund check armed for the
// next load of the player's record.
class EntryChainEconomy {
public:
    virtual ~EntryChainEconomy() = default;
    virtual bool resetXp() = 0;
    virtual void refundAtNextLoad() = 0;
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

// The social features (ShellSocial): new messages in the inbox.
class EntryChainSocial {
public:
    virtual ~EntryChainSocial() = default;
    virtual bool inboxHasNew() = 0;
};

// The special rooms: the surprise quest's version check and this run's
// counters, as at the lobby's opening.
class EntryChainSpecialRooms {
public:
    virtual ~EntryChainSpecialRooms() = default;
    virtual void syncQuests() = 0;
};

// The lobby screen (lobby::MainMenu) on show, its top bar, team board and
// doors, and the catalogue's rescue room.
class EntryChainLobbyScreen {
public:
    virtual ~EntryChainLobbyScreen() = default;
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
};

// What the root still provides itself: the chain's next step, the top
// bar's counter of a kind, whether the lobby switch has happened, and the
// message centre.
class EntryChainRootServices {
public:
    virtual ~EntryChainRootServices() = default;
    virtual void continueLobbyPopups() = 0;
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual bool inLobby() = 0;
    virtual void openInbox() = 0;
};

struct EntryChainNeighbours {
    std::shared_ptr<EntryChainStore> store;
    std::shared_ptr<EntryChainEconomy> economy;
    std::shared_ptr<EntryChainBonus> bonus;
    std::shared_ptr<EntryChainTutorial> tutorial;
    std::shared_ptr<EntryChainSocial> social;
    std::shared_ptr<EntryChainSpecialRooms> specialRooms;
    std::shared_ptr<EntryChainLobbyScreen> lobby;
    std::shared_ptr<EntryChainRootServices> root;

    // The neighbours missing, as "entry chain neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("entry chain neighbours: ") + name);
        };
        need("store", store != nullptr);
        need("economy", economy != nullptr);
        need("bonus", bonus != nullptr);
        need("tutorial", tutorial != nullptr);
        need("social", social != nullptr);
        need("specialRooms", specialRooms != nullptr);
        need("lobby", lobby != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Fills the chain's hooks of the other features (the store promotion's and
// the refund at the next load among them) from the neighbours,
// which they hold, with their check (app/lobby/EntryChainFeatures.cpp).
void fillEntryChainFeatures(lobby::EntryChainHooks& hooks, EntryChainNeighbours neighbours);

// Where they come from, each over its owner's module slot:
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
std::shared_ptr<EntryChainSocial> entryChainSocial(const std::unique_ptr<ShellSocial>& social);
// app/specialrooms/SpecialRoomsEntryChain.cpp
std::shared_ptr<EntryChainSpecialRooms> entryChainSpecialRooms(const std::unique_ptr<ShellSurprise>& surprise);
// app/lobby/LobbyEntryChain.cpp, over the lobby's install (its catalogue and top bar).
std::shared_ptr<EntryChainLobbyScreen> entryChainLobbyScreen(const LobbyInstall& lobby);

} // namespace bingo
