#pragma once
// The bonuses in the running game, made with the economy once the player's
// save has loaded: the app's event bus, the spin count, the daily and weekly
// bonus stores, the prize wheel's model over the "wheelRewards" document,
// the slot machine's engine over its pay table and lines, and the profile's
// collection rules. Their start-up work runs once the configuration is in
// (`init`); the round's start, the journal's replay, the session room's
// incentive-ad rewards and the top bar reach them through the shell.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "bonus/BonusClaimAnswer.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailySpinAnswer.h"
#include "bonus/EventManager.h"
#include "bonus/draws/RandomSource.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "bonus/SpinGameManager.h"
#include "bonus/Spins.h"
#include "bonus/WeeklyBonus.h"
#include "bonus/slotmachine/SlotMachine.h"
#include "bonus/wheelGame/WheelScreens.h"
#include "profile/CollectionRules.h"
#include "runtime/core/Lifetime.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/bonus/BonusNeighbours.h"
#include "app/economy/EconomyNeighbours.h"
#include "app/social/SocialLaterNeighbours.h"
#include "runtime/core/Wiring.h"

namespace gs {
class Message;
}

namespace bonus {
struct WeeklyServices;
}
namespace content {
class Rooms;
}
namespace eco {
class Collections;
}
namespace rt {
class LocalStores;
}
namespace svc {
class FBManager;
class Save;
}

namespace bingo {

class ShellEconomy;

class ShellBonus final : public LobbyBonusDoors, public StoreSpinCounts, public EconomySpins, public SocialWeekly {
public:
    explicit ShellBonus(BonusNeighbours neighbours);
    ~ShellBonus() override;
    ShellBonus(const ShellBonus&) = delete;
    ShellBonus& operator=(const ShellBonus&) = delete;
    // The teardown's first phase: lets go of its neighbours and its
    // listeners, and reads its set as an empty one.
    void release();
    const BonusNeighbours& neighbours() const { return m_n; }

    // The start-up's work, once the save, the clock and the configuration
    // are in: old weeks pruned, the wheel's document and the slot machine's
    // tables read.
    void init();

    bonus::EventManager& events() { return m_events; }
    bonus::Spins& spins() { return *m_spins; }
    bonus::WeeklyBonus& weekly() { return *m_weekly; }
    // The weekly team-bingo bar's services: its rewards asked of the service
    // and paid into the economy, the collections and the top bar
    // (app/bonus/ShellBonusWeekly.cpp).
    bonus::WeeklyServices weeklyServices() override;
    bonus::DailyBonus& daily() { return *m_daily; }
    bonus::SpinGameManager& wheel() { return *m_wheel; }
    bonus::SlotMachineEngine& slotMachine() { return *m_slots; }
    profile::CollectionRules& collectionRules() { return *m_rules; }
    bonus::RandomSource& random() { return m_random; }
    bonus::WheelScreens& wheelScreens() { return *m_wheelScreens; }
    // The store's spins: the count and its change event; a daily spin paid
    // on the page and recovered is owed to the daily spinner.
    void addBoughtSpins(std::int64_t spins) override;
    void grantPaidDailySpin() override;

    // The slot machine screen over the lobby or a room (null when it cannot open).
    std::shared_ptr<bonus::SlotMachine> openSlotMachine();
    // The screen while it is open; the shell keeps none once it closed.
    std::shared_ptr<bonus::SlotMachine> slotMachineScreen() const { return m_slotScreen.lock(); }
    // The wheel's daily free spin is due: a day after the last, while none is pending.
    bool dailyFreeSpinDue();
    // A daily free spin was credited to the wheel and not yet spun.
    bool freeSpinPaidOut() const override;

    // The lobby's doors into the bonuses and what its top bar reads of them.
    void openSpinOffer() override;
    void openPrizeWheel() override;
    bool openSlotMachineDoor() override { return openSlotMachine() != nullptr; }
    void showDailySpinner(bool readyToSpin) override;
    void showDailyTickets() override;
    double lastDailyTickets() const override;
    double lastFreeSpin() const override;
    bool firstTimeSpinDue() const override;

    // Asks the service to spin the daily spinner: `told` runs with its
    // answer while `owner` lasts and says whether a wheel showed it; an
    // answer no wheel showed still sets the balance to the vault's, and its
    // spin is asked again, under the same id, by the next ask. False without
    // a connection.
    bool askDailySpin(const rt::Lifetime& owner, std::function<bool(std::optional<bonus::DailySpinAnswer>)> told);

