/*
 * Runs a developer check of room content as one chain of steps that write to a shared text panel.
 * testAssets fills the shared screen, runs the art lookups at once and starts the profile step,
 * whose end sets a timer for the pattern lookups; those lead to the background walk and then the
 * connection walk. Both walks handle one room per call, keep their place in the same index and
 * plan the next call themselves. Callbacks refer to the screen that reset deletes, so they are
 * wrapped by its life guard. Without BINGO_DEV_BUILD the entry points do nothing.
 */
#include "service/AssetTesting.h"

#include "service/DeveloperSwitches.h"

#ifdef BINGO_DEV_BUILD
#include "runtime/debugui/DebugTextArea.h"
#endif

namespace svc {

#ifdef BINGO_DEV_BUILD

namespace {

// Shared by every call, from the first to the end of the run.
struct TestScreen {
    AssetTestContext ctx;
    std::vector<AssetTestRoom> rooms;
    std::vector<AssetTestRoom> blackout;
    // Position in rooms, used first by the background walk and then by the connection walk; a walk
    // ends when it reaches the size.
    std::size_t index = 0;
    std::shared_ptr<rt::DebugTextArea> panel;
    // Zero means that no pattern step is waiting.
    rt::TimerId patternTimer = 0;
    // Declared last, so it is destroyed first, while the context and the panel still exist.
    rt::Lifetime life;

