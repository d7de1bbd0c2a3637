/*
 * Builds the objects a GameResume needs and lets a test steer and inspect its surroundings.
 * SummaryFixture creates the kit first, then the managers on top of it, and fills one
 * SummaryServices with pointers to them, to the recorders and to its own counters. A test sets the
 * answers of the recorders, calls build with a round, and then reads what was logged, counted or
 * credited. Work queued on the loop waits until the test moves the loop on. FreshFolder stands
 * apart from the fixture and serves tests that write to disk.
 */
#pragma once
// A summary over the real economy managers on a virtual-clock loop, with a
// save that keeps its requests and recorded stand-ins for the collections,
// achievements, tournament and popups.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Coins.h"
#include "economy/EconomyKit.h"
#include "economy/PowerUps.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "economy/summary/GameResume.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "service/Save.h"

namespace eco::summary::testing {

// A folder of the test's own under the test output, emptied first and removed after.
struct FreshFolder {
    // Must be built inside a running test, since the folder takes its name from the current test's
    // suite and name.
    explicit FreshFolder(const char* suite) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in both names; left in, they would turn one folder into
        // nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / suite / name;
        // Clears what a run that died before its destructor left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // Runs after a failed ASSERT too, since that returns from the test body. Objects with open
    // files in the folder must be gone by then, so declare the folder before them.
    ~FreshFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Claims to be logged in, so savings are requested, but answers none of them. The using line keeps
// the inherited save overloads visible, which the override would otherwise hide.
class KeptSave : public svc::Save {
public:
    KeptSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    bool isLoggedIn() const override { return true; }
    // Neither callback is run, so whatever waits for the save to finish stays waiting; a test sees
    // just the number of requests.
    void save(SaveCallback, ErrorCallback) override { ++requests; }
    void load(std::function<void(const svc::SaveResult&)>) override {}
    int requests = 0;
};

// Keeps the flags as bits: setting 1 and 4 gives 5, and clearing 1 leaves 4. A flag set twice is
// gone after one clear.
struct QuietIndicator : SavingIndicator {
    void setFlag(int flag) override { flags |= flag; }
    void unsetFlag(int flag) override { flags &= ~flag; }
    int flags = 0;
};

// Counts the error popups and runs neither of the handlers passed in.
struct CountedPopups : SavingErrorPopups {
    void open(const std::string&, const std::string&, std::function<void()>, std::function<void()>) override { ++opened; }
    int opened = 0;
};

// Thirty levels, each with a reward; level n starts at 15n^2 + 15n.
inline std::string levelTable() {
    // The bare first element is level 1, which has no reward; it keeps an element's place in the
    // list equal to its level.
    std::string xml = "<levels tutorialCoinsReward=\"500\"><level/>";
    // Level n pays 100n coins: 200 at level 2, 3000 at level 30. The amount alone tells which
    // level was paid.
    for (int n = 2; n <= 30; ++n) xml += "<level reward1=\"Coins," + std::to_string(100 * n) + "\"/>";
    return xml + "</levels>";
}

// items, completed, panda, pets and shownPets are answers a test sets beforehand; log and
// checkedCoins are what the summary left behind.
struct RecordedCollections : SummaryCollections {
    void doCheck(std::int64_t coins) override {
        log.push_back("doCheck");
        checkedCoins = coins;
    }
    // -1 means doCheck has not run, which a check with 0 coins could not be told from otherwise.
    std::int64_t checkedCoins = -1;
    std::vector<std::string> roundItems() const override { return items; }
    bool checkForCompletedCollections() override { return completed; }
    void completedPuppies() override { log.push_back("completedPuppies"); }
    int checkNewPandaCollectionCompleted() override { return panda; }
    std::string lastCompletedPuppies() const override { return pets; }
    int lastIdPuppy() const override { return shownPets; }
    std::vector<std::string> items;
    bool completed = false;
    int panda = 0;
    std::string pets;
    int shownPets = 0;
    std::vector<std::string> log;
};

// Keeps one entry per call, so crediting a round twice shows as two entries.
struct RecordedAchievements : SummaryAchievements {
    void summaryCredited(std::int32_t room, std::int64_t coins, std::int64_t xp) override {
        calls.push_back({room, coins, xp});
    }
    struct Call {
        std::int32_t room;
        std::int64_t coins, xp;
    };
    std::vector<Call> calls;
};

struct RecordedTournament : SummaryTournament {
    // Rounds count from 1 and the vector from 0: round 1 goes to index 0. The index is not
    // checked, so current has to stay within 1 to 5.
    void saveTodayRounds(std::int64_t score) override { rounds[static_cast<std::size_t>(current - 1)] = score; }
    std::int64_t getTodayRounds(int round) const override { return rounds[static_cast<std::size_t>(round - 1)]; }
    int totalRounds() const override { return 5; }
    int currentRound() const override { return current; }
    // -1 marks a round without a score, apart from a played round that scored 0. The five entries
    // match totalRounds.
    std::vector<std::int64_t> rounds = std::vector<std::int64_t>(5, -1);
    int current = 1;
};

// Each popup is recorded; it closes at once unless `hold` names it, and
// throws when `failing` names it.
struct RecordedPopups : ChainPopups {
    void opened(const std::string& name, Closed closed) {
        // Throws before the name is recorded, so a failed popup is missing from shown and its
        // closed callback is not run.
        if (name == failing) throw std::runtime_error("no art for " + name);
        // Recorded before closing, because closed() may open the next popup from inside this call;
        // recorded afterwards, the names would come out in reverse.
        shown.push_back(name);
        if (name == hold) held = std::move(closed);
        else closed();
    }
    void rewardsFlyOver(int c, int x, int t, bool, const std::vector<std::string>&, int, bool, Closed closed) override {
        // The amounts are kept ahead of opened, so they can be read even when the popup throws.
        flyOvers.push_back({c, x, t});
        opened("rewards", std::move(closed));
    }
    void profileOnRoom(int, int, int, int, bool, std::vector<std::string>, int, bool, Closed closed) override {
        opened("profile", std::move(closed));
    }
    void petFamilyCompleted(int, bool, const std::vector<std::string>&, bool, Closed closed) override {
        opened("puppies", std::move(closed));
    }
    void pandaCollectionCompleted(int, bool, const std::vector<std::string>&, bool, int, Closed closed) override {
        opened("panda", std::move(closed));
    }
    void collectionCompleted(Closed closed) override { opened("glimmo", std::move(closed)); }
    void giftBoxes(int, bool, const std::vector<std::string>&, bool, Closed closed) override {
        opened("gift", std::move(closed));
    }
    void itemUnlocked(const std::vector<std::string>&, bool, bool, Closed closed) override {
        opened("achievement", std::move(closed));
    }
    void mysteryClues(Closed closed) override { opened("clueFound", std::move(closed)); }
    void levelUp(bool, Closed closed) override { opened("levelup", std::move(closed)); }
    void megaCardCompleted(bool, Closed closed) override { opened("megacard", std::move(closed)); }

