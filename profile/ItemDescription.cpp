/*
 * Builds the item popup's texts and button states from plain input, with no access to the display.
 * describeItem writes one line per award condition and takes each line's progress from
 * conditionProgress, which asks counterOf where the count comes from and in.counter for its value.
 * itemButtons is separate and applies its rules from top to bottom. In both, later steps overwrite
 * earlier ones, so the order of the statements is part of the rules.
 */
#include "profile/ItemDescription.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "economy/collections/Achievements.h"
#include "profile/ProfileArt.h"

namespace profile {

namespace {

using A = eco::Achievements;

// The unsigned char parameter matters: toupper is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. An empty pattern would match at every position, hence the early return.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

std::string textOrEmpty(const DescriptionInput& in, const std::string& id) {
    return in.text ? in.text(id).value_or("") : std::string();
}

// Condition kinds mapped to counter prefixes. The weekend kinds list two, Saturday and Sunday,
// whose counts are to be added up. Kinds that depend on the level or on the condition before them
// are handled in counterOf instead.
const std::map<std::string, std::vector<std::string>>& roomCounters() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"InstantWin", {A::INSTANT_WIN}},
        {"AmountBingos", {A::BINGOS}},
        {"PlayCards", {A::PLAY_CARDS}},
        {"BingosCenter", {A::BINGOS_CENTER}},
        {"PlayRoomDays", {A::PLAY_ROOM_DAYS}},
        {"PlayRoomSaturdays", {A::PLAY_ROOM_SATURDAYS}},
        {"BingosCorner", {A::BINGOS_CORNER}},
        {"BingosB", {A::BINGOS_B}},
        {"BingosI", {A::BINGOS_I}},
        {"BingosN", {A::BINGOS_N}},
        {"BingosG", {A::BINGOS_G}},
        {"BingosO", {A::BINGOS_O}},
        {"BingosHorizontal", {A::BINGOS_HORIZONTAL}},
        {"BingosThunder", {A::BINGOS_THUNDER}},
        {"WinXBingosWeekend", {A::BINGOS_SATURDAYS, A::BINGOS_SUNDAYS}},
        {"WinXBingosMondays", {A::BINGOS_MONDAYS}},
        {"WinXBingosLast5DaysM", {A::BINGOS_LAST5_DAYS_M}},
        {"WinXBingosFirst3DaysW", {A::BINGOS_FIRST3_DAYS_W}},
        {"UseXPowerUpsWeekend", {A::POWERUPS_SATURDAYS, A::POWERUPS_SUNDAYS}},
        {"UseXPowerUpsMonday", {A::POWERUPS_MONDAYS}},
        {"UseXPowerUpsLast5DaysM", {A::POWERUPS_LAST5_DAYS_M}},
        {"UseXPowerUpsFirst3DaysW", {A::POWERUPS_FIRST3_DAYS_W}},
        {"BingoWithoutPowerUp", {A::BINGOS_WITHOUT_POWERUP}},
        {"WinXBingosDoubleDaub", {A::BINGOS_DOUBLE_DAUB}},
        {"WinXBingosSingleDaub", {A::BINGOS_SINGLE_DAUB}},
        {"WinXBingosLottery", {A::BINGOS_LOTTERY}},
        {"PlayXGamesNoBingo", {A::GAMES_WITHOUT_BINGO}},
        {"PlayXConsecutive4Cards", {A::CONSECUTIVE_GAMES_4_CARDS}},
        {"GatherCoins", {A::COINS_GAINED}},
        {"GatherExperience", {A::EXPERIENCE_GAINED}},
        {"JoinedCGatherXCoins", {A::CONSECUTIVE_COINS_GAINED}},
        {"JoinedCGatherXExperience", {A::CONSECUTIVE_EXPERIENCE_GAINED}},
    };
    return table;
}

} // namespace

// A kind found nowhere gives an empty source, for which any() is false, and conditionProgress then
// writes nothing.
CounterSource counterOf(const std::string& kind, const std::string& previousKind) {
    CounterSource source;
    if (kind == "LevelUp") {
        source.level = true;
        return source;
    }
    // This kind has no counter of its own. After "JoinedCGatherXCoins" it reads the consecutive
    // games with coins gained; as the first condition, or after another kind, its source stays
    // empty.
    if (kind == "JoinedCInXConsecutiveGames") {
        if (previousKind == "JoinedCUseXPowerUps") source.prefixes = {A::CONSECUTIVE_GAMES_WITH_POWERUPS};
        else if (previousKind == "JoinedCGatherXCoins") source.prefixes = {A::CONSECUTIVE_GAMES_COINS_GAINED};
        else if (previousKind == "JoinedCGatherXExperience") source.prefixes = {A::CONSECUTIVE_GAMES_EXPERIENCE_GAINED};
        return source;
    }
    const auto& table = roomCounters();
    if (auto it = table.find(kind); it != table.end()) source.prefixes = it->second;
    // With 6 Saturdays played and a target of 10 the progress reads 4/10, because the cap applies
    // before the target does.
    if (kind == "PlayRoomSaturdays") source.cap = 4;
    return source;
}

// The count is held to the target, so a counter of 12 against a target of 10 shows 10/10. The text
// begins with its own line break, which describeItem counts on.
std::string conditionProgress(const DescriptionInput& in, std::size_t index) {
    if (index >= in.conditions.size()) return {};
    const DescribedCondition& c = in.conditions[index];
    if (!c.countName) return {};
    const CounterSource source = counterOf(c.kind, index > 0 ? in.conditions[index - 1].kind : std::string());
    if (!source.any() || c.target <= 1) return {};
    std::int64_t value = in.counter ? in.counter(source) : 0;
    if (source.cap) value = std::min(value, *source.cap);
    return "\n" + std::to_string(std::min(value, c.target)) + "/" + std::to_string(c.target) + " " + *c.countName;
}