    void append(const std::string& text) {
        panel->appendText(text);
        panel->scrollToEnd();
    }
};

// Returned by reference, so that testAssets can store a new screen here and reset can put null
// back.
TestScreen*& screen() {
    static TestScreen* s = nullptr;
    return s;
}

struct ArtCheck {
    const char* heading;
    bool blackoutOnly;
    const char* prefix;
    bool hostessLibrary; // "ingameUI" (else see below)
    // Decides when the room id stands before the name: with OnFailure a missing asset reads "Room
    // 7 - Name" and a found one "Room Name".
    enum class Id { OnFailure, Always, Never } id;
    const char* failure;
    const char* success;
};

void artChecks(TestScreen& s) {
    const ArtCheck checks[] = {
        {"Testing blackout rooms main button", true, "blackOut_", false, ArtCheck::Id::OnFailure, " FAIL loading asset",
         " SUCCESS loading asset"},
        {"Testing hostess", false, "hostess_", true, ArtCheck::Id::Always, " FAIL loading hostess asset",
         " SUCCESS loading hostess asset"},
        {"Testing daubs", false, "daubCover_", true, ArtCheck::Id::Never, " FAIL loading daub asset",
         " SUCCESS loading daub asset"},
        {"Testing icons", false, "roomIcon_", true, ArtCheck::Id::Never, " FAIL loading icon asset",
         " SUCCESS loading icon asset"},
        {"Testing store doors", false, "sDoor_", false, ArtCheck::Id::Never, " FAIL loading door asset",
         " SUCCESS loading door asset"},
    };
    bool first = true;
    for (const auto& c : checks) {
        if (!first) s.append("\n");
        first = false;
        s.append(std::string(c.heading) + "\n");
        for (const auto& room : c.blackoutOnly ? s.blackout : s.rooms) {
            // Blackout art is looked up in world, hostess, daub and icon art in ingameUI, and a
            // store door in the room's own library or in store. For a stand-alone room 7 the door
            // is sDoor_7 in room_7, otherwise sDoor_7 in store.
            std::string library = "ingameUI";
            if (c.blackoutOnly) library = "world";
            else if (!c.hostessLibrary) library = room.standAlone ? "room_" + room.id : "store";
            const bool found = s.ctx.hasClass && s.ctx.hasClass(library, c.prefix + room.id);
            const bool showId = c.id == ArtCheck::Id::Always || (c.id == ArtCheck::Id::OnFailure && !found);
            s.append("Room " + (showId ? room.id + " - " : std::string()) + room.name +
                     (found ? c.success : c.failure) + "\n");
        }
    }
}

void connections(TestScreen& s);

// With three rooms, the calls at index 0, 1 and 2 test a room, and the call at 3 resets the index
// and passes on to the connections. With no rooms the first call does so.
void backgrounds(TestScreen& s) {
    if (s.index >= s.rooms.size()) {
        s.index = 0;
        s.append("\nTesting connection to rooms\n");
        return connections(s);
    }
    const std::size_t i = s.index;
    const AssetTestRoom& room = s.rooms[i];
    std::string bg = room.bg;
    if (!s.ctx.discoRoomId.empty() && room.id == s.ctx.discoRoomId && s.ctx.discoBackground)
        bg += "_" + s.ctx.discoBackground();
    const std::string n = std::to_string(i);
    // Called once a room's outcome is written, so the delay counts from that outcome. The
    // callbacks below keep a copy, because this local is gone when they run.
    auto next = [&s] {
        ++s.index;
        s.ctx.loop->setTimeout(Testing::BACKGROUND_DELAY_MS, s.life.guard([&s] { backgrounds(s); }));
    };
    if (!s.ctx.loadRoomBatch) {
        s.append(n + "- FAIL loading\n");
        return next();
    }
    // The loader names carry the position, not the room id: the room at 2 uses gameRoom2, roomBg2
    // and roomMusic2.
    s.ctx.loadRoomBatch(
        "gameRoom" + n, "content/world/background_rooms/" + bg, "roomBg" + n,
        "content/world/music_rooms/" + room.music + s.ctx.libraryFile, "roomMusic" + n,
        s.life.guard([&s, n, next](const AssetTestContext::BatchOutcome& o) {
            const bool music = o.musicLoaderFound && o.musicHasClass;
            s.append(n + "-" + (o.musicLoaderFound ? o.musicUrl : std::string()) +
                     (music ? " SUCCESS loading" : " FAIL loading") + "\n");
            s.append(n + "-" + o.imageUrl + (o.imageHasContent ? " SUCCESS loading" : " FAIL loading") + "\n");
            next();
        }),
        s.life.guard([&s, n, next] {
            s.append(n + "- FAIL loading\n");
            next();
        }));
}

void connections(TestScreen& s) {
    if (s.index >= s.rooms.size()) return; // the panel stays
    // A copy, since the callbacks use it after this call has returned, when a new run may have
    // replaced the rooms.
    const AssetTestRoom room = s.rooms[s.index];
    auto next = [&s] {
        ++s.index;
        s.ctx.loop->setTimeout(Testing::CONNECTION_DELAY_MS, s.life.guard([&s] { connections(s); }));
    };
    if (!s.ctx.joinRoom) {
        s.append("Connection to " + room.name + " FAIL\n");
        return next();
    }
    s.ctx.joinRoom(
        room.id,
        s.life.guard([&s, room, next] {
            const std::string line = "Connection to " + room.name + " SUCCESS";
            s.append(line + "\n");
            if (s.ctx.trace) s.ctx.trace(line);
            // Leaving comes before the wait for the next room, so the delay also separates this
            // leave from the next join.
            if (s.ctx.leaveRoom) s.ctx.leaveRoom();
            next();
        }),
        s.life.guard([&s, room, next] {
            s.append("Connection to " + room.name + " FAIL\n");
            next();
        }));
}

void patterns(TestScreen& s) {
    s.append("\nTesting patterns\n");
    for (const auto& room : s.rooms) {
        const bool found = s.ctx.hasContent && s.ctx.hasContent("patterns_" + room.id);
        s.append("Room " + room.name + (found ? " SUCCESS loading room pattern" : " FAIL loading room pattern") + "\n");
    }
    s.append("\nTesting backgrounds and music\n");
    s.index = 0;
    backgrounds(s);
}

void profileDoors(TestScreen& s) {
    s.append("\nTesting profile doors\nLoading profile....");
    auto loaded = s.life.guard([&s] {
        s.append("End loading profile....\n");
        // One class serves all the doors, so it is looked up once and every room gets the same
        // verdict.
        const bool door = s.ctx.hasClass && s.ctx.hasClass("profile", "pdoorAll");
        for (const auto& room : s.rooms)
            s.append(std::string("instancepd pdoorAll") + "pdoorClass " + (door ? "[class pdoorAll]" : "null") +
                     " - Frame: " + room.id + "Room " + room.name +
                     (door ? " SUCCESS loading door asset" : " FAIL loading door asset") + "\n");
        // A second run within the delay replaces the waiting pattern step instead of adding
        // another.
        if (s.patternTimer) s.ctx.loop->cancelTimer(s.patternTimer);
        s.patternTimer = s.ctx.loop->setTimeout(Testing::PATTERN_DELAY_MS, s.life.guard([&s] {
            // The timer has fired, so a later run must not cancel its old id.
            s.patternTimer = 0;
            patterns(s);
        }));
    });
    if (s.ctx.loadProfileLibrary) s.ctx.loadProfileLibrary(loaded);
    else loaded();
}

} // namespace

void Testing::testAssets(AssetTestContext context) {
    // Checked before anything is created, so an ordinary page gets no screen and text() stays
    // empty.
    if (!context.loop || !context.uiLayer || !context.pageAddress || !testModeRequested(context.pageAddress())) return;
    if (!screen()) screen() = new TestScreen();
    TestScreen& s = *screen();
    s.ctx = std::move(context);
    if (s.ctx.buildTeamBoard) s.ctx.buildTeamBoard();
    s.rooms = s.ctx.rooms ? s.ctx.rooms() : std::vector<AssetTestRoom>{};
    s.blackout.clear();
    for (const auto& r : s.rooms)
        if (r.type == "blackout") s.blackout.push_back(r);
    if (!s.panel) s.panel = rt::make<rt::DebugTextArea>(800, 500);
    // On a repeated run the panel is normally still on display and is not added again.
    if (!s.panel->parent()) s.ctx.uiLayer->addChild(s.panel);
    s.panel->setText("Room asset testing:\n\n");
    artChecks(s);
    profileDoors(s);
}

std::string Testing::text() { return screen() && screen()->panel ? screen()->panel->text() : std::string(); }

// The panel is taken off its parent first, because deleting the screen gives up only the screen's
// own share of it.
void Testing::reset() {
    if (TestScreen* s = screen()) {
        if (s->panel && s->panel->parent()) s->panel->parent()->removeChild(*s->panel);
        delete s;
        screen() = nullptr;
    }
}

#else

void Testing::testAssets(AssetTestContext) {}
std::string Testing::text() { return {}; }
void Testing::reset() {}

#endif

} // namespace svc
