/*
 * Turns a round's amounts into a timed series of text fields that a screen can read. start()
 * builds the queue and runs one valueStep() per clip, spaced by timers on the web and in one go on
 * phones. The last step opens the gold box, and opening it also performs the skip, so a finished
 * count-up and a clicked one end in the same state. Each change is stored first and then announced
 * through changed(), so the observer finds the new values. The collectible pictures live apart, in
 * slots shared by the whole program.
 */
#include "economy/summary/WinningsCountUp.h"

namespace eco::summary {

namespace {
struct ClipStep {
    const char* clip;
    const char* sound;
    const char* field;
};
// Looked up by clip name, so the order here doesn't set the order of play; queueFor() does that.
// The constructor also takes its list of fields from this table.
constexpr ClipStep kSteps[] = {
    {"coinsMc", "bonus_coins", "coinsTxt_number"},     {"ticketsMc", "bonus_tickets", "ticketsTxt_number"},
    {"xpMc", "bonus_diamond", "xpTxt_number"},         {"daubMc", "bonus_megadaub", "daubsTxt_number"},
    {"giftMc", "bonus_rayo", "giftTxt_number"},        {"goldboxMc", "bonus_rayo", "goldboxTxt_number"},
};
const ClipStep* stepOf(const std::string& clip) {
    for (const auto& s : kSteps)
        if (clip == s.clip) return &s;
    return nullptr;
}
} // namespace

// Created on first use and kept until the program ends. Pictures thus carry over from one round to
// the next unless disposeCollectibleImage() is called.
std::array<std::optional<std::string>, 4>& CollectibleSlots::slots() {
    static std::array<std::optional<std::string>, 4> s;
    return s;
}

// Slots 0 to 3 are valid and any other number is ignored. A second call for a slot replaces its
// picture.
void CollectibleSlots::setCollectibleImage(int slot, std::string picture) {
    if (slot < 0 || slot >= 4) return;
    slots()[static_cast<std::size_t>(slot)] = std::move(picture);
}

std::optional<std::string> CollectibleSlots::getCollectibleImage(int slot) {
    if (slot < 0 || slot >= 4) return std::nullopt;
    return slots()[static_cast<std::size_t>(slot)];
}

void CollectibleSlots::disposeCollectibleImage() {
    for (auto& s : slots()) s.reset();
}

std::vector<std::string> WinningsCountUp::rewardClips(bool tournament) {
    if (tournament) return {"coinsMc", "giftMc", "goldboxMc"};
    return {"coinsMc", "xpMc", "ticketsMc", "daubMc", "giftMc", "goldboxMc"};
}

std::vector<std::string> WinningsCountUp::queueFor(const CountUpAmounts& a) {
    std::vector<std::string> q;
    if (a.coins > 0) q.emplace_back("coinsMc");
    if (a.xp > 0) q.emplace_back("xpMc");
    if (a.tickets > 0) q.emplace_back("ticketsMc");
    if (a.daubs > 0) q.emplace_back("daubMc");
    // The box step comes ahead of the gift step. Coins 50, gifts 1, items 2 and hasCollectible
    // give "coinsMc", "goldboxMc", "giftMc", even at a rare chance of 0. With no gifts, that
    // chance must be above 0 for the box to be queued.
    if (a.gifts > 0 || (a.rareChance > 0 && a.items > 0)) {
        if (a.hasCollectible && a.items > 0) q.emplace_back("goldboxMc");
        if (a.gifts > 0) q.emplace_back("giftMc");
    }
    return q;
}

std::string WinningsCountUp::withThousands(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come form whole groups of three. For
        // 1234567 that is before index 1 (6 left) and index 4 (3 left). The test i > 0 prevents
        // ",123" for 123.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// hasCollectible is tested first, so without one the frame is "none" whatever the item count.
std::string WinningsCountUp::goldBoxFrame(const CountUpAmounts& a) {
    if (!a.hasCollectible) return "none";
    if (a.items <= 0) return "disable";
    return "able";
}

std::vector<std::pair<std::string, int>> WinningsCountUp::goldBoxSlots(int items, const std::vector<int>& winningCards) {
    std::vector<std::string> names;
    if (items == 1) names = {"goldBox_collectible1"};
    else if (items > 1) names = {"goldBox2_collectible1", "goldBox2_collectible2"};
    std::vector<std::pair<std::string, int>> out;
    for (int card : winningCards) {
        // For 3 items, winning cards 2, 0, 3 and pictures for 0 and 3, card 2 is passed over, 0
        // takes the first slot and 3 the second. With no items there are no names, and the loop
        // ends at once.
        if (out.size() == names.size()) break;
        if (!CollectibleSlots::getCollectibleImage(card)) continue;
        out.emplace_back(names[out.size()], card);
    }
    return out;
}

WinningsCountUp::WinningsCountUp(rt::Loop& loop, CountUpAmounts amounts, bool mobile,
                                 std::function<void(const std::string&)> playSound)
    : m_loop(loop), m_a(amounts), m_mobile(mobile), m_playSound(std::move(playSound)) {
    for (const auto& s : kSteps) m_fields[s.field] = "0";
}

WinningsCountUp::~WinningsCountUp() { cancel(); }

// Also run by the destructor, since the scheduled steps point at this object. m_started stays set,
// so a cancelled count-up can't be started again.
void WinningsCountUp::cancel() {
    for (rt::TimerId id : m_timers) m_loop.cancelTimer(id);
    m_timers.clear();
    m_life.reset();
}

// Uses find() because operator[] would add an entry for an unknown name.
std::string WinningsCountUp::field(const std::string& name) const {
    auto it = m_fields.find(name);
    return it == m_fields.end() ? std::string() : it->second;
}

void WinningsCountUp::start() {
    if (m_started) return;
    m_started = true;
    m_queue = queueFor(m_a);
    if (m_queue.empty()) {
        showGoldBox();
        return;
    }
    if (m_mobile) {
        // Phones write every value at once, each with its sound.
        for (const auto& clip : m_queue) valueStep(clip);
        showGoldBox();
        return;
    }
    // Three clips are due at 0, 700 and 1400 ms, and the gold box opens within the third callback,
    // right after its value.
    for (std::size_t k = 0; k < m_queue.size(); ++k) {
        const bool last = k + 1 == m_queue.size();
        m_timers.push_back(m_loop.setTimeout(static_cast<double>(k) * STEP_MS,
                                             m_life.guard([this, clip = m_queue[k], last] {
                                                 valueStep(clip);
                                                 if (last) showGoldBox();
                                             })));
    }
}

void WinningsCountUp::valueStep(const std::string& clip) {
    const ClipStep* s = stepOf(clip);
    if (!s) return;
    // Recorded before changed() runs, because the screen picks the clip to show from the last
    // entry.
    m_steps.emplace_back(clip, m_loop.nowMs());
    if (m_playSound) m_playSound(s->sound);
    const std::string f = s->field;
    // Only coins get separators: 1234567 reads "1,234,567" as coins and "1234567" as XP.
    if (clip == "coinsMc") m_fields[f] = withThousands(m_a.coins);
    else if (clip == "ticketsMc") m_fields[f] = std::to_string(m_a.tickets);
    else if (clip == "xpMc") m_fields[f] = std::to_string(m_a.xp);
    else if (clip == "daubMc") m_fields[f] = std::to_string(m_a.daubs);
    else if (clip == "giftMc") m_fields[f] = std::to_string(m_a.gifts);
    else if (clip == "goldboxMc" && m_a.rareChance > 0 && m_a.items > 0) m_fields[f] = std::to_string(m_a.items);
    changed();
}

// Writes the fields directly, with no sound and no entry in the steps. The gold box field keeps
// its text when there is no collectible or no item.
void WinningsCountUp::writeFinal() {
    m_fields["coinsTxt_number"] = withThousands(m_a.coins);
    m_fields["ticketsTxt_number"] = std::to_string(m_a.tickets);
    m_fields["xpTxt_number"] = std::to_string(m_a.xp);
    m_fields["daubsTxt_number"] = std::to_string(m_a.daubs);
    m_fields["giftTxt_number"] = std::to_string(m_a.gifts);
    if (m_a.hasCollectible && m_a.items > 0) m_fields["goldboxTxt_number"] = std::to_string(m_a.items);
    changed();
}

void WinningsCountUp::skip() {
    if (m_skipped) return;
    // skip() and showGoldBox() call each other. Each sets its flag before going on, so the second
    // entry returns at once whichever came first.
    m_skipped = true;
    // Value steps already scheduled still run and play their sounds.
    writeFinal();
    showGoldBox();
}

void WinningsCountUp::showGoldBox() {
    if (m_goldBoxShown) return;
    m_goldBoxShown = true;
    // Set before changed(), as the screen reads the frame during that call.
    m_frame = goldBoxFrame(m_a);
    changed();
    // The box's clip plays to its end, then the skip writes the final values.
    skip();
}

void WinningsCountUp::changed() {
    // A copy: the observer may replace itself.
    if (auto observer = m_changed) observer();
}

} // namespace eco::summary
