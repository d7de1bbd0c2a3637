/*
 * Wires the economy's managers to one kit and installs popup services whose hooks read the
 * fixture's fields or append to its lists. A test sets up its world by changing fields such as
 * roomId, connected or tutorial, opens a popup, and then reads coinsSent, posts, tracked and the
 * other lists. The mobile and amazon fields are copied when the services are installed, so a later
 * change of build has to go through setBuild. Saves stay pending until playerSave.succeed() is
 * called, which lets a test look at a popup both before and after its save is confirmed.
 */
#pragma once
// The reward popups on the test stage: the economy's managers over a save
// that answers when told, the real "ui_extras" and "ingameUI" art and
// locale, a table of collection items, and the hooks recorded.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/Coins.h"
#include "economy/EconomyKit.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "economy/popups/PopupKit.h"
#include "framework/locale/Locale.h"
#include "framework/tests/display/ScreenFixture.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Event.h"
#include "runtime/loader/SourceTransport.h"

namespace popuptest {

// Keeps each success callback until succeed() runs it. Error callbacks are dropped, so a failing
// save cannot be played with this class.
class AnsweringSave : public svc::Save {
public:
    AnsweringSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback success, ErrorCallback) override {
        // A save without a callback is still counted, though it leaves nothing pending.
        ++requests;
        if (success) pending.push_back(std::move(success));
    }
    void load(std::function<void(const svc::SaveResult&)>) override {}
    void succeed() {
        // The list is moved out before it is run, so a callback that saves again queues for the
        // next succeed() and does not change the list being walked.
        auto now = std::move(pending);
        pending.clear();
        for (auto& s : now) s();
    }
    int requests = 0;
    std::vector<SaveCallback> pending;
};

// The completed list works as a queue: its front is the completion reported, and saveLastCompleted
// removes just that one, so {"3_a", "10_b"} becomes {"10_b"}. With an empty queue, saving does
// nothing.
class ItemTable : public eco::CollectionStore {
public:
    int count(const std::string& key) const override {
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    // The counts tell how many are owned, while the added list keeps the order of the grants made
    // during the test. Counts set directly by a test do not appear in it.
    void add(const std::string& key) override {
        ++counts[key];
        added.push_back(key);
    }
    std::optional<eco::CollectionItemInfo> getItem(const std::string& key) const override {
        for (const auto& i : items)
            if (i.key == key) return i;
        return std::nullopt;
    }
    std::vector<eco::CollectionItemInfo> getItemsByRoom(int room) const override {
        std::vector<eco::CollectionItemInfo> out;
        for (const auto& i : items)
            if (i.room == room) out.push_back(i);
        return out;
    }
    // The table makes no difference between the two groupings, so both give the same items.
    std::vector<eco::CollectionItemInfo> getItemsByArchitecture(int room) const override { return getItemsByRoom(room); }
    bool CheckForCompletedCollections() const override { return !completed.empty(); }
    std::string getLastRoomCompleted() const override { return completed.empty() ? "" : completed.front(); }
    void saveLastCompleted() override {
        if (!completed.empty()) completed.erase(completed.begin());
    }
    std::vector<eco::CollectionItemInfo> items;
    std::map<std::string, int> counts;
    std::vector<std::string> completed;
    std::vector<std::string> added;
};

// Used for the share posts and the tracked events alike; what holds the post's or the event's
// name.
struct Posted {
    std::string what;
    nlohmann::json args;
};

class PopupWorld : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        fwtest::ScreenFixture::SetUp();
        auto locale = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
        // A fatal failure during set-up makes the test framework skip the test's body, so no test
        // runs on half a world.
        ASSERT_TRUE(locale.document) << locale.error;
        fw::Locale::create({}, locale.document);
        loadDataLibrary("ui", "content/ui/library.xml");
        loadDataLibrary("ui_extras", "content/ui_extras/library.xml");
        loadDataLibrary("ingameUI", "content/ingameUI/library.xml");