ItemText describeItem(const DescriptionInput& in) {
    ItemText out;
    std::size_t n = in.conditions.size();
    if (!in.rarity.empty()) {
        // An item with a rarity skips the condition loop; its description comes from the rarity
        // texts alone.
        n = 0;
        out.description = in.mystery && in.available
                              ? textOrEmpty(in, "IDS_TAVI_UNLOCK_" + in.key + "_ACHIEVEMENT_DESCRIPTION")
                              : textOrEmpty(in, "IDS_TAVI_ITEM_COLLECTION_RARITY_DESC");
        out.rarityLine = textOrEmpty(in, "IDS_TAVI_ITEM_COLLECTION_RARITY");
        replaceAll(out.rarityLine, "[RARITY]", textOrEmpty(in, "IDS_TAVI_ITEM_COLLECTION_RARITY_" + in.rarity));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const DescribedCondition& c = in.conditions[i];
        std::string line = c.kind.empty() ? std::string() : textOrEmpty(in, "IDS_TAVI_ITEM_CONDITION_" + upper(c.kind));
        // The number goes in before the room's name, so a "#" inside the name is left as it is.
        replaceAll(line, "#", std::to_string(c.target));
        const bool saturdayDisco = in.disco && in.saturday;
        // Only a single condition outside the disco names its room. With several, "Win 3 games in
        // the [ROOM]" loses the placeholder and then "in the ", leaving "Win 3 games ".
        if (!in.disco && n <= 1) {
            replaceAll(line, "[ROOM]", in.roomName);
        } else if (!in.disco) {
            replaceAll(line, "[ROOM]", "");
            replaceAll(line, "in the ", "");
        } else if (saturdayDisco) {
            // A phrase at the end of the line turns into its full stop: "Win in the [ROOM]"
            // becomes "Win .". If text follows the first dot, the dots in the line become spaces.
            replaceAll(line, "[ROOM]", "");
            replaceAll(line, "in the ", ".");
            if (const std::size_t dot = line.find('.'); dot != std::string::npos && dot + 1 < line.size())
                replaceAll(line, ".", " ");
        } else {
            replaceAll(line, "[ROOM]", textOrEmpty(in, "IDS_TAVI_ITEM_DISCO"));
        }
        replaceAll(line, "[s]", c.target == 1 ? "" : "s");
        if (c.countName) {
            // The length is taken before the progress is added. Together with the break that
            // starts the progress, this one makes the empty line.
            if (!in.disco && n <= 1 && line.size() < kShortLine) line += "\n";
            line += conditionProgress(in, i);
        }
        if (saturdayDisco && c.kind != "PlayRoomSaturdays") line += "\nGet the achievement only in Saturday!";
        // Joined conditions follow on the next line, others after an empty line; the first text
        // gets no separator.
        if (!out.description.empty()) out.description += c.kind.find("JoinedC") != std::string::npos ? "\n" : "\n\n";
        out.description += line;
    }
    // The item's own text is the fallback for an empty description. In the tutorial room it wins
    // over the conditions, but only when the locale has it.
    if (out.description.empty() || in.room == kTutorialRoom) {
        const std::string own = textOrEmpty(in, "IDS_TAVI_ITEM_" + upper(in.key));
        if (!own.empty()) out.description = own;
    }
    // Comes last, so the weekly text replaces whatever was built above.
    if (in.room == kWeeklyRoom) {
        out.description = textOrEmpty(in, "IDS_TAVI_ITEM_WEEKLY");
        replaceAll(out.description, "#", in.weeklyBingos);
    }
    return out;
}

// Each button starts out shown and enabled, so a rule that is skipped leaves it that way.
ItemButtons itemButtons(const ButtonInput& in) {
    ItemButtons b;
    // Sending takes a second copy or a free gift: with one owned and no gift it is disabled.
    b.send.enabled = in.owned >= 2 || in.freeGift != 0;
    b.request.enabled = in.owned == 0;
    if (in.tutorial) b.send.enabled = b.request.enabled = false;
    b.send.shown = b.request.shown = !(in.premium || in.hasFriend || in.room == kWeeklyRoom);
    // The tutorial's price is 0, which would hide the button here; skipping the rule keeps it
    // shown.
    if (!in.tutorial) b.buy.shown = in.price > 0 && !in.hasFriend && !in.premium;
    if (in.room == kTutorialRoom && in.owned == 0) b.buy.shown = true;
    b.value = in.price > 0 ? withThousands(in.price) : "0";
    // Blackout rooms replace the visibility set above and look at the item's coin price, not the
    // shown price.
    if (in.blackoutRoom) {
        b.buy.shown = in.roomLive && !in.premium && in.coinPrice != 0;
        b.send.shown = b.request.shown = in.roomLive && !in.premium;
    }
    if (in.standaloneWeb) b.send.shown = b.request.shown = false;
    b.buy.enabled = b.buyToken.enabled = true;
    b.buyLockShown = false;
    // At most one of the two buy buttons is left showing: the token one for rare items, the plain
    // one for the rest.
    if (in.rare) {
        b.buy.shown = false;
        b.buyToken.shown = in.price > 0 && !in.hasFriend && !in.premium;
    } else {
        b.buyToken.shown = false;
    }
    // Placed after the other visibility rules so that none of them can bring a running wheel's
    // reward back on sale.
    if (in.wheelReward && !in.wheelExpired) b.buy.shown = b.buyToken.shown = false;
    return b;
}

} // namespace profile
