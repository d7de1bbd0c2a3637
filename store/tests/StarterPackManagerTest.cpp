// The starter pack's rules over a player object held in memory: its data
// file, the starts it counts, when the offer runs, the purchase marks and
// the popup's texts.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "runtime/data/XmlDocument.h"
#include "store/StarterPackManager.h"
#include "store/StarterPackScreen.h"
#include "store/VipsManager.h"

namespace {

// Stands in for the player object. The callbacks from access() point back to this object, so it
// must outlive the managers that use them and must not move meanwhile.
struct MemorySave {
    std::map<std::string, nlohmann::json> attributes;
    int saves = 0;
    // When false, a save is still counted but its callback is not run, which is how a failed save
    // looks to the manager.
    bool saveSucceeds = true;
    store::OfferSave access() {
        store::OfferSave s;
        s.get = [this](const std::string& key) {
            auto it = attributes.find(key);
            return it == attributes.end() ? nlohmann::json() : it->second;
        };
        s.set = [this](const std::string& key, nlohmann::json value) { attributes[key] = std::move(value); };
        s.save = [this](std::function<void()> saved) {
            ++saves;
            if (saveSucceeds && saved) saved();
        };
        return s;
    }
};

// The coins entry is an amount, whereas the tickets and power-ups entries are ids of rows in the
// game data.
constexpr const char* kPackFile = R"(<starterPacks><starterPack><id>starter_pack_1</id><name>Starter</name>
<tickets>tickets_pack_2</tickets><coins>7000</coins><powerups>powerup_pack_5</powerups><price>4.99</price>
<active>1</active><main_button_text>Buy!</main_button_text><itemIOS>starter_pack_1</itemIOS></starterPack></starterPacks>)";

// Returns the document rather than its root, so the caller holds the owner while it works on the
// nodes.
rt::XmlDocumentPtr parse(const std::string& text) {
    auto parsed = rt::XmlDocument::parse(text, "test");
    EXPECT_TRUE(parsed.ok());
    return parsed.document;
}

// Both managers read the time from the same field, so moving now forward moves them together. The
// save and the clock are declared first because the managers are built from them, and vips comes
// before the manager that takes it.
struct World {
    MemorySave save;
    double now = 1'000'000;
    bool excluded = false;
    int boughtSaved = 0;
    store::VipsManager vips{save.access(), [this] { return now; }};
    store::StarterPackManager manager{save.access(), vips,
                                      store::StarterPackHooks{[this] { return now; }, [this] { return excluded; },
                                                              [this] { ++boughtSaved; }}};
    // Plays one start of the game: each call counts one more start on the same save. Calling it
    // again on one World is how the tests let starts go by.
    void start(std::int64_t days = 0, const char* file = kPackFile) {
        auto doc = parse(file);
        manager.init(days, doc->root());
    }
};

TEST(StarterPackManager, ReadsThePackOfItsDataFile) {
    auto doc = parse(kPackFile);
    const auto pack = store::readStarterPack(doc->root());
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->id, "starter_pack_1");
    EXPECT_EQ(pack->tickets, "tickets_pack_2");
    EXPECT_EQ(pack->coins, "7000");
    EXPECT_EQ(pack->powerups, "powerup_pack_5");
    EXPECT_DOUBLE_EQ(pack->price, 4.99);
    EXPECT_TRUE(pack->isActive);
    EXPECT_EQ(pack->itemIOS, "starter_pack_1");
    // No pack element, no id: no pack; no price or a bad one: never on.
    EXPECT_FALSE(store::readStarterPack(parse("<starterPacks/>")->root()));
    EXPECT_FALSE(store::readStarterPack(parse("<r><starterPack><price>1</price></starterPack></r>")->root()));
    // These packs say active 1 yet must come out inactive. They still exist as packs, unlike the
    // two above, and that difference is what the first check in the loop holds.
    for (const char* price : {"", "0", "-2", "abc"}) {
        const auto unpriced = store::readStarterPack(
            parse(std::string("<r><starterPack><id>p</id><active>1</active><price>") + price + "</price></starterPack></r>")
                ->root());
        ASSERT_TRUE(unpriced) << price;
        EXPECT_FALSE(unpriced->isActive) << price;
    }
}