        eco::EconomyServices s;
        // The kit gets pointers to the fixture's own members, so these have to outlive it and the
        // managers built on it.
        s.loop = &loop;
        s.save = &playerSave;
        s.indicator = &indicator;
        s.popups = &errorPopups;
        kit = std::make_unique<eco::EconomyKit>(std::move(s));
        xp = std::make_unique<eco::XP>(*kit);
        levels = rt::XmlDocument::parseOrThrow(levelsXml());
        xp->init(levels->root());
        tickets = std::make_unique<eco::Tickets>(*kit, *xp);
        eco::CoinServices cs;
        // A fixed clock keeps time from playing any part in the results.
        cs.nowMs = [] { return 1.0e12; };
        cs.send = [this](std::int32_t amount, const std::string& reason, double, const std::string&) {
            coinsSent.push_back({amount, reason});
        };
        cs.sessionConnected = [] { return true; };
        cs.refreshViews = [] {};
        coins = std::make_unique<eco::Coins>(*kit, std::move(cs));
        powerUpsDoc = rt::XmlDocument::parseOrThrow("<powerUps><powerUp id=\"single_cover\" chances=\"1\"/></powerUps>");
        eco::PowerUpSources ps;
        ps.powerUps = powerUpsDoc->root();
        powerUps = std::make_unique<eco::PowerUps>(*kit, std::move(ps));
        smileyDoc = rt::XmlDocument::parseOrThrow(
            "<smiliesShop><smilie key=\"happy\" name=\"Happy\" price=\"10\"/><smilie key=\"wink\" name=\"Wink\" price=\"10\"/></smiliesShop>");
        eco::SmileySources ss;
        ss.shop = smileyDoc->root();
        // Taking index 0 makes the choice of a smiley repeatable.
        ss.pick = [](std::size_t) { return std::size_t{0}; };
        smilies = std::make_unique<eco::Smilies>(*kit, *coins, std::move(ss));

        rooms[3] = room(3, "Jade Room", "classic", 2, 70);
        rooms[10] = room(10, "Lagoon Room", "classic", 3, 70);
        rooms[5] = room(5, "Victorian Fashion Room", "classic", 3, 70);
        rooms[650] = room(650, "Blackout", "blackout", 5, 70);

