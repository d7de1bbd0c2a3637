// The bonus cheats of developer builds: the daily gifts due at once, the
// weekly rewards earned again, the slot machine's next spins forced.
#include "app/LateNeighbour.h"
#include "app/bonus/ShellBonus.h"
#include "app/console/ConsoleProviders.h"
#include "app/startup/GameData.h"
#include "framework/dev/Dev.h"

namespace bingo {

namespace {

#ifdef BINGO_DEV_BUILD
// Each cheat asks for the bonus object when it is called, not when the console is built, and does
// nothing while there is none.
class BonusCheats final : public ConsoleBonus {
public:
    explicit BonusCheats(LateNeighbour<ShellBonus> bonus) : m_bonus(bonus) {}
    void forgetDailyBonus() override {
        if (ShellBonus* bonus = m_bonus.get()) bonus->daily().deleteLastReceivedBonus();
    }
    void forgetDailySpin() override {
        if (ShellBonus* bonus = m_bonus.get()) bonus->daily().deleteLastReceivedSpin();
    }
    // Sets the week's bingo count to the collectionBingos figure from the game data, then clears
    // the received marks of the four rewards, so that both the count and the earlier payouts stop
    // standing in the way.
    void earnWeeklyBonus() override {
        ShellBonus* owner = m_bonus.get();
        if (!owner) return;
        const GameData* data = GameData::i();
        const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
        const rt::XmlNode weekly = root ? root.child("weeklyBonus") : rt::XmlNode();
        // Missing game data, node or number all end as a count of 0; the marks below are still
        // cleared.
        owner->weekly().setCurrentWeekBingos(
            weekly ? bonus::wholeNumber(weekly.attribute("collectionBingos")).value_or(0) : 0);
        for (auto reward : {bonus::WeeklyReward::Coins, bonus::WeeklyReward::PowerUps, bonus::WeeklyReward::Tickets,
                            bonus::WeeklyReward::Collections})
            owner->weekly().deleteLastReceived(reward);
    }
    // A refused icon or payline is only logged; with no bonus object nothing is logged either.
    void slotWin(int icon, int payline) override {
        ShellBonus* bonus = m_bonus.get();
        if (bonus && !bonus->slotMachine().force(icon, payline))
            fw::Dev::log("slotWin: no symbol " + std::to_string(icon) + " or line " + std::to_string(payline) + " to force");
    }

private:
    LateNeighbour<ShellBonus> m_bonus;
};
#endif

} // namespace

// The owner's pointer comes by reference because it may still be empty here. Builds without
// BINGO_DEV_BUILD get a null pointer, so callers must allow for one.
std::shared_ptr<ConsoleBonus> consoleBonus([[maybe_unused]] const std::unique_ptr<ShellBonus>& bonus) {
#ifdef BINGO_DEV_BUILD
    return std::make_shared<BonusCheats>(LateNeighbour<ShellBonus>::of(bonus));
#else
    return nullptr;
#endif
}

} // namespace bingo
