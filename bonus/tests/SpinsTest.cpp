// The spin count: journalled rises, refused spending past zero, the failed
// save's registry line, popup and retry, the replay of a journal that
// outlived its run, and the event bus its counters listen to.
#include <gtest/gtest.h>

#include "BonusWorld.h"
#include "bonus/EventManager.h"
#include "bonus/Spins.h"
#include "framework/dev/Dev.h"

namespace bonus {
namespace {

using testing::BonusWorld;

// Runs Spins against a test world whose save is settled by hand: a change updates the count at
// once and asks for a save, and the test then plays the server with save.succeed() or save.fail().
// Between those two steps the journal, the indicator flags, the registry and the popups show what
// a pending or failed save leaves behind. The replay test carries the journal's data from one
// world into a second to imitate a restart, and the event bus is tested without any world.
struct SpinsWorld : ::testing::Test, BonusWorld {
    Spins spins{*kit};
};

TEST_F(SpinsWorld, AReadOfANewPlayerGivesZeroAndLeavesAnEmptyRecord) {
    EXPECT_EQ(spins.count(), 0);
    EXPECT_EQ(save.attribute("spins"), nlohmann::json::object());
}

TEST_F(SpinsWorld, RisesAreJournalledUntilTheSaveCarriesThem) {
    struct Case {
        std::int32_t from, change;
        bool accepted;
        std::vector<nlohmann::json> journalled;
    };
    // The journal holds the change, not the new total: 3 + 5 is stored as 5. A fall or a change of
    // zero is saved without an entry.
    const std::vector<Case> cases = {
        {3, 5, true, {5}},
        {3, -1, true, {}},
        {3, 0, true, {}},
        {0, -1, false, {}},  // never below zero
        {1, -2, false, {}},
    };
    for (const Case& c : cases) {
        // Set on the record directly, so the starting count leaves no journal entry; the request
        // counter is read after it.
        save.setAttribute("spins", nlohmann::json{{"spins", c.from}});
        const int requests = save.requests;
        EXPECT_EQ(spins.add(c.change), c.accepted) << c.from << " + " << c.change;
        EXPECT_EQ(entries("spins"), c.journalled) << c.from << " + " << c.change;
        EXPECT_EQ(spins.count(), c.accepted ? c.from + c.change : c.from);
        // A refused change asks for no save, while an accepted change of zero still does.
        EXPECT_EQ(save.requests, requests + (c.accepted ? 1 : 0));
        EXPECT_EQ((indicator.flags & eco::FLAG_SPINS) != 0, c.accepted);
        save.succeed();
        EXPECT_TRUE(entries("spins").empty()) << "the confirmed save drops the entry";
        EXPECT_EQ(indicator.flags & eco::FLAG_SPINS, 0);
    }
}

TEST_F(SpinsWorld, AFailedSaveShowsOnePopupWhoseRetrySavesTheCountAgain) {
    int completed = 0, failed = 0;
    spins.setCount(7, [&] { ++completed; }, [&] { ++failed; });
    save.fail();
    const std::string line = "Error saving spins. User should have: 7";
    EXPECT_EQ(failed, 1);
    EXPECT_NE(indicator.flags & eco::FLAG_ERROR, 0);
    EXPECT_EQ(registryErrors(line), 1);
    ASSERT_EQ(popups.opened.size(), 1u);
    EXPECT_EQ(popups.opened[0].title, "Saving Data Error");
    EXPECT_EQ(popups.opened[0].message,
              "There was a problem while saving your spins at the server. Please contact support if the problem persists. Thank you.");
    // A second failure with no retry in between is logged again but must not stack another popup.
    save.fail();
    EXPECT_EQ(registryErrors(line), 2);
    EXPECT_EQ(popups.opened.size(), 1u) << "one popup while it shows";
    EXPECT_EQ(entries("spins").size(), 1u) << "the rise stays journalled";
    popups.opened[0].retry();
    // One success settles both the original request and the retry, and each runs the callback
    // given to setCount, hence 2.
    save.succeed();
    EXPECT_EQ(completed, 2) << "the failed request's success runs too";
    EXPECT_EQ(spins.count(), 7);
    EXPECT_TRUE(entries("spins").empty());
}

// A run ended after journalling a rise and before its save: the next start
// replays it into the record once.
TEST(SpinsReplay, AJournalledRiseIsAppliedAtTheNextStartOnce) {
    BonusWorld first;
    {
        // The block ends the run with its save still unanswered, so the entry stays in the
        // journal.
        Spins spins(*first.kit);
        spins.setCount(4);
        ASSERT_EQ(first.entries("spins"), std::vector<nlohmann::json>{4});
    }
    const nlohmann::json journal = first.stores.store("PlayerioBackUp").data();
    // The next start: the record as the service held it (no spins), the journal from disk.
    BonusWorld next("bonus-next");
    next.stores.store("PlayerioBackUp").data() = journal;
    svc::BackupSettings settings;
    settings.enabled = true;
    std::vector<std::string> refreshed;
    svc::BackupHooks hooks;
    hooks.refresh = [&](const std::string& kind) { refreshed.push_back(kind); };
    // Destroyed first, because assignment alone would build the new object on the same store while
    // the old one still exists.
    next.journal.reset();
    next.journal = std::make_unique<svc::PlayerioDataBackUp>(next.loop, next.stores.store("PlayerioBackUp"), "mbdevice1",
                                                             next.save, settings, hooks);
    next.save.setAttribute("spins", nlohmann::json{{"spins", 1}});
    next.journal->recoverBackUps();
    // The journalled 4 is added to the 1 the service holds and does not replace it.
    EXPECT_EQ(next.save.attribute("spins")["spins"], 5);
    next.save.succeed();
    EXPECT_EQ(next.journal->length(), 0);
    EXPECT_EQ(refreshed, std::vector<std::string>{"Spins"});
    // The confirmed save dropped the entry, so a second pass has nothing to add; a repeat would
    // give 9.
    next.journal->recoverBackUps();
    EXPECT_EQ(next.save.attribute("spins")["spins"], 5) << "replayed once";
}

TEST(EventBus, ListenersHearTheirTypeOnceEachWhileTheirOwnerLives) {
    EventManager bus;
    std::vector<std::string> heard;
    // Held by pointer so that this owner can end in the middle of the test while b lives on.
    auto a = std::make_unique<rt::Lifetime>();
    rt::Lifetime b;
    bus.addEventListener(EventIds::CHANGE_IN_SPIN_COUNT, *a, [&](const std::string&) { heard.push_back("a"); });
    // One owner has one listener per event type: this second registration is ignored and the first
    // stays.
    bus.addEventListener(EventIds::CHANGE_IN_SPIN_COUNT, *a, [&](const std::string&) { heard.push_back("a again"); });
    bus.addEventListener(EventIds::CHANGE_IN_SPIN_COUNT, b, [&](const std::string&) { heard.push_back("b"); });
    bus.dispatchChangeInSpinCount();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    a.reset();
    bus.dispatchChangeInSpinCount();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
    bus.removeEventListener(EventIds::CHANGE_IN_SPIN_COUNT, b);
    bus.dispatchChangeInSpinCount();
    EXPECT_EQ(heard.size(), 3u) << "nobody listens: only the trace line";
}

} // namespace
} // namespace bonus