        eco::PopupServices p;
        p.collections = &items;
        // An unknown room gives null. The pointer leads into the map, where adding other rooms
        // does not move it, but erasing the room would leave it dangling.
        p.room = [this](int id) -> const content::RoomData* {
            auto it = rooms.find(id);
            return it == rooms.end() ? nullptr : &it->second;
        };
        p.currentRoomId = [this] { return roomId; };
        // The count check comes first because indexing the map with an unknown id would add an
        // empty room.
        p.currentRoomType = [this] { return rooms.count(roomId) ? rooms[roomId].type : std::string("classic"); };
        p.mobile = mobile;
        p.amazon = amazon;
        p.socialConnected = [this] { return connected; };
        p.tutorialShowing = [this] { return tutorial; };
        p.isMysteryRoom = [](int id) { return id == 330; };
        p.assetFail = [this](const std::string& text, double) { notices.push_back(text); };
        p.refreshTopBar = [this] { ++topBarRefreshes; };
        // The completion is stored, not run, so a placement stays open until the test calls
        // placementDone itself.
        p.contentPlacement = [this](const std::string& placement, std::function<void()> done) {
            placements.push_back(placement);
            placementDone = std::move(done);
        };
        p.post = [this](const std::string& what, const nlohmann::json& args) { posts.push_back({what, args}); };
        p.track = [this](const std::string& event, const nlohmann::json& fields) { tracked.push_back({event, fields}); };
        // The path is noted and nothing is loaded, so made-up names such as "a.png" will do.
        p.loadPicture = [this](const std::shared_ptr<rt::DisplayObjectContainer>&, const std::string& path, double) {
            pictures.push_back(path);
        };
        p.playSound = [this](const std::string& sound) { sounds.push_back(sound); };
        eco::PopupKit::install(std::move(p));
    }
    void TearDown() override {
        // The installed hooks capture this fixture, so they are taken out before it is torn down.
        eco::PopupKit::reset();
        fwtest::ScreenFixture::TearDown();
    }
    // Reinstalls the services with another build kind.
    void setBuild(bool isMobile, bool isAmazon = false) {
        // Starting from a copy of the installed services keeps hooks a test has replaced, such as
        // showRewards.
        eco::PopupServices p = eco::PopupKit::i();
        p.mobile = isMobile;
        p.amazon = isAmazon;
        eco::PopupKit::install(std::move(p));
    }
    // Levels count from 1, which has no rewards. Level 2 gives 2 daubs and 500 coins, level 3
    // opens room 3, level 4 gives a ticket, level 5 opens room 10, and level 6 gives nothing.
    virtual std::string levelsXml() const {
        return "<levelProgression><levels tutorialCoinsReward=\"500\"><group><level/>"
               "<level reward1=\"SingleDaub,2\" reward2=\"Coins,500\"/><level reward1=\"Room,3\"/>"
               "<level reward1=\"Tickets,1\"/><level reward1=\"Room,10\"/><level/></group></levels></levelProgression>";
    }
    static content::RoomData room(int id, const std::string& name, const std::string& type, int tickets, int coins) {
        content::RoomData r;
        r.id = id;
        r.name = name;
        r.type = type;
        r.giftPowerUp = 1;
        // The tickets and coins passed in fill the last row, the one the gift boxes take their
        // amounts from; the first row's 10 and 500 are there to show up if the wrong row is read.
        r.rankRewards = {{1, 10, 500, 50}, {2, tickets, coins, 10}};
        return r;
    }
    // The transport and the queue are locals, so the loop is run here until the load ends or
    // fails. The library itself stays in loads.
    void loadDataLibrary(const std::string& name, const std::string& path) {
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({name, path, rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library(name)) << queue.item(name)->error();
    }
    // Reaches the level: the least experience of it.
    void reachLevel(int level) {
        xp->setXPDirect(static_cast<std::uint32_t>(xp->getXPByLevel(static_cast<std::uint32_t>(level))));
        // Answers the save of the experience, so that it is not still pending when a popup makes
        // its own.
        playerSave.succeed();
    }
    std::size_t popupCount() const { return manager->popupScreens() ? manager->popupScreens()->size() : 0; }
    // The fatal check leaves just this helper: a missing button fails the test, but the lines
    // after the click still run.
    static void click(const std::shared_ptr<rt::DisplayObject>& target) {
        ASSERT_NE(target, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        target->dispatchEvent(event);
    }
    int tracedCount(const std::string& event) const {
        int n = 0;
        for (const auto& t : tracked) n += t.what == event;
        return n;
    }

    struct NoIndicator : eco::SavingIndicator {
        void setFlag(int) override {}
        void unsetFlag(int) override {}
    };
    struct NoPopups : eco::SavingErrorPopups {
        void open(const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
    };

    // Members are destroyed in reverse order, so the managers go first, then the documents they
    // read, the kit, and last the save and the stubs the kit points to.
    AnsweringSave playerSave;
    NoIndicator indicator;
    NoPopups errorPopups;
    std::unique_ptr<eco::EconomyKit> kit;
    rt::XmlDocumentPtr levels, powerUpsDoc, smileyDoc;
    std::unique_ptr<eco::XP> xp;
    std::unique_ptr<eco::Tickets> tickets;
    std::unique_ptr<eco::Coins> coins;
    std::unique_ptr<eco::PowerUps> powerUps;
    std::unique_ptr<eco::Smilies> smilies;
    ItemTable items;
    std::map<int, content::RoomData> rooms;
    int roomId = 3;
    bool mobile = false, amazon = false, connected = true, tutorial = false;
    std::vector<std::pair<std::int32_t, std::string>> coinsSent;
    std::vector<std::string> notices, placements, pictures, sounds;
    std::function<void()> placementDone;
    std::vector<Posted> posts, tracked;
    int topBarRefreshes = 0;
};

} // namespace popuptest
