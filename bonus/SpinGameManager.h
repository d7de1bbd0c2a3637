#pragma once
// The prize wheel's model: the prizes with their chances, a wheel to show
// before a turn, and the turns the game service draws. The service spends
// the spin, draws the turn and pays its prize; the answer names the ten
// slots (the drawn prize last) and the client mirrors what was paid: the
// spin spent, the prize granted (coins as the vault's, the rest journalled
// and saved by the economy for the service's ledger to accept) before any
// animation runs, so a screen closed early loses nothing, and a turn is
// granted once whatever the screens do afterwards.
//
// Also the wheel's collectibles room, whose end retires the first twelve
// prizes, and the incentive-ad state of web builds: whether the page offers
// an ad, and which ads have already paid their spin.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bonus/draws/WheelRewards.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlNode.h"

namespace svc {
class Save;
}

namespace bonus {

class DailyBonus;
class EventManager;
class RandomSource;
class Spins;

// How a prize reaches the economy (the app fills every grant).
struct WheelGrants {
    // The service paid these coins into the vault; the balance its answer
    // names is already taken (WheelContext::serviceBalance): the displays follow.
    std::function<void(std::int32_t coins)> coins;
    std::function<void(std::int32_t tickets)> tickets;
    // A power-up prize pays one unit of its kind, whatever its slot shows.
    std::function<void(const std::string& powerUpId)> powerUp;
    std::function<void(const std::string& itemKey)> collectible;
};

// The service's answer to a turn.
struct WheelAnswer {
    // The ten slots it drew and paid ("3,17,…"); "" when it refused.
    std::string slots;
    // The vault's balance after the turn, and the turns the service still
    // owes the player; none when the answer does not say.
    std::optional<std::int64_t> balance;
    std::optional<std::int32_t> spinsLeft;
};

struct WheelContext {
    svc::Save* save = nullptr;
    // The daily free spin's stamp, written when a paid turn takes the free spin credited.
    DailyBonus* daily = nullptr;
    Spins* spins = nullptr;
    EventManager* bus = nullptr;
    RandomSource* random = nullptr;
    // Whether a room has ended (a room missing from the catalogue has).
    std::function<bool(std::int32_t roomId)> isRoomExpired;
    // The file of a collection item ("" when there is no such item).
    std::function<std::string(const std::string& itemKey)> itemFile;
    // The top bar re-evaluates its incentive-ad button.
    std::function<void()> adButtonChanged;
    // Lets the hosting page call the client by name; false (or unset) when
    // there is no page bridge.
    std::function<bool(const std::string& name, std::function<nlohmann::json(const nlohmann::json&)> fn)> addPageCallback;
    // Asks the game service for a turn; `told` runs once with its answer.
    // False when there is no service to ask: then no turn is taken.
    std::function<bool(std::function<void(const WheelAnswer& answer)> told)> askTurn;
    // Asks the service for the last turn once more, under the same request
    // (whose answer was lost): the service answers it from its record and
    // pays nothing twice, and the first ask's `told` takes the answer.
    // False when there is nothing to ask again or no service to ask.
    std::function<bool()> askTurnAgain;  // optional: a lost answer is not asked again; the wheel stops waiting
    // The wheel gave up waiting for the last turn asked: its request is asked
    // again beside the next turn (its answer credited unshown), so a turn the
    // service paid reaches the player once though both its answers were lost.
    std::function<void()> turnGivenUp;
    // The coin mirror takes the vault's balance an answer names.
    std::function<void(std::int64_t balance)> serviceBalance;
    WheelGrants grants;
};

struct WheelTurn {
    std::uint64_t id = 0;
    // Ten prizes; the drawn one at index 9, where the wheel stops.
    std::vector<WheelPrize> slots;
    WheelPrize reward;
};

class SpinGameManager {
public:
    static constexpr const char* REWARD_TYPE_COINS = "coins";
    static constexpr const char* REWARD_TYPE_POWER_UPS = "powerUps";
    static constexpr const char* REWARD_TYPE_TICKETS = "tickets";
    static constexpr const char* REWARD_TYPE_COLLECTIBLE = "collectible";
    static constexpr const char* REWARD_TYPE_SPINS = "spins";
    static constexpr std::uint32_t DEFAULT_COLLECTIBLES_ROOM = 501;
    static constexpr std::size_t STOP_SLOT = 9;

    explicit SpinGameManager(WheelContext context);

    // The rewards document's root and the game data's root; once per run.
    // False (one log line) when the document is refused: then no turn is offered.
    bool init(const rt::XmlNode& rewards, const rt::XmlNode& gameData);
    bool ready() const { return m_rewards.has_value(); }
    // The page's incentive-ad callbacks, once the top bar exists.
    void topBarReady();
    bool canShowIAButton() const { return m_canShowIAButton; }
    void setCanShowIAButton(bool on);

    // Asks the service for a turn and, once it answers, mirrors the spin it
    // spent and the prize it paid; `done` runs once (unless the owner is
    // gone, or the turn given up on) with the turn, or with none without a spin, without a valid
    // document, without a service or when it refuses. Whatever it answers,
    // its balance is taken, and the spin count never stays above the turns
    // it says it still owes (a refused turn leaves no spin that would be
    // refused again).
    void takeTurn(const rt::Lifetime& owner, std::function<void(std::optional<WheelTurn>)> done);
    // The turn takeTurn asked, asked again: its answer goes to that `done`.
    // False when it cannot be asked again.
    bool askTurnAgain() { return m_ctx.askTurnAgain && m_ctx.askTurnAgain(); }
    // The wheel stopped waiting for the last turn asked: an answer that
    // still comes for it runs nothing of that turn (logged); its balance,
    // spin and prize are taken as any answer's, and the next turn's answer
    // is that turn's own.
    void giveUpTurn();
    // A wheel to show before a turn (the slot list, a random prize last); it
    // pays nothing. Empty when the wheel has no valid document.
    const std::vector<WheelPrize>& getRandomPrizes();
    std::optional<WheelPrize> getReward() const { return m_selected; }

    // One incentive ad's confirmation: its spin is added (and the spin-count
    // event dispatched) the first time its id is confirmed; false after.
    bool creditIncentiveAd(const std::string& adId);

    std::string getRewardIconPath(const WheelPrize& prize) const;
    static std::string getRewardShortName(const std::string& type);
    bool hasWheelCollectionExpired() const;
    std::uint32_t collectibleRoomNumber() const { return m_collectibleRoom; }
    const std::vector<std::int64_t>& rangeOfNumbers() const;
    std::optional<std::size_t> getIndex(std::int64_t r) const;

private:
    void rewardPlayer(const WheelPrize& prize);
    std::optional<WheelTurn> mirrorTurn(const WheelAnswer& answer);
    void followServiceSpins(const WheelAnswer& answer);
    void lateTurn(std::uint64_t number, const WheelAnswer& answer);
    void freeSpinTurned();

    WheelContext m_ctx;
    std::optional<WheelRewards> m_rewards;
    std::uint32_t m_collectibleRoom = DEFAULT_COLLECTIBLES_ROOM;
    std::optional<WheelPrize> m_selected;
    std::vector<WheelPrize> m_shortListed;
    std::uint64_t m_nextTurn = 1;
    // The turns takeTurn asked, and those of them the wheel gave up on
    // whose answer has not come.
    std::uint64_t m_turnsAsked = 0;
    std::set<std::uint64_t> m_givenUp;
    std::set<std::string> m_creditedAds;
    bool m_canShowIAButton = false;
    rt::Lifetime m_life;
};

} // namespace bonus