    std::vector<std::string> shown;
    std::vector<std::array<int, 3>> flyOvers;
    std::string hold, failing;
    // Holds the callback of the popup named by hold; the test calls it to close that popup. There
    // is one slot, so a second held popup replaces the first.
    Closed held;
};

// The lambdas in services capture this and the managers hold references into the fixture, so it
// must stay where it was built and outlive each GameResume made from it.
struct SummaryFixture {
    SummaryFixture() : levels(rt::XmlDocument::parse(levelTable()).document) {
        EconomyServices s;
        s.loop = &loop;
        s.save = &save;
        s.indicator = &indicator;
        s.popups = &savingErrors;
        // The kit takes its loop, save and popups from s, so these are filled in first. No journal
        // is set here.
        kit = std::make_unique<EconomyKit>(s);
        xp = std::make_unique<XP>(*kit);
        // The levels have to be read before a summary asks for a reward; the document stays a
        // member beside the XP that read it.
        xp->init(levels->root());
        // Tickets takes the XP by reference, hence the order of creation.
        tickets = std::make_unique<Tickets>(*kit, *xp);
        coins = std::make_unique<Coins>(*kit, CoinServices{});
        powerUps = std::make_unique<PowerUps>(*kit, PowerUpSources{});
        services.loop = &loop;
        services.xp = xp.get();
        services.coins = coins.get();
        services.tickets = tickets.get();
        services.powerUps = powerUps.get();
        services.save = &save;
        services.collections = &collections;
        services.achievements = &achievements;
        services.tournament = &tournament;
        services.popups = &popups;
        services.exits.resetWorld = [this] { ++worldResets; };
        services.exits.removeSummary = [this] { ++removed; };
        services.exits.levelReward = [this](int level) { return xp->getReward1(level); };
        services.clearRefundMarkers = [this] { ++refundClears; };
        services.track = [this](const std::string& e, const std::map<std::string, std::string>& f) {
            // events keeps each call in order, while fields keeps just the last set of values per
            // event name.
            events.push_back(e);
            fields[e] = f;
        };
        // Joins text and duration into one string, so a text x shown for 300 ms is recorded as x
        // 300.
        services.assetFail = [this](const std::string& text, int ms) { failures.push_back(text + " " + std::to_string(ms)); };
        services.playSound = [this](const std::string& sound) { sounds.push_back(sound); };
    }

    // A classic room round with one winner entry per position.
    static SummaryRound classicRound() {
        SummaryRound r;
        r.roomType = "classic";
        r.roomId = r.roomIdTrack = 1;
        r.coinsPerLosing = 25;
        r.rarityRare = 0.05;
        r.achievementRarity = true;
        r.winners = {"mbme&Me&2&0", "bot1&Ann&0&1", "bot2&Bob&1&1"};
        return r;
    }

    std::unique_ptr<GameResume> build(SummaryRound round, std::vector<std::string> items = {}) {
        // Calls the constructor directly and does not go through GameResume::open. A second build
        // works on the same managers, so credits of the first are still there.
        return std::make_unique<GameResume>(std::move(round), std::move(items), services);
    }

    // Members are destroyed in reverse order, so the loop, save and popups declared up here
    // outlive the kit, and the kit outlives its managers.
    rt::Loop loop{true};
    KeptSave save;
    QuietIndicator indicator;
    CountedPopups savingErrors;
    rt::XmlDocumentPtr levels;
    std::unique_ptr<EconomyKit> kit;
    std::unique_ptr<XP> xp;
    std::unique_ptr<Tickets> tickets;
    std::unique_ptr<Coins> coins;
    std::unique_ptr<PowerUps> powerUps;
    RecordedCollections collections;
    RecordedAchievements achievements;
    RecordedTournament tournament;
    RecordedPopups popups;
    SummaryServices services;
    int worldResets = 0, removed = 0, refundClears = 0;
    std::vector<std::string> events, failures, sounds;
    std::map<std::string, std::map<std::string, std::string>> fields;
};

} // namespace eco::summary::testing
