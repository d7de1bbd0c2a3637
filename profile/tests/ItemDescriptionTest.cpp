// The item popup's rules: the description built from the item's award
// conditions (rarity, the disco room and its Saturday items, the "[ROOM]"
// and "in the " rewriting, separators, the short-line rule, progress
// counters with the consecutive-games lookback), and the ordered button rules.
#include <gtest/gtest.h>

#include <map>

#include "economy/collections/Achievements.h"
#include "profile/ItemDescription.h"

namespace profile {
namespace {

using A = eco::Achievements;

// The only texts these tests know. The target replaces #, [s] becomes a plural s unless the target
// is 1, and [ROOM] takes the room's name. Condition kinds and the tutorial item's key stand in
// upper case within the id, while the rarity and the key of the unlock text keep their own case.
const std::map<std::string, std::string>& texts() {
    static const std::map<std::string, std::string> t = {
        {"IDS_TAVI_ITEM_CONDITION_AMOUNTBINGOS", "Win # bingo[s] in the [ROOM]"},
        {"IDS_TAVI_ITEM_CONDITION_PLAYCARDS", "Play # card[s] in the [ROOM]"},
        {"IDS_TAVI_ITEM_CONDITION_PLAYROOMSATURDAYS", "Play # Saturday[s] in the [ROOM]"},
        {"IDS_TAVI_ITEM_CONDITION_JOINEDCGATHERXCOINS", "Gather # coins"},
        {"IDS_TAVI_ITEM_CONDITION_JOINEDCINXCONSECUTIVEGAMES", "in # games in a row"},
        {"IDS_TAVI_ITEM_CONDITION_BINGOSCENTER", "Win # bingo[s] in the [ROOM] with the center"},
        {"IDS_TAVI_ITEM_CONDITION_LONG", "Win a bingo before the fortieth ball is called in the [ROOM]"},
        {"IDS_TAVI_ITEM_DISCO", "Disco Room"},
        {"IDS_TAVI_ITEM_COLLECTION_RARITY_DESC", "Found by luck in any round."},
        {"IDS_TAVI_ITEM_COLLECTION_RARITY", "Rarity: [RARITY]"},
        {"IDS_TAVI_ITEM_COLLECTION_RARITY_rare", "Rare"},
        {"IDS_TAVI_UNLOCK_m1_ACHIEVEMENT_DESCRIPTION", "You found the mask."},
        {"IDS_TAVI_ITEM_T1", "Buy me, it is free."},
        {"IDS_TAVI_ITEM_WEEKLY", "Win # bingos this week."},
    };
    return t;
}

// The common start of the description cases: an ordinary room, no conditions and no flags set. The
// counter is missing here, because it depends on the case and is added in the loop.
DescriptionInput base() {
    DescriptionInput in;
    in.key = "k";
    in.room = 2;
    in.roomName = "Ruby Room";
    in.weeklyBingos = "30";
    // An unknown id gives no value, not an empty text, so the two can be told apart.
    in.text = [](const std::string& id) -> std::optional<std::string> {
        auto it = texts().find(id);
        return it == texts().end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    return in;
}

TEST(ItemDescription, DescriptionsFromConditions) {
    struct Case {
        const char* what;
        std::function<void(DescriptionInput&)> set;
        std::map<std::string, std::int64_t> counters;  // by prefix
        std::string description;
        std::string rarity;
    };
    // The kind doubles as the count name, which is why the expected progress lines end in it, as
    // in "3/10 AmountBingos". Passing false leaves the count name out and with it the progress.
    const auto cond = [](const char* kind, std::int64_t x, bool counted = true) {
        return DescribedCondition{kind, x, counted ? std::optional<std::string>(kind) : std::nullopt};
    };
    // After a single short line the extra line break comes with the count name, not with the
    // progress: a target of 1 shows no progress but still ends in a break, while the condition
    // without a count name ends without one. "Win 10 bingos in the Ruby Room" has 30 characters
    // and counts as short; the long text has 63.
    const std::vector<Case> cases = {
        {"one counted condition, short line: an empty line, then the progress",
         [&](DescriptionInput& in) { in.conditions = {cond("AmountBingos", 10)}; }, {{A::BINGOS, 3}},
         "Win 10 bingos in the Ruby Room\n\n3/10 AmountBingos", ""},
        {"the progress stops at the target", [&](DescriptionInput& in) { in.conditions = {cond("AmountBingos", 10)}; },
         {{A::BINGOS, 12}}, "Win 10 bingos in the Ruby Room\n\n10/10 AmountBingos", ""},
        {"a target of 1: no progress and no plural", [&](DescriptionInput& in) { in.conditions = {cond("AmountBingos", 1)}; },
         {{A::BINGOS, 0}}, "Win 1 bingo in the Ruby Room\n", ""},
        {"no count name: no progress", [&](DescriptionInput& in) { in.conditions = {cond("AmountBingos", 10, false)}; },
         {{A::BINGOS, 3}}, "Win 10 bingos in the Ruby Room", ""},
        {"a line of 44 characters or more gets no empty line",
         [&](DescriptionInput& in) { in.conditions = {{"Long", 5, std::string("Rounds")}}; }, {},
         "Win a bingo before the fortieth ball is called in the Ruby Room", ""},
        {"two conditions: the room and \"in the \" go, an empty line between",
         [&](DescriptionInput& in) { in.conditions = {cond("AmountBingos", 5, false), cond("PlayCards", 20, false)}; }, {},
         "Win 5 bingos \n\nPlay 20 cards ", ""},
        {"a joined condition follows after one line break; its games read the coins counter before it",
         [&](DescriptionInput& in) {
             // The order matters: the games condition takes its counter from the condition before
             // it, here the gathered coins, and so shows 2/3. Placed first, as in the next case,
             // it has nothing to look back to.
             in.conditions = {cond("JoinedCGatherXCoins", 500), cond("JoinedCInXConsecutiveGames", 3)};
         },
         {{A::CONSECUTIVE_COINS_GAINED, 120}, {A::CONSECUTIVE_GAMES_COINS_GAINED, 2}},
         "Gather 500 coins\n120/500 JoinedCGatherXCoins\nin 3 games in a row\n2/3 JoinedCInXConsecutiveGames", ""},
        {"consecutive games placed first have no counter",
         [&](DescriptionInput& in) { in.conditions = {cond("JoinedCInXConsecutiveGames", 3)}; },
         {{A::CONSECUTIVE_GAMES_COINS_GAINED, 2}}, "in 3 games in a row\n", ""},
        {"Saturdays count at most 4", [&](DescriptionInput& in) { in.conditions = {cond("PlayRoomSaturdays", 5)}; },
         {{A::PLAY_ROOM_SATURDAYS, 6}}, "Play 5 Saturdays in the Ruby Room\n\n4/5 PlayRoomSaturdays", ""},
        {"a disco item names the disco room",
         [&](DescriptionInput& in) {
             // The base input still says "Ruby Room", so the expected text shows that the disco
             // flag overrides the room's name.
             in.disco = true;
             in.conditions = {cond("AmountBingos", 5, false)};
         },
         {}, "Win 5 bingos in the Disco Room", ""},
        {"a disco Saturday item: \"in the \" becomes a dot, kept at the end of the line, and the Saturday note",
         [&](DescriptionInput& in) {
             // "in the " turns into the dot and the room's name goes, which leaves "Win 5 bingos
             // ." with the blank before the dot kept.
             in.disco = in.saturday = true;
             in.conditions = {cond("AmountBingos", 5, false)};
         },
         {}, "Win 5 bingos .\nGet the achievement only in Saturday!", ""},
        {"a disco Saturday item with text after the dot: every dot becomes a blank",
         [&](DescriptionInput& in) {
             // Here the text runs on after the room, so the dot is not at the end and becomes a
             // blank. Together with the blanks on both sides that makes the three in the expected
             // line.
             in.disco = in.saturday = true;
             in.conditions = {cond("BingosCenter", 5, false)};
         },
         {}, "Win 5 bingos   with the center\nGet the achievement only in Saturday!", ""},
        {"a disco Saturday item of the Saturdays kind has no note",
         [&](DescriptionInput& in) {
             // Same flags as the two cases above; only the kind of condition differs, and that
             // alone removes the note.
             in.disco = in.saturday = true;
             in.conditions = {cond("PlayRoomSaturdays", 2, false)};
         },
         {}, "Play 2 Saturdays .", ""},
        {"a rarity lists no conditions",
         [&](DescriptionInput& in) {
             // The condition is a counted one that would give both a line and progress, so its
             // absence from the result is down to the rarity.
             in.rarity = "rare";
             in.conditions = {cond("AmountBingos", 5)};
         },
         {}, "Found by luck in any round.", "Rarity: Rare"},
        {"an owned mystery item with a rarity shows its unlock text",
         [&](DescriptionInput& in) {
             // The key picks the unlock text, which takes the place of the general rarity
             // description; the rarity line is built all the same.
             in.key = "m1";
             in.rarity = "rare";
             in.mystery = in.available = true;
         },
         {}, "You found the mask.", "Rarity: Rare"},
        {"a tutorial item takes its own text over its conditions",
         [&](DescriptionInput& in) {
             // The text is found through the key, as IDS_TAVI_ITEM_T1, and the room has to be the
             // tutorial's.
             in.key = "t1";
             in.room = kTutorialRoom;
             in.conditions = {cond("AmountBingos", 5, false)};
         },
         {}, "Buy me, it is free.", ""},
        {"the weekly collection's text with the game data's bingos",
         [&](DescriptionInput& in) {
             // The 30 comes from weeklyBingos in the base input; the condition's own 5 must not
             // show up.
             in.room = kWeeklyRoom;
             in.conditions = {cond("AmountBingos", 5)};
         },
         {}, "Win 30 bingos this week.", ""},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, so that flags set by one do not reach the next.
        DescriptionInput in = base();
        c.set(in);
        // Adds up the case's counters over all prefixes asked for, and a prefix the case does not
        // list counts as 0. Since it is set after the case's own changes, a case can influence it
        // only through its counters map.
        in.counter = [&](const CounterSource& source) {
            std::int64_t sum = 0;
            for (const auto& p : source.prefixes)
                if (auto it = c.counters.find(p); it != c.counters.end()) sum += it->second;
            return sum;
        };
        const ItemText out = describeItem(in);
        EXPECT_EQ(out.description, c.description) << c.what;
        EXPECT_EQ(out.rarityLine, c.rarity) << c.what;
    }
}

TEST(ItemDescription, CounterSources) {
    // A level condition is marked by a flag, where the other kinds name counter prefixes.
    EXPECT_TRUE(counterOf("LevelUp", "").level);
    // Two prefixes for one condition: Saturday and Sunday bingos are separate counters, so a
    // reader has to sum them.
    EXPECT_EQ(counterOf("WinXBingosWeekend", "").prefixes, (std::vector<std::string>{A::BINGOS_SATURDAYS, A::BINGOS_SUNDAYS}));
    // The second argument is the kind of the condition before. Using power-ups has no counter of
    // its own, as the loop below checks, yet it still decides which games counter the following
    // condition reads.
    EXPECT_EQ(counterOf("JoinedCInXConsecutiveGames", "JoinedCUseXPowerUps").prefixes,
              std::vector<std::string>{A::CONSECUTIVE_GAMES_WITH_POWERUPS});
    EXPECT_EQ(counterOf("JoinedCInXConsecutiveGames", "JoinedCGatherXExperience").prefixes,
              std::vector<std::string>{A::CONSECUTIVE_GAMES_EXPERIENCE_GAINED});
    // Kinds without a counter, among them one that is simply unknown: it must give an empty
    // source.
    for (const char* none : {"1Place", "EarnCoins", "JoinedCUseXPowerUps", "SomethingNew"})
        EXPECT_FALSE(counterOf(none, "").any()) << none;
    // A condition before it is not enough; one that is not a joined kind gives the games condition
    // no counter.
    EXPECT_FALSE(counterOf("JoinedCInXConsecutiveGames", "AmountBingos").any());
}

TEST(ItemDescription, ButtonRulesInOrder) {
    struct Case {
        const char* what;
        std::function<void(ButtonInput&)> set;
        // Shown and enabled are separate answers, and a hidden button can still be enabled: in the
        // weekly room the request button is expected hidden but enabled.
        bool send, sendOn, request, requestOn, buy, buyToken;
        std::string value;
    };
    // Read each case against the untouched input, which owns no copy: send shown but disabled,
    // request enabled, buy shown, value "1,500". Sending takes a second copy or a free gift, and
    // requesting takes having none.
    const std::vector<Case> cases = {
        {"one copy, not a free gift: send and request shown, both disabled; buy shows", [](ButtonInput& in) { in.owned = 1; },
         true, false, true, false, true, false, "1,500"},
        {"two copies: send enabled", [](ButtonInput& in) { in.owned = 2; }, true, true, true, false, true, false, "1,500"},
        {"no copy: request enabled; a free gift: send enabled",
         [](ButtonInput& in) { in.freeGift = 1; }, true, true, true, true, true, false, "1,500"},
        {"premium: no send, request nor buy", [](ButtonInput& in) { in.premium = true; }, false, false, false, true, false,
         false, "1,500"},
        {"a friend's: nothing to buy or send", [](ButtonInput& in) { in.hasFriend = true; }, false, false, false, true, false,
         false, "1,500"},
        {"the weekly room: no send nor request", [](ButtonInput& in) { in.room = kWeeklyRoom; }, false, false, false, true,
         true, false, "1,500"},
        {"price 0: no buy", [](ButtonInput& in) { in.price = in.coinPrice = 0; }, true, false, true, true, false, false, "0"},
        {"an unowned tutorial item shows buy even at 0",
         [](ButtonInput& in) {
             // The same zero prices hide buy in the case above; the tutorial room is what brings
             // it back.
             in.room = kTutorialRoom;
             in.price = in.coinPrice = 0;
         },
         true, false, true, true, true, false, "0"},
        {"tutorial mode: buy stays, send and request disabled, shows 0",
         [](ButtonInput& in) {
             // Only price is 0 and coinPrice stays 1500, so the "0" shown comes from price.
             // Request is disabled although no copy is owned.
             in.tutorial = true;
             in.price = 0;
             in.room = kTutorialRoom;
         },
         true, false, true, false, true, false, "0"},
        {"a blackout room no longer live: no buy, send nor request",
         [](ButtonInput& in) {
             // Both settings are needed to hide the buttons: the next case sets blackoutRoom alone
             // and gets all three back.
             in.blackoutRoom = true;
             in.roomLive = false;
         },
         false, false, false, true, false, false, "1,500"},
        {"a live blackout room with a coin price shows buy",
         [](ButtonInput& in) { in.blackoutRoom = true; }, true, false, true, true, true, false, "1,500"},
        {"the standalone web page: no send nor request", [](ButtonInput& in) { in.standaloneWeb = true; }, false, false,
         false, true, true, false, "1,500"},
        {"a rare item: only the medal button, with the medal price",
         [](ButtonInput& in) {
             // The coin price stays 1500, so the value "40" proves that price is the one
             // displayed. The medal button replaces buy, while send and request stay as they are
             // for other items.
             in.rare = true;
             in.price = 40;
         },
         true, false, true, true, false, true, "40"},
        {"a wheel reward while the wheel's collection runs: no buy",
         [](ButtonInput& in) { in.wheelReward = true; }, true, false, true, true, false, false, "1,500"},
        {"a wheel reward once the wheel's collection ended: buy",
         [](ButtonInput& in) {
             // The reward flag alone hides buy, as the case above shows; the expired flag lifts
             // that again.
             in.wheelReward = true;
             in.wheelExpired = true;
         },
         true, false, true, true, true, false, "1,500"},
    };
    for (const Case& c : cases) {
        ButtonInput in;
        in.room = 2;
        // Set before the case's changes so that a case can override either price on its own.
        in.price = in.coinPrice = 1500;
        c.set(in);
        const ItemButtons b = itemButtons(in);
        EXPECT_EQ(b.send.shown, c.send) << c.what;
        EXPECT_EQ(b.send.enabled, c.sendOn) << c.what;
        EXPECT_EQ(b.request.shown, c.request) << c.what;
        EXPECT_EQ(b.request.enabled, c.requestOn) << c.what;
        EXPECT_EQ(b.buy.shown, c.buy) << c.what;
        EXPECT_EQ(b.buyToken.shown, c.buyToken) << c.what;
        // The same for all cases: buying is withheld by hiding a button, not by disabling it or
        // showing the lock.
        EXPECT_TRUE(b.buy.enabled && b.buyToken.enabled) << c.what;
        EXPECT_FALSE(b.buyLockShown) << c.what;
        EXPECT_EQ(b.value, c.value) << c.what;
    }
}

} // namespace
} // namespace profile
