/*
 * Wires a lobby setup to plain fixture members, so a test steers the main menu by changing fields
 * and reads what the menu did from other fields. SetUp fills the catalogue and the callbacks,
 * open() hands the setup to MainMenu and switches the screen, and built() also runs the frames the
 * build needs. Tests therefore adjust setup before open(), while rooms, doors and counters are
 * read through the callbacks when the menu asks. MainMenu keeps state between lobbies, so it is
 * reset on both sides of each test.
 */
#pragma once
// A lobby on the test stage over the game's "ui" and "world" libraries: a
// small catalogue of classic rooms, counters the test sets, and a room
// entry that records what it was asked to play.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/tests/display/ScreenFixture.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuMgr.h"
#include "runtime/loader/SourceTransport.h"

namespace lobbytest {

// Each getter reads its field at the call, so a test may raise levelValue while the lobby is up
// and the next door change sees it.
struct Counters : lobby::PlayerCounters {
    std::int64_t coinsValue = 1500, ticketsValue = 40, xpValue = 0, spinsValue = 0, medalsValue = 0, powerUpsValue = 0;
    std::int32_t levelValue = 1;
    std::int64_t coins() const override { return coinsValue; }
    std::int64_t tickets() const override { return ticketsValue; }
    std::int64_t xp() const override { return xpValue; }
    std::int32_t level() const override { return levelValue; }
    std::int64_t powerUps() const override { return powerUpsValue; }
    std::int64_t spins() const override { return spinsValue; }
    std::int64_t bingoMedals() const override { return medalsValue; }
};

struct Entry : lobby::RoomEntry {
    std::vector<std::int32_t> played;
    void playRoom(std::int32_t roomId) override { played.push_back(roomId); }
};

class LobbyWorld : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        fwtest::ScreenFixture::SetUp();
        lobby::MainMenu::resetRun();
        loadUiLibrary();
        loadDataLibrary("world", "content/world/world/library.xml");
        // Doors highest level first, as the catalogue gives them.
        addRoom(1, 1, "Gold Room");
        addRoom(2, 5, "Ruby Room");
        addRoom(3, 10, "Jade Room");
        addRoom(4, 15, "Sapphire Room");
        addRoom(6, 12, "Emerald Room");
        // A tournament goes into rooms but gets no door. The classic doors end up as 4, 6, 3, 2, 1
        // by level, an order that differs from the order of the ids.
        addRoom(101, 3, "Daily Tournament", "tournament");
        setup.device = false;
        // A call without a message is recorded as "-", which keeps its place in the sequence
        // visible.
        setup.printNextPercentage = [this](std::optional<std::string> m) { progress.push_back(m.value_or("-")); };
        setup.preloaderExists = [this] { return preloader; };
        setup.preloaderStartup = [this] { preloader = false; ++startups; };
        setup.regularDoors = [this] { return doors; };
        setup.specialDoors = [] { return std::vector<lobby::DoorEntry>{}; };
        // Without the written return type the lambda would return a copy of the map instead of
        // referring to the fixture's own.
        setup.regularRooms = [this]() -> const std::map<std::int32_t, content::RoomData>& { return rooms; };
        setup.specialRooms = [this]() -> const std::map<std::int32_t, content::RoomData>& { return special; };
        setup.newestSpecialId = [] { return -1; };
        setup.markedNew = [this](std::int32_t id) { return newRooms.count(id) > 0; };
        setup.entry.counters = &counters;
        setup.entry.entry = &entry;
        setup.entry.text = [](const std::string& id) { return id; };
    }
    void TearDown() override {
        lobby::MainMenu::resetRun();
        // The empty setup releases the callbacks and pointers that refer to this fixture before
        // its members are destroyed.
        lobby::MainMenu::setSetup({});
        fwtest::ScreenFixture::TearDown();
    }
    void addRoom(std::int32_t id, std::int32_t level, const std::string& name, const std::string& type = "classic") {
        content::RoomData r;
        r.id = id;
        r.level = level;
        r.name = name;
        r.type = type;
        r.enabled = true;
        rooms[id] = r;
        if (type == "classic") {
            doors.push_back({id, true, level});
            // The list is sorted again after each classic room, highest level first and the higher
            // id first on a tie, so tests may add rooms in any order.
            std::stable_sort(doors.begin(), doors.end(), [](const auto& a, const auto& b) {
                return a.level != b.level ? a.level > b.level : a.roomId > b.roomId;
            });
        }
    }
    void loadDataLibrary(const std::string& name, const std::string& path) {
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({name, path, rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // The transport and the queue are locals, so the load has to finish or fail before this
        // method returns.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library(name)) << queue.item(name)->error();
    }
    std::shared_ptr<lobby::MainMenu> open() {
        lobby::MainMenu::setSetup(setup);
        manager->switchScreen(fw::ScreenKind::of<lobby::MainMenu>("MainMenu"));
        // During a switch the lobby is still the new screen; afterwards it is the current one. The
        // cast gives null if that screen is no MainMenu.
        return std::dynamic_pointer_cast<lobby::MainMenu>(manager->newScreen() ? manager->newScreen() : manager->screen());
    }
    std::shared_ptr<lobby::MainMenu> built() {
        auto menu = open();
        // Stage 6 is reached after five frames and the rendered callback follows within two more,
        // so eight cover the build.
        loop.advanceFrames(8);
        if (auto now = std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen())) return now;
        return menu;
    }
    std::vector<std::int32_t> doorRooms(const lobby::MainMenu& menu) const {
        // One entry for each of the seven positions, left to right with the centre at index 3; -1
        // marks a position with no door or a hidden one.
        std::vector<std::int32_t> out(7, -1);
        for (const auto& door : menu.doors())
            if (door) out[static_cast<std::size_t>(door->pos())] = door->content()->visible() ? door->room() : -1;
        return out;
    }

    lobby::LobbySetup setup;
    std::map<std::int32_t, content::RoomData> rooms, special;
    std::vector<lobby::DoorEntry> doors;
    std::set<std::int32_t> newRooms;
    Counters counters;
    Entry entry;
    std::vector<std::string> progress;
    bool preloader = false;
    int startups = 0;
};

} // namespace lobbytest
