// Prints the lobby's frame time (a frame of the loop and its drawing, at
// 960 x 640 with the seven doors, the centre panel and the top bar), idle
// and while the carousel moves one door every few frames, the shapes'
// pictures the renderer keeps, and the process's peak memory.
// Usage: lobby_bench [frames]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweener.h"

namespace {

// Sets up a lobby on a virtual-clock loop with fixed counters and six made-up rooms, then times
// three runs of equal length: idle, with door moves, and idle again with full repaint on.
// Libraries are loaded first, since the screen is switched only once world and topBar_0 are
// present. MainMenu gets its data through callbacks that refer to main's locals, so the setup is
// replaced by an empty one before main returns. The runs share one renderer, so their order
// matters: the kept pictures are counted before full repaint is turned on.
struct Counters : lobby::PlayerCounters {
    std::int64_t coins() const override { return 12500; }
    std::int64_t tickets() const override { return 40; }
    std::int64_t xp() const override { return 0; }
    std::int32_t level() const override { return 8; }
    std::int64_t powerUps() const override { return 3; }
    std::int64_t spins() const override { return 0; }
    std::int64_t bingoMedals() const override { return 0; }
};

// Sorts its own copy and truncates the index without interpolating: for 240 samples and p 0.95,
// 0.95 * 239 = 227.05, so element 227 is returned. An empty list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

} // namespace

int main(int argc, char** argv) {
    // At least 10 frames are run; atoi gives 0 for text that is not a number, which is raised to
    // 10 as well.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 240;
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(960, 640);
    rt::Tweener tweener(loop);
    fw::AppContext context(loop, tweener, *stage);
    rt::LoadedItems loads;
    fw::Assets::setLoads(&loads);
    fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
    fw::SfxMgr::create({});
    rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
    rt::LoaderQueue queue(transport, loads);
    queue.add({"ui", "content/ui/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
    queue.add({"world", "swf/world/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
    queue.add({"topBar_0", "swf/topbar_0/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
    queue.start();
    // A failed load ends the wait too, so the check below looks for the libraries themselves
    // instead of relying on how the wait ended.
    loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 200);
    if (!loads.library("world") || !loads.library("topBar_0")) {
        std::fprintf(stderr, "the lobby libraries did not load\n");
        return 1;
    }
    auto& manager = fw::UIManager::create(*stage);

    std::map<std::int32_t, content::RoomData> rooms;
    std::vector<lobby::DoorEntry> doors;
    const char* names[] = {"Gold Room", "Ruby Room", "Jade Room", "Sapphire Room", "Amber Room", "Emerald Room"};
    for (int i = 0; i < 6; ++i) {
        content::RoomData r;
        r.id = i + 1;
        r.level = i * 4 + 1;
        r.name = names[i];
        r.type = "classic";
        r.enabled = true;
        rooms[r.id] = r;
        // Inserting at the front reverses the order: the doors run from id 6 (level 21) down to id
        // 1 (level 1). With the counters' level of 8, only the rooms of level 1 and 5 are at or
        // below the player's.
        doors.insert(doors.begin(), {r.id, true, r.level});
    }
    Counters counters;
    lobby::LobbySetup setup;
    // These callbacks capture by reference, so doors and rooms must outlive the setup's use by the
    // menu.
    setup.regularDoors = [&] { return doors; };
    setup.specialDoors = [] { return std::vector<lobby::DoorEntry>{}; };
    setup.regularRooms = [&]() -> const std::map<std::int32_t, content::RoomData>& { return rooms; };
    setup.specialRooms = [&]() -> const std::map<std::int32_t, content::RoomData>& { return rooms; };
    setup.entry.counters = &counters;
    lobby::MainMenu::setSetup(setup);
    manager.switchScreen(fw::ScreenKind::of<lobby::MainMenu>("MainMenu"));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(manager.screen());
    lobby::TopBarServices barServices;
    barServices.counters = &counters;
    lobby::TopBar bar(loop, manager.middleContainer, barServices);
    bar.changeRoom(0);
    bar.startTimers();
    loop.advanceFrames(10);

    rt::Renderer renderer(*stage);
    // The first drawing is done before any sample is taken, so its cost stays out of the idle
    // figures.
    renderer.render();
    // Times the loop's step and the drawing together, so the lobby's per-frame work counts as well
    // as the rendering.
    auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        loop.advanceFrames(1);
        renderer.render();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> idle, moving;
    for (int i = 0; i < frames; ++i) idle.push_back(frame());
    for (int i = 0; i < frames; ++i) {
        // Moves alternate: Left at frame 0, Right at 4, Left at 8. The call comes before frame()
        // starts its clock, so only the work it leaves to the loop and the renderer is measured.
        if (i % 4 == 0 && menu) menu->onChangeDoor(i % 8 == 0 ? lobby::Arrow::Left : lobby::Arrow::Right);
        moving.push_back(frame());
    }
    // Counts 4 bytes for each kept pixel.
    const double picturesMiB = static_cast<double>(renderer.shapePictures().keptPixels()) * 4 / (1024.0 * 1024.0);
    const std::size_t pictures = renderer.shapePictures().keptCount();
    std::vector<double> whole;
    renderer.setFullRepaint(true);
    for (int i = 0; i < frames; ++i) whole.push_back(frame());
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("lobby frame, idle:           mean %.3f ms, p95 %.3f ms (%d frames)\n", mean(idle),
                percentile(idle, 0.95), frames);
    std::printf("lobby frame, carousel moves: mean %.3f ms, p95 %.3f ms (%d frames, a move every 4)\n", mean(moving),
                percentile(moving, 0.95), frames);
    std::printf("lobby frame, idle, drawn whole: mean %.3f ms, p95 %.3f ms\n", mean(whole), percentile(whole, 0.95));
    std::printf("shapes' pictures kept: %.2f MiB (%zu)\n", picturesMiB, pictures);
    // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB. It is the peak of the whole
    // process, loading and all three runs included.
    std::printf("peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    menu.reset();
    // Drops the stored callbacks and the counters pointer while the locals they refer to still
    // exist.
    lobby::MainMenu::setSetup({});
    return 0;
}