// The offer by the start it is in: inactive at the first, active from the
// second to the ninth, inactive from the tenth on (the count stops at 11).
TEST(StarterPackManager, RunsFromTheSecondToTheNinthStart) {
    World w;
    // Runs past the cap on purpose: starts 12 and 13 must still read 11. The cap lies beyond the
    // ninth start, so a stopped count can't bring the offer back.
    for (int start = 1; start <= 13; ++start) {
        w.start();
        EXPECT_EQ(w.manager.sessions(), std::min(start, 11)) << start;
        EXPECT_EQ(w.manager.active(), start >= 2 && start <= 9) << start;
    }
}

TEST(StarterPackManager, OfferRuleTable) {
    struct Case {
        const char* what;
        // The count stored before init, which adds one: 1 becomes the second start and is offered,
        // 9 becomes the tenth and is not.
        std::int64_t sessions;
        // Days without an offer after a purchase. The limit itself is free again: with 3 days, a
        // purchase 2 days ago holds the offer back and one exactly 3 days ago does not.
        std::int64_t resetDays;
        double lastPurchaseDaysAgo;  // < 0: never
        bool excluded;
        const char* active;
        bool bought;
        bool expected;
    };
    const Case cases[] = {
        {"second start", 1, 0, -1, false, "1", false, true},
        {"web guest or portal", 1, 0, -1, true, "1", false, false},
        {"pack switched off", 1, 0, -1, false, "0", false, false},
        {"bought", 1, 0, -1, false, "1", true, false},
        {"purchase 2 days ago, 3 days held back", 1, 3, 2, false, "1", false, false},
        {"purchase 3 days ago, 3 days held back", 1, 3, 3, false, "1", false, true},
        {"purchase an hour ago, nothing held back", 1, 0, 1.0 / 24, false, "1", false, true},
        {"tenth start", 9, 0, -1, false, "1", false, false},
    };
    for (const Case& c : cases) {
        World w;
        w.excluded = c.excluded;
        w.save.attributes["packs"] = {{"sessions", c.sessions}};
        // A negative value leaves the entry out altogether, which is the state of a player who
        // never bought.
        if (c.lastPurchaseDaysAgo >= 0)
            w.save.attributes["packs"]["lastPurchaseTime"] = static_cast<std::int64_t>(w.now - c.lastPurchaseDaysAgo * 86400);
        if (c.bought) w.save.attributes["packs"]["starter_pack_1"] = 1;
        std::string file = kPackFile;
        // Replaces the nine characters of the opening tag and its digit, so the closing tag stays
        // and the file remains well formed.
        file.replace(file.find("<active>1"), 9, std::string("<active>") + c.active);
        w.start(c.resetDays, file.c_str());
        EXPECT_EQ(w.manager.active(), c.expected) << c.what;
    }
}

TEST(StarterPackManager, ABoughtPackIsNeverOfferedAgain) {
    World w;
    w.start();
    // The second start is needed because the offer does not run at the first, and a purchase
    // proves nothing about an offer that was never on.
    w.start();
    ASSERT_TRUE(w.manager.active());
    // Looked up once: stored as not bought.
    EXPECT_EQ(w.save.attributes["packs"]["starter_pack_1"], 0);
    w.manager.saveBoughtPack("starter_pack_1");
    EXPECT_EQ(w.save.attributes["packs"]["starter_pack_1"], 1);
    EXPECT_EQ(w.boughtSaved, 1);
    // The pack is gone at once, without waiting for another start. The start further down shows
    // that the stored mark keeps it away when the same file is read again.
    EXPECT_EQ(w.manager.pack(), nullptr);
    EXPECT_FALSE(w.manager.active());
    w.start();
    EXPECT_FALSE(w.manager.active());
    // A save that fails leaves nothing to announce.
    w.save.saveSucceeds = false;
    w.manager.saveBoughtPack("other");
    EXPECT_EQ(w.boughtSaved, 1);
    // An empty id is ignored, so no entry with an empty name gets into the player's data.
    w.manager.saveBoughtPack("");
    EXPECT_FALSE(w.save.attributes["packs"].contains(""));
}

