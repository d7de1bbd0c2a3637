#pragma once
// The count-up of a summary's winnings: the reward clips queued for what the
// round earned, each value step writing its field and playing its sound, the
// web build's steps 0.7 s apart and a phone's all at once, the skip on a
// click, and the gold box of the round's collection items at the end.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace eco::summary {

struct CountUpAmounts {
    int coins = 0, xp = 0, tickets = 0, daubs = 0, gifts = 0;
    int items = 0;               // the round's collection items
    bool hasCollectible = false; // an item was placed on a card this round
    double rareChance = 0;       // the room's rare chance
    bool tournament = false;
    bool itemRoom = false;       // the room hands out collection items on cards
};

// The four collectible picture slots, one per card index. The cards fill a
// slot when they place an item; they outlive the summary.
class CollectibleSlots {
public:
    static void setCollectibleImage(int slot, std::string picture);
    static std::optional<std::string> getCollectibleImage(int slot);
    static void disposeCollectibleImage();

private:
    static std::array<std::optional<std::string>, 4>& slots();
};

class WinningsCountUp {
public:
    static constexpr double STEP_MS = 700;

    // The panel's clips, in order: coins, XP, tickets, daubs, gift and gold
    // box (tournaments show only coins, gift and gold box).
    static std::vector<std::string> rewardClips(bool tournament);
    // The clips to animate for the amounts, in order.
    static std::vector<std::string> queueFor(const CountUpAmounts& a);
    // "1,234,567".
    static std::string withThousands(long long value);
    // The gold box frame: "none", "disable" or "able".
    static std::string goldBoxFrame(const CountUpAmounts& a);
    // The gold box slots and the card each shows, in winning order: one slot
    // for one item, two for more; cards without a picture take no part.
    static std::vector<std::pair<std::string, int>> goldBoxSlots(int items, const std::vector<int>& winningCards);

    WinningsCountUp(rt::Loop& loop, CountUpAmounts amounts, bool mobile, std::function<void(const std::string&)> playSound);
    ~WinningsCountUp();
    WinningsCountUp(const WinningsCountUp&) = delete;
    WinningsCountUp& operator=(const WinningsCountUp&) = delete;

    // The panel's intro has played: the queue starts.
    void start();
    // A click on the summary: once, writes every final value and shows the box.
    void skip();
    // Cancels what is still scheduled (the summary is destroyed).
    void cancel();

    const std::vector<std::string>& queue() const { return m_queue; }
    // The number fields as written ("coinsTxt_number" ...), "0" until then.
    const std::map<std::string, std::string>& fields() const { return m_fields; }
    std::string field(const std::string& name) const;
    bool goldBoxShown() const { return m_goldBoxShown; }
    const std::string& shownFrame() const { return m_frame; }
    bool skipped() const { return m_skipped; }
    // Each value step as it ran: clip name and the loop time in ms.
    const std::vector<std::pair<std::string, double>>& steps() const { return m_steps; }
    // Called after each value step, the final values and the gold box: the
    // summary's screen redraws from the fields.
    void setOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void valueStep(const std::string& clip);
    void writeFinal();
    void showGoldBox();
    void changed();

    rt::Loop& m_loop;
    CountUpAmounts m_a;
    bool m_mobile;
    std::function<void(const std::string&)> m_playSound;
    std::function<void()> m_changed;
    std::vector<std::string> m_queue;
    std::map<std::string, std::string> m_fields;
    std::vector<std::pair<std::string, double>> m_steps;
    std::vector<rt::TimerId> m_timers;
    std::string m_frame;
    bool m_started = false;
    bool m_skipped = false;
    bool m_goldBoxShown = false;
    rt::Lifetime m_life;
};

} // namespace eco::summary
