#pragma once
// The texts and buttons of the item popup, worked out from the item and
// the player's figures alone: the description built from the item's award
// conditions with the player's progress on each, the rarity line, and which
// buy, send and request buttons show and answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace profile {

inline constexpr std::uint32_t kWeeklyRoom = 0;
inline constexpr std::uint32_t kTutorialRoom = 200;
// A single condition's text shorter than this gets an empty line before its progress.
inline constexpr std::size_t kShortLine = 44;

// Where a condition's progress counter comes from: the player's level, or
// the sum of per-room achievement counters (their stored prefixes), capped.
struct CounterSource {
    bool level = false;
    std::vector<std::string> prefixes;
    std::optional<std::int64_t> cap;
    bool any() const { return level || !prefixes.empty(); }
};

// The counter of a condition kind; a joined-games kind reads the counter of
// the kind before it (empty for the first condition).
CounterSource counterOf(const std::string& kind, const std::string& previousKind);

struct DescribedCondition {
    std::string kind;
    std::int64_t target = 0;
    std::optional<std::string> countName;
};

struct DescriptionInput {
    std::string key;
    std::string rarity;
    std::uint32_t room = 0;
    bool mystery = false;
    bool available = false;
    bool disco = false;     // the item belongs to the live disco room
    bool saturday = false;  // shown on Saturdays
    std::string roomName;
    std::string weeklyBingos;  // the weekly collection's bingo count
    std::vector<DescribedCondition> conditions;
    // The locale's text of an id; none when it has none.
    std::function<std::optional<std::string>(const std::string& id)> text;
    // The counter a source reads, for the item's room.
    std::function<std::int64_t(const CounterSource& source)> counter;
};

struct ItemText {
    std::string description;
    std::string rarityLine;
};

// "\n3/10 AmountBingos", or "" when the condition has no counter, no count
// name or a target of 1.
std::string conditionProgress(const DescriptionInput& in, std::size_t index);
ItemText describeItem(const DescriptionInput& in);

struct ButtonState {
    bool shown = true;
    bool enabled = true;
};

struct ButtonInput {
    std::int64_t owned = 0;
    std::uint32_t freeGift = 0;
    bool tutorial = false;
    bool premium = false;
    bool hasFriend = false;
    std::uint32_t room = 0;
    std::int64_t price = 0;       // as shown: coins, medals for a rare item, 0 in the tutorial
    std::uint32_t coinPrice = 0;  // the item's coin price
    bool blackoutRoom = false;
    bool roomLive = true;
    bool standaloneWeb = false;
    bool rare = false;
    bool wheelReward = false;
    bool wheelExpired = false;
};

struct ItemButtons {
    ButtonState send, request, buy, buyToken;
    std::string value;  // the price on both buy buttons, "1,500"
    bool buyLockShown = false;
};

// The buttons by their rules, applied in order (a later rule overrides an
// earlier one for the same button).
ItemButtons itemButtons(const ButtonInput& in);

} // namespace profile