TEST(StarterPackManager, EveryPurchaseTimeGoesToTheVipLog) {
    World w;
    w.start();
    w.manager.setLastPurchaseTime();
    // The manager keeps just the latest time, while the VIP log gains an entry for each purchase,
    // in order. A log that overwrote its last entry would fail here.
    w.now += 60;
    w.manager.setLastPurchaseTime();
    EXPECT_EQ(w.manager.lastPurchaseTime(), 1'000'060);
    EXPECT_EQ(w.vips.buys(), (std::vector<std::int64_t>{1'000'000, 1'000'060}));
}

TEST(VipsManager, AMissingLevelReadsAndStoresZero) {
    MemorySave save;
    store::VipsManager vips(save.access(), [] { return 5.0; });
    // Reading has a side effect: the first read writes the 0 it returns, so the attribute exists
    // afterwards.
    EXPECT_EQ(vips.vipLevel(), 0);
    EXPECT_EQ(save.attributes["vips"]["vipLevel"], 0);
    // Changed directly in the save, behind the manager. The next read must see 2, so the level may
    // not be cached.
    save.attributes["vips"]["vipLevel"] = 2;
    EXPECT_EQ(vips.vipLevel(), 2);
    // An unreadable log is started again, not thrown on.
    save.attributes["vips"]["buys"] = "broken";
    // The text is replaced by a new list holding only this purchase, with the clock's 5.0 stored
    // as a whole number.
    vips.addBuy();
    EXPECT_EQ(vips.buys(), std::vector<std::int64_t>{5});
}

// The level the service tells, run after run: a risen level is greeted
// ("update" the first, "new" a higher one), ten XP levels on the reminder,
// at most one popup per run, and a lower level is taken without one.
TEST(VipsManager, TheServicesLevelIsKeptAndGreetedOncePerRun) {
    using Kind = store::VipPopUpKind;
    MemorySave save;
    // keptXp is the XP level stored at the last greeting, from which the reminder counts. Greeted
    // at 6, a player at 15 is nine levels on and hears nothing, and at 16 the reminder is due.
    // Falling to level 1 leaves it at 18, even though 30 is twelve further.
    struct Step { bool newRun; std::int64_t level, xp; std::optional<Kind> due; std::int64_t keptXp; const char* why; };
    const Step steps[] = {
        {true, 0, 3, std::nullopt, 0, "no level"},
        {false, 1, 6, Kind::Update, 6, "the first level"},
        {false, 1, 40, std::nullopt, 6, "one popup per run"},
        {true, 1, 15, std::nullopt, 6, "not yet ten levels on"},
        {false, 1, 16, Kind::Remember, 16, "ten levels on"},
        {true, 2, 17, Kind::New, 17, "a higher level"},
        {true, 3, 18, Kind::New, 18, "raised again in the next run"},
        {true, 1, 30, std::nullopt, 18, "a lower level is taken as told"},
    };
    std::optional<store::VipsManager> vips;
    for (const Step& s : steps) {
        // A new run is a new manager over the same save: the stored level and XP carry over, and
        // the note that a popup was already shown does not.
        if (s.newRun || !vips) vips.emplace(save.access(), [] { return 0.0; });
        const auto due = vips->takeServiceLevel(s.level, s.xp);
        EXPECT_EQ(due, s.due) << s.why;
        // Telling the manager that the popup opened belongs to the sequence. It is called only
        // when one was due, and the XP is checked after it.
        if (due) vips->popupOpened();
        EXPECT_EQ(vips->vipLevel(), s.level) << s.why;
        EXPECT_EQ(vips->vipLevelXP(), s.keptXp) << s.why;
    }
}