    // Asks the service to pay a daily or weekly bonus of `kind` (the
    // question's first field is its request id): told runs once with what
    // the service paid (a weekly pack's drawn power-ups with it), none when it refused, its answer was unreadable or
    // there is no connection (then at once). A claim of a kind whose answer
    // never came is asked again under its id, whatever the new question, so
    // the service answers it from its record; only the first answer of an id
    // tells what was paid, a later one tells nothing paid.
    void askBonus(const gs::Message& question, const std::string& kind,
                  std::function<void(std::optional<bonus::BonusClaimAnswer>)> told);

    // A round's cards are shown: the round is the player's last played.
    void cardsShown();
    // Bingos that reached the record count in the current week.
    void bingosCounted(std::int64_t bingos) override { m_weekly->addCurrentWeekBingos(bingos); }
    // The economy's reads: the spin count, an incentive ad's confirmed spin and its popup.
    std::int64_t spinCount() override { return m_spins->count(); }
    bool creditIncentiveAd(const std::string& adId) override { return m_wheel->creditIncentiveAd(adId); }
    void openSpinReward() override { m_wheelScreens->openSpinReward(); }

private:
    // What a slot spin the service drew paid, mirrored when its screen has
    // gone before the answer came: the balance and goods still follow.
    void mirrorSpinLeftBehind(const gs::Message& answer);
    // The neighbours as the bonuses' steps ask them; each reads none while
    // its owner is not made.
    content::Rooms* catalogue() const { return m_n.root ? m_n.root->catalogue() : nullptr; }
    eco::Collections* summaryCollections() const {
        eco::CollectionSource* source = m_n.collections.get();
        return source ? &source->itemCollections() : nullptr;
    }
    // The top bar's redraw of one kind, as the hooks hold it.
    std::function<void(const std::string& kind)> refresher() const {
        return [root = m_n.root](const std::string& kind) {
            if (root) root->refreshTopBar(kind);
        };
    }
    BonusNeighbours m_n;
    bonus::RandomSource m_random;
    bonus::EventManager m_events;
    std::unique_ptr<bonus::Spins> m_spins;
    std::unique_ptr<bonus::WeeklyBonus> m_weekly;
    std::unique_ptr<bonus::DailyBonus> m_daily;
    std::unique_ptr<bonus::SpinGameManager> m_wheel;
    std::unique_ptr<bonus::SlotMachineEngine> m_slots;
    std::unique_ptr<profile::CollectionRules> m_rules;
    std::unique_ptr<bonus::WheelScreens> m_wheelScreens;
    std::weak_ptr<bonus::SlotMachine> m_slotScreen;
    // The slot machine spins asked of the service in this run: each answer
    // is matched by its number.
    std::uint64_t m_slotSpinsAsked = 0;
    // Names each turn asked of the service, for its answer to find: this
    // run's own mark and a count, as the service answers an id it paid
    // before from its record (a turn of an earlier run must not be told again).
    std::string m_wheelRun;
    std::uint64_t m_wheelTurnsAsked = 0;
    std::string wheelTurnKey(std::uint64_t turn) const { return "wheel-" + m_wheelRun + "-" + std::to_string(turn); }
    // The last turn's request id, and its answer, taken by the first of its
    // asks' answers.
    std::string m_wheelKey;
    std::shared_ptr<std::function<void(const gs::Message&)>> m_wheelAnswer;
    // The requests of the turns the wheel gave up on whose answers have not
    // come, each with its answer: asked again with the next turn, every one
    // until it is answered (ShellWheelTurns.cpp).
    std::map<std::string, std::shared_ptr<std::function<void(const gs::Message&)>>> m_wheelGivenUp;
    void wireWheelTurns(bonus::WheelContext& c);
    void forgetGivenUpTurn(const std::string& key);
    // Names each daily spinner spin asked of the service: this run's own
    // mark and a count, so no two runs ask under the same id.
    std::string m_dailySpinRun;
    std::uint64_t m_dailySpinsAsked = 0;
    // The id of a spin asked whose answer no wheel showed yet: the next
    // spin is asked under it, so the service replays that spin.
    std::string m_dailySpinUnshown;
    // The wheel waiting for the spin asked under m_dailySpinUnshown.
    struct DailySpinWait {
        std::string key;
        std::weak_ptr<bool> alive;
        std::function<bool(std::optional<bonus::DailySpinAnswer>)> told;
    };
    std::optional<DailySpinWait> m_dailySpinWait;
    // The bonus claims asked and not answered yet, by kind: the next claim
    // of the kind is asked under the same id. The ids answered in this run:
    // a second answer to one (asked again while the first was on its way)
    // adds nothing.
    std::map<std::string, gs::Message> m_bonusUnanswered;
    std::set<std::string> m_bonusAnswered;
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
