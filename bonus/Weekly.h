#pragma once
// The weekly team-bingo bar on the team board's weekly area: the bingos the
// player and the friends won together this week, a bar filling towards the
// four reward thresholds of the game data's "weeklyBonus" element, the time
// left in the week, and the rewards (coins, a power-up pack, tickets, one
// premium item of the weekly collection) collected once a week when the team
// reached them and the player started a round since the previous week.
// Every marker is stored before its reward is credited; a collection under
// way when the bar goes still credits its reward.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bonus/WeeklyBonus.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlNode.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bonus {

// The thresholds and amounts of the "weeklyBonus" element (absent: 0).
struct WeeklyTable {
    std::int64_t coinsBingos = 0, coinsReward = 0;
    std::int64_t powerupsBingos = 0, powerupsReward = 0;
    std::int64_t ticketsBingos = 0, ticketsReward = 0;
    std::int64_t collectionBingos = 0, collectionReward = 0;
    // The amounts as the game data writes them (the tooltips' "[N]").
    std::string coinsText, powerupsText, ticketsText;
};
WeeklyTable readWeeklyTable(const rt::XmlNode& weeklyBonus);

// The bar's frame (0 shows the first) for a team total.
int weeklyProgressFrame(std::int64_t total, const WeeklyTable& table);

struct WeeklyServices {
    bool mobile = false;
    WeeklyBonus* store = nullptr;
    // The game data's first "weeklyBonus" element.
    std::function<rt::XmlNode()> element;
    // The coins credit (reason "weekly").
    std::function<void(std::int64_t coins)> creditCoins;
    // A random pack of that many power-ups.
    std::function<void(std::int64_t count)> addPowerUpPack;
    // Tickets added once; saved runs after the balance is stored (logged "Weekly").
    std::function<void(std::int64_t tickets, std::function<void()> saved)> addTickets;
    // The week's item of the weekly collection, one premium item the player
    // lacks as the service draws it: asked for, added and announced; shown
    // gets its name, none when the service gave none.
    std::function<void(std::function<void(std::optional<std::string> name)> shown)> addWeeklyItem;
    // The top bar's tickets counter.
    std::function<void()> refreshTickets;
    // The lobby's team board after a power-up or an item arrived.
    std::function<void()> boardPowerUps;     // optional: the board shows no power-up count to redraw
    std::function<void()> boardCollections;  // optional: the board shows no item count to redraw
    std::function<void(const std::string& sound)> playSound;
    // The ticket credit's tracking, with the amount as the game data writes it.
    std::function<void(std::int64_t tickets, const std::string& written)> trackTickets;
    std::function<std::string(const std::string& id)> text;
};

class Weekly {
public:
    // Builds the bar on the board's weekly area.
    Weekly(std::shared_ptr<rt::DisplayObjectContainer> area, WeeklyServices services);
    ~Weekly();
    Weekly(const Weekly&) = delete;
    Weekly& operator=(const Weekly&) = delete;

    // The bar of the board on show, if any.
    static Weekly* current();

    void updateWeekly();
    void checkWeeklyBonus();
    void hideBonus();
    void showBonus();
    void destroy();

    // Collects one reward now (a press on its icon on the web).
    void collect(WeeklyReward reward);
    // A tap on the bar on devices: every pending reward.
    void collectPending();

    std::int64_t total() const { return m_total; }
    const WeeklyTable& table() const { return m_table; }
    // The icon's frame label ("normal", "beforeClick", "click", "afterClick").
    std::string iconState(WeeklyReward reward) const;
    bool pending(WeeklyReward reward) const { return m_pending[index(reward)]; }
    std::string tooltipText(WeeklyReward reward) const;
    bool destroyed() const { return !m_area; }

private:
    static std::size_t index(WeeklyReward r) { return static_cast<std::size_t>(r); }
    std::shared_ptr<rt::MovieClip> bar() const;
    std::shared_ptr<rt::MovieClip> icon(WeeklyReward reward) const;
    std::shared_ptr<rt::DisplayObjectContainer> tooltip(WeeklyReward reward) const;
    void readTable();
    void showFigures();
    void placeIcons();
    void placeTooltips();
    void setAllNormal();
    void refreshCountdown();
    void armIcon(WeeklyReward reward);
    // The icon's "click" animation, then "afterClick"; then runs even once the bar is gone.
    void playCollected(WeeklyReward reward, std::function<void()> then);
    std::int64_t amount(WeeklyReward reward) const;
    std::int64_t threshold(WeeklyReward reward) const;

    std::shared_ptr<rt::DisplayObjectContainer> m_area;
    std::shared_ptr<rt::MovieClip> m_bar;
    WeeklyServices m_s;
    WeeklyTable m_table;
    std::int64_t m_total = 0;
    bool m_pending[4] = {false, false, false, false};
    bool m_collecting[4] = {false, false, false, false};
    std::shared_ptr<rt::DisplayObjectContainer> m_tooltips[4];
    // The coin credits waiting for their icon's animation.
    std::vector<std::function<void()>> m_payOnDestroy;
    int m_frames = 60;
    rt::Lifetime m_iconLife[4];
    rt::Lifetime m_life, m_taps;
};

} // namespace bonus