TEST(UserSegments, KeepsTheDaysAndThePurchaseTime) {
    MemorySave save;
    // The clock returns a fraction, and the purchase time is kept in whole seconds: 42.4 reads
    // back as 42.
    store::UserSegments segments(save.access(), [] { return 42.4; });
    // Negative days are stored as 0, so a bad setting can't yield a time span below zero.
    segments.init(-3);
    EXPECT_EQ(save.attributes["userSegments"]["resetShowAdsTime"], 0);
    segments.init(7);
    EXPECT_EQ(save.attributes["userSegments"]["resetShowAdsTime"], 7);
    segments.setLastPurchaseTime();
    EXPECT_EQ(segments.lastPurchaseTime(), 42);
}

TEST(StarterPackTexts, PricesAndDiscount) {
    struct Case {
        // The regular price is a tenth of the three credits prices together: 20, 40 and 90 make
        // $15.00. The discount is the part saved, rounded: 4.99 of 15 leaves 66.73, shown as 67%.
        // With a regular price of 0 there is nothing to divide by, and the discount is 0%.
        double coinsFbc, ticketsFbc, powerUpsFbc, price;
        const char *shownPrice, *regular, *discount;
    };
    const Case cases[] = {
        {20, 40, 90, 4.99, "$4.99", "$15.00", "67%"},
        {20, 40, 90, 5, "$5.00", "$15.00", "67%"},
        {49, 49, 20, 2.99, "$2.99", "$11.80", "75%"},
        {0, 0, 0, 1.5, "$1.50", "$0.00", "0%"},
    };
    for (const Case& c : cases) {
        store::WrpStarterPack pack;
        pack.price = c.price;
        // The amounts are the same in each case, so the texts checked below depend only on
        // formatting, such as the comma in 12,500.
        store::StarterPackRows rows{{"coins_pack_2", 12500, c.coinsFbc}, {"tickets_pack_2", 60, c.ticketsFbc},
                                    {"powerup_pack_5", 5, c.powerUpsFbc}};
        const auto t = store::starterPackTexts(pack, rows);
        EXPECT_EQ(t.price, c.shownPrice);
        EXPECT_EQ(t.regular, c.regular);
        EXPECT_EQ(t.discount, c.discount);
        EXPECT_EQ(t.coins, "12,500");
        EXPECT_EQ(t.tickets, "60");
        EXPECT_EQ(t.powerUps, "5");
    }
    // The second argument is the number of decimals: missing ones are padded with zeros, and
    // surplus ones are rounded, not cut.
    EXPECT_EQ(store::numberText(2.5, 2), "2.50");
    EXPECT_EQ(store::numberText(66.73, 0), "67");
}

TEST(StarterPackRows, FoundInTheGameDataOrNotOffered) {
    auto game = parse(R"(<game><tokens><token id="coins_pack_2" amount="7000" price_fbc="49"/></tokens>
<tickets><ticket id="tickets_pack_2" amount="60" price_fbc="49"/></tickets>
<powerUpPackages><powerUpPackage id="powerup_pack_5" amount="5" price_fbc="20"/></powerUpPackages></game>)");
    store::WrpStarterPack pack;
    pack.id = "p";
    // The coin row is found by its amount given as text, the other two by their ids, so "7000"
    // leads to coins_pack_2.
    pack.coins = "7000";
    pack.tickets = "tickets_pack_2";
    pack.powerups = "powerup_pack_5";
    const auto rows = store::findStarterRows(game->root(), pack);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->coins.id, "coins_pack_2");
    EXPECT_EQ(rows->tickets.amount, 60);
    EXPECT_DOUBLE_EQ(rows->powerUps.priceFbc, 20);
    // One row that can't be found is enough for an empty result, though tickets and power-ups
    // still match. A pack is never shown with a part missing.
    pack.coins = "7001";
    EXPECT_FALSE(store::findStarterRows(game->root(), pack));
}

} // namespace
