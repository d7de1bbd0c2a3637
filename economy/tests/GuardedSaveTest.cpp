// The guarded save of every stored counter: which changes are journalled,
// the indicator's flags, one saving-error popup per kind, the registry
// lines, the retry and the journal off.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/BingoMedal.h"
#include "framework/util/NumberUtil.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/Coins.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "runtime/data/XmlDocument.h"
#include "service/StoredCounter.h"

namespace eco {
namespace {

using nlohmann::json;
using testing::EconomyWorld;

// Builds a progression of n empty levels, just enough for XP::init to read; levels(2) gives two
// level elements.
rt::XmlDocumentPtr levels(int n) {
    std::string text = "<levelProgression><levels tutorialCoinsReward=\"500\">";
    for (int i = 0; i < n; ++i) text += "<level/>";
    text += "</levels></levelProgression>";
    auto doc = rt::XmlDocument::parse(text);
    return doc.document;
}

// The counters under test, all on one kit. Order matters here: tickets takes xp and smilies takes
// coins, so those are declared before them, and doc comes first so that it outlives the xp
// initialised from its root.
struct Managers {
    explicit Managers(EconomyWorld& w)
        : xp(*w.kit), tickets(*w.kit, xp), medals(*w.kit), powerUps(*w.kit, PowerUpSources{}),
          coins(*w.kit, CoinServices{}), smilies(*w.kit, coins, SmileySources{}) {
        doc = levels(10);
        xp.init(doc->root());
    }
    rt::XmlDocumentPtr doc;
    XP xp;
    Tickets tickets;
    BingoMedal medals;
    PowerUps powerUps;
    Coins coins;
    Smilies smilies;
};

TEST(GuardedSaveTest, WhichChangesAreJournalledPerKindAndSign) {
    // The before step sets the stored value and is confirmed by a save; only what change does is
    // compared with entries.
    struct Case {
        const char* name;
        std::function<void(Managers&)> before, change;
        const char* property;
        std::vector<json> entries;
    };
    // The journal holds the increase and not the new total: tickets going from 10 to 15 leave 5.
    // Decreases leave nothing, and neither does a ticket count set where no field existed. XP and
    // power-ups journal the amount asked for, so even adding 0 leaves an entry, while setXPDirect
    // leaves none.
    const std::vector<Case> cases{
        {"tickets raised by 5", [](Managers& m) { m.tickets.setTickets(10); }, [](Managers& m) { m.tickets.addTickets(5); },
         "tickets", {json(5)}},
        {"tickets lowered", [](Managers& m) { m.tickets.setTickets(10); }, [](Managers& m) { m.tickets.addTickets(-3); },
         "tickets", {}},
        {"tickets kept", [](Managers& m) { m.tickets.setTickets(10); }, [](Managers& m) { m.tickets.setTickets(10); },
         "tickets", {}},
        {"tickets with no field yet", [](Managers&) {}, [](Managers& m) { m.tickets.setTickets(7); }, "tickets", {}},
        {"medals earned 5", [](Managers&) {}, [](Managers& m) { m.medals.addBingoMedals(5); }, "bingoMedals",
         {json(5)}},
        {"medals spent", [](Managers& m) { m.medals.setBingoMedals(9); }, [](Managers& m) { m.medals.addBingoMedals(-4); },
         "bingoMedals", {}},
        {"xp added, amount asked for", [](Managers&) {}, [](Managers& m) { m.xp.addXP(40); }, "xp", {json(40)}},
        {"xp added 0", [](Managers&) {}, [](Managers& m) { m.xp.addXP(0); }, "xp", {json(0)}},
        {"xp set directly", [](Managers&) {}, [](Managers& m) { m.xp.setXPDirect(40); }, "xp", {}},
        {"power-up added 0", [](Managers&) {}, [](Managers& m) { m.powerUps.add("double_xp", 0); }, "powerUps",
         {json{{"key", "double_xp"}, {"double_xp", 0}}}},
        {"power-up removed", [](Managers& m) { m.powerUps.add("randomizer", 2); },
         [](Managers& m) { m.powerUps.remove("randomizer"); }, "powerUps", {}},
        {"smiley added", [](Managers&) {}, [](Managers& m) { m.smilies.add("wink"); }, "smilies", {}},
    };
    for (const Case& c : cases) {
        EconomyWorld w;
        Managers m(w);
        c.before(m);
        // Confirms the preparation and empties the journal, so no entry of it can be mistaken for
        // one of the change.
        w.save.succeed();
        ASSERT_EQ(w.journal->length(), 0) << c.name;
        c.change(m);
        EXPECT_EQ(w.entries(c.property), c.entries) << c.name;
        w.save.succeed();
        EXPECT_EQ(w.journal->length(), 0) << c.name << ": a confirmed save drops what it carried";
        EXPECT_EQ(w.indicator.flags, 0) << c.name;
    }
}

TEST(GuardedSaveTest, GuardedKindsOpenOnePopupWhileTheCallersHearEveryError) {
    struct Case {
        const char* name;
        // The second argument is the caller's error callback; the power-ups case ignores it, so
        // its error count stays 0.
        std::function<void(Managers&, std::function<void()>)> change;
        const char* registry;  // "" for none
        bool callerHearsErrors;
        // 0 for XP, whose own flag is taken down when the save fails; the other kinds keep theirs
        // up while the popup is open.
        int flagWhileOpen;
        const char* message;
    };
    const std::vector<Case> cases{
        {"tickets", [](Managers& m, std::function<void()> e) { m.tickets.addTickets(5, {}, e); },
         "Error saving tickets. User should have: ", true, FLAG_TICKETS, "tickets"},
        {"medals", [](Managers& m, std::function<void()> e) { m.medals.addBingoMedals(5, {}, e); },
         "Error saving Bingo Medals. User should have: ", true, FLAG_BINGO_MEDALS, "bingo medals"},
        {"xp", [](Managers& m, std::function<void()> e) { m.xp.addXP(5, {}, e); }, "", false, 0, "XP"},
        {"power-ups", [](Managers& m, std::function<void()>) { m.powerUps.add("gift_box", 1); }, "", false,
         FLAG_POWERUPS, "powerups"},
    };
    for (const Case& c : cases) {
        EconomyWorld w;
        Managers m(w);
        int errors = 0;
        c.change(m, [&] { ++errors; });
        // fail() leaves the request pending, so the second call reports the same request again.
        // Callers that hear errors count 2 and the registry gets two lines, but the popup already
        // open keeps a second one from opening.
        w.save.fail();
        w.save.fail();
        ASSERT_EQ(w.popups.opened.size(), 1u) << c.name;
        EXPECT_EQ(w.popups.opened[0].title, "Saving Data Error");
        EXPECT_EQ(w.popups.opened[0].message, savingErrorMessage(c.message));
        EXPECT_EQ(errors, c.callerHearsErrors ? 2 : 0) << c.name;
        if (*c.registry) {
            EXPECT_EQ(w.registryErrors(c.registry), 2) << c.name;
        }
        if (c.flagWhileOpen) {
            EXPECT_TRUE(w.indicator.has(c.flagWhileOpen)) << c.name;
        }
        EXPECT_EQ(w.journal->length(), 1) << c.name << ": the entry stays until a save stores the change";

        // The retry fails again: the popup opens again.
        w.popups.retryLast();
        // The first request is still pending and fails along with this attempt, yet only one more
        // popup may open, which makes 2 in all.
        w.save.fail();
        EXPECT_EQ(w.popups.opened.size(), 2u) << c.name;
        w.popups.retryLast();
        w.save.succeed();
        EXPECT_EQ(w.journal->length(), 0) << c.name;
        // A mask of 0 would pass whatever the flags are, so the XP case checks FLAG_XP in its
        // place.
        EXPECT_FALSE(w.indicator.has(c.flagWhileOpen ? c.flagWhileOpen : FLAG_XP)) << c.name;
    }
}

TEST(GuardedSaveTest, XpErrorSwapsItsFlagForTheErrorFlagAndTheRetryClearsIt) {
    EconomyWorld w;
    Managers m(w);
    m.xp.addXP(30);
    w.save.fail();
    EXPECT_FALSE(w.indicator.has(FLAG_XP));
    EXPECT_TRUE(w.indicator.has(FLAG_ERROR));
    // The flags are checked straight after this without running the loop: online, the retry starts
    // its save inside the call.
    w.popups.retryLast();
    EXPECT_FALSE(w.indicator.has(FLAG_ERROR));
    EXPECT_TRUE(w.indicator.has(FLAG_XP));
    EXPECT_EQ(w.entries("xp").size(), 1u) << "the retry sets the remembered value, it adds nothing";
    w.save.succeed();
    EXPECT_EQ(m.xp.xp(), 30u);
}

TEST(GuardedSaveTest, ARetriedPowerUpAddCountsOnceAndJournalsOnce) {
    EconomyWorld w;
    Managers m(w);
    // The retry must repeat the save and not the addition; a second addition would leave 6 here
    // and in the saved properties.
    m.powerUps.add("single_cover", 3);
    w.save.fail();
    w.popups.retryLast();
    w.save.succeed();
    EXPECT_EQ(m.powerUps.count("single_cover"), 3);
    EXPECT_EQ(w.save.commonProperties()["powerUps"]["single_cover"], 3);
    EXPECT_EQ(w.journal->length(), 0);
}

TEST(GuardedSaveTest, OfflineTheEntryStaysUntilALaterSaveCarriesItAndTheRetryWaits) {
    EconomyWorld w;
    Managers m(w);
    w.save.online = false;
    int done = 0;
    m.tickets.addTickets(4, [&] { ++done; });
    ASSERT_EQ(w.popups.opened.size(), 1u) << "offline the error comes inside the call";
    // Each addition keeps its own entry, 4 and 6, and they are not merged into 10.
    m.tickets.addTickets(6);  // also fails at once; the popup is already open
    EXPECT_EQ(w.popups.opened.size(), 1u);
    EXPECT_EQ(w.entries("tickets"), (std::vector<json>{json(4), json(6)}));

    // Taken after both refused requests, so the later comparisons count only what the retry sends.
    const int before = w.save.requests;
    w.popups.retryLast();
    w.loop.advanceMs(5000);
    EXPECT_EQ(w.save.requests, before) << "the retry waits for the connection";
    w.save.online = true;
    // The waiting retry looks at the connection again as the loop's time passes, so it needs this
    // time to notice the change. It then sends one request, not one for each failed addition.
    w.loop.advanceMs(2100);
    EXPECT_EQ(w.save.requests, before + 1);
    w.save.succeed();
    // The retry kept the first addition's success callback, and it runs once. The save carries the
    // whole count, 4 + 6 = 10, which is why it can clear both entries.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.journal->length(), 0) << "the confirmed save carried the entry whose own request failed";
    EXPECT_EQ(m.tickets.tickets(), 10);
}

TEST(GuardedSaveTest, ADismissedPopupKeepsTheChangeWrittenAndJournalled) {
    EconomyWorld w;
    Managers m(w);
    m.medals.setBingoMedals(1);
    w.save.succeed();
    w.save.online = false;
    m.medals.addBingoMedals(2);
    ASSERT_EQ(w.popups.opened.size(), 1u);
    // Dismissing gives up the retry but not the change: 1 + 2 = 3 stays in the properties to be
    // saved, and the journal keeps the increase of 2.
    w.popups.opened.back().dismissed();
    EXPECT_EQ(w.save.commonProperties()["bingoMedals"]["bingoMedals"], 3);
    EXPECT_EQ(w.entries("bingoMedals"), std::vector<json>{json(2)});
    m.medals.addBingoMedals(1);
    EXPECT_EQ(w.popups.opened.size(), 2u) << "once dismissed, the next error may open it again";
}

TEST(GuardedSaveTest, AnOutOfRangeStoredMedalCountIsHeldInRange) {
    EconomyWorld w;
    Managers m(w);
    // Written straight into the properties, past the manager, to stand for a stored value no whole
    // number type can hold.
    w.save.commonProperties()["bingoMedals"] = json{{"bingoMedals", 1e300}};
    m.medals.addBingoMedals(1);
    const std::int64_t most = fw::NumberUtil::MAX_WHOLE_COUNT;
    // The stored value is first held to MAX_WHOLE_COUNT and the one medal is then added, which
    // gives most + 1. The journal takes the 1 from the change itself.
    EXPECT_EQ(w.save.commonProperties()["bingoMedals"]["bingoMedals"].get<std::int64_t>(), most + 1);
    EXPECT_EQ(w.entries("bingoMedals"), std::vector<json>{json(1)}) << "the increase, not a wrapped difference";
}

// The journal is an addition to the save and not a step it depends on: flags, callbacks and stored
// values must work the same without it.
TEST(GuardedSaveTest, WithTheJournalOffEverythingButTheJournalRuns) {
    EconomyWorld w(false);
    Managers m(w);
    int done = 0;
    m.tickets.addTickets(5, [&] { ++done; });
    m.xp.addXP(20, [&] { ++done; });
    m.powerUps.add("randomizer", 1, [&] { ++done; });
    m.medals.addBingoMedals(2, [&] { ++done; });
    EXPECT_EQ(w.journal->length(), 0);
    EXPECT_TRUE(w.indicator.has(FLAG_TICKETS | FLAG_XP | FLAG_POWERUPS | FLAG_BINGO_MEDALS));
    // All four requests are pending by now, so this single call runs the four success callbacks
    // and lowers each kind's flag.
    w.save.succeed();
    EXPECT_EQ(done, 4);
    EXPECT_EQ(w.indicator.flags, 0);
    EXPECT_EQ(svc::counterValue(w.save.commonProperties()["xp"]), 20);
}

} // namespace
} // namespace eco
