// The game's resident memory: `bingo --headless` run to the lobby and left
// there (the executable's own peak), and in this process the same game
// drawn every frame as a window would draw it, a web guest: resident at the
// lobby, the peak over a whole round played from its centre door (cards
// bought, every called number daubed, the bingo claimed, the summary), and
// resident back at the lobby after it. Each run is a fresh process; prints
// the median and the range of the runs, with what the heap holds and how
// many in-room sounds are decoded at each point (every one of them is heard
// once over the round); then what those sounds cost decoded all at once and
// how long the longest takes to decode.
//
//   memory_bench [runs]
//   memory_bench --in-process   one run of the game in this process (for a heap profiler)
//   MEMORY_BENCH_KEEP_SOUNDS=1  every decoded sound kept until its room is left (no budget)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "app/StartupShell.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/GameResume.h"
#include "framework/assets/Assets.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextCaches.h"
#include "runtime/sound/SoundDecoder.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/TutorialState.h"

namespace {

namespace fs = std::filesystem;
using bingo::round::CardNumber;
using bingo::round::FourCards;

constexpr int kFrames = 24; // frames per second of the virtual clock

// Figures of one run, in MiB (a negative one was not reached).
struct Figures {
    double exePeak = -1;
    double lobby = -1, lobbyHeap = -1, lobbyHeapHeld = -1, lobbyAnon = -1, lobbyFile = -1;
    double roundPeak = -1, roundHeap = -1;
    double after = -1, afterHeap = -1;
    int decodedInRound = -1, decodedAfter = -1;
    int soundsPlayed = 0;
    double soundsHeldPeak = -1; // MiB of decoded in-room sounds held at most during the round
};

double kib(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
    return -1;
}

double heapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }
// What the allocator holds from the system, in use or not.
double heapHeldMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.arena + info.hblkhd) / (1024.0 * 1024.0);
}

// The in-room sounds whose samples are in memory.
int decodedSounds() {
    int n = 0;
    for (const auto& entry : bingo::RoomLink::inRoomSounds()) {
        const fw::LibraryClass cls = fw::Assets::getLibraryClass("inGameSounds", entry.className, false);
        const auto sound = cls ? cls.sound() : std::nullopt;
        if (sound && sound->isDecoded()) ++n;
    }
    return n;
}

std::string screenName() {
    auto* manager = fw::UIManager::i();
    return manager->screen() ? std::string(manager->screen()->className()) : std::string();
}

// A player who has had the tutorials and the starter pack's offer on
// earlier runs, so no popup waits at the lobby.
void markReturningPlayer(bingo::StartupShell& shell) {
    auto* save = shell.save();
    if (!save || !save->loadedData()) return;
    if (auto* state = shell.tutorialState(); state && !state->hasDoneBasicTutorial()) {
        state->setHasDoneBasicTutorial(true);
        for (const char* done : {"pandaTutorial", "patternTutorial", "puppiesAndKittensTutorial", "tournament",
                                 "megacard", "swipeskip", "profileskip"})
            state->setFlag(done, true);
        save->setAttribute("seenAutoModePopup", true);
        if (auto* chain = shell.entryChain()) chain->flags().rescueRoomPopupShowed = true;
    }
    nlohmann::json packs = save->getAttribute("packs", nlohmann::json::object());
    if (!packs.is_object()) packs = nlohmann::json::object();
    if (packs.value("sessions", 0) >= 11) return;
    packs["sessions"] = 11;
    save->setAttribute("packs", std::move(packs));
}

// Tickets for the round, in the client's counter and the service's record.
void giveTickets(bingo::StartupShell& shell, std::int64_t tickets) {
    shell.economy()->ticketCounter().addTickets(tickets);
    gs::Service* service = shell.embeddedService();
    if (!service) return;
    const std::string user = shell.login().connectionUserId();
    service->ledger().record(user, "tickets for the bench", gs::Ledger::kTickets, tickets);
    if (!service->objects().load("PlayerObjects", user)) return;
    service->objects().update(
        "PlayerObjects", user, std::nullopt,
        [&](gs::DbObject& props) {
            if (!props.getObject("data")) props.set("data", gs::Value(gs::DbObject{}));
            gs::DbObject& data = *props.getObject("data");
            if (!data.getObject("tickets")) data.set("tickets", gs::Value(gs::DbObject{}));
            gs::DbObject& counts = *data.getObject("tickets");
            const gs::Value* held = counts.find("tickets");
            const auto stored = held ? held->asNumber() : std::nullopt;
            const auto before = stored ? static_cast<std::int64_t>(*stored) : gs::Ledger::kCounterBias;
            counts.set("tickets", gs::Value(before + tickets));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
}

// A web guest dismisses the lobby's invitation to make an account (its
// "winnings" page) each time it comes.
void dismissAccountInvitation() {
    auto* manager = fw::UIManager::i();
    if (!manager || !manager->popupScreens()) return;
    const auto list = *manager->popupScreens();
    for (const auto& popup : list) {
        auto invitation = std::dynamic_pointer_cast<svc::Register>(popup);
        auto clip = invitation ? std::dynamic_pointer_cast<rt::MovieClip>(invitation->content()) : nullptr;
        if (clip && clip->currentLabel().rfind("winnings", 0) == 0) manager->removePopupScreen(popup);
    }
}

bool inDrawnLobby(bingo::StartupShell& shell) {
    return shell.inLobby() && screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
}

// The game in this process, to the lobby, through a round and back.
void playOnce(const fs::path& home, Figures& out) {
    bingo::ShellOptions options;
    options.dataHome = home;
    options.headless = true;
    if (auto web = standin::findHostProfile("web")) options.profile = *web;
    options.pageParameters = {{"guest", "true"}, {"userId", "bench"}, {"http_user_country", "us"}};
    options.campaignFile = home / "no-campaigns.json";
    std::ofstream(*options.campaignFile) << R"({"triggers": {}})";
    gs::BingoSettings rooms;
    rooms.seed = 20261231;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000; // the player's bingo is the round's
    options.embeddedBingo = rooms;

    rt::Loop loop(true);
    std::string error;
    auto shell = bingo::StartupShell::start(loop, options, &error);
    if (!shell) {
        std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
        return;
    }
    rt::Renderer renderer(shell->stage());
    renderer.attach(loop, [](const rt::Surface&) {});
    const rt::HandlerId dismissal = loop.addPhaseHandler(rt::Phase::Input, [] { dismissAccountInvitation(); });
    const auto lobbyReached = loop.runUntil([&] {
        markReturningPlayer(*shell);
        return inDrawnLobby(*shell);
    }, 3000);
    if (!lobbyReached) {
        std::fprintf(stderr, "no lobby within 3000 frames\n");
        return;
    }
    // The lobby's later loads (the in-room interface and sounds) come in.
    loop.advanceFrames(10 * kFrames);
    out.lobby = kib("VmRSS");
    out.lobbyHeap = heapMiB();
    out.lobbyHeapHeld = heapHeldMiB();
    out.lobbyAnon = kib("RssAnon");
    out.lobbyFile = kib("RssFile");
    // MEMORY_BENCH_SMAPS=FILE keeps the lobby's mappings there, to see what is resident where.
    if (const char* keep = std::getenv("MEMORY_BENCH_SMAPS")) {
        std::ifstream maps("/proc/self/smaps");
        std::ofstream(keep) << maps.rdbuf();
    }

    giveTickets(*shell, 50);
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    if (!menu || !menu->entry()->playButton()) {
        std::fprintf(stderr, "the lobby has no play button\n");
        return;
    }
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->entry()->playButton()->clip()->dispatchEvent(click);
    bingo::RoomLink* link = shell->roomLink();
    rt::TestDriver driver(shell->stage());
    if (!loop.runUntil([&] { return !link->entry().loadingGame() && screenName() == "GameUIDummy"; }, 4000) ||
        !link->world()) {
        std::fprintf(stderr, "the room did not open\n");
        return;
    }
    auto* world = link->world();
    if (!loop.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) {
        std::string popups;
        if (const auto& list = fw::UIManager::i()->popupScreens())
            for (const auto& popup : *list) popups += std::string(" ") + popup->className();
        std::fprintf(stderr, "no cards bought: %s; popups:%s\n", driver.lastError().c_str(), popups.c_str());
        return;
    }
    if (!loop.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120)) {
        std::fprintf(stderr, "the round did not start\n");
        return;
    }
    std::set<std::pair<std::size_t, int>> clicked;
    bingo::ShellSummary* summaries = shell->summary();
    // Every in-room sound heard once over the round, one every third of a
    // second, as the ball calls, daubs and power-ups of a round played in a
    // window would (a headless round calls few of them itself).
    const auto& inRoom = bingo::RoomLink::inRoomSounds();
    int frame = 0;
    double held = 0;
    const bool summaryOpened = loop.runUntil([&] {
        if (summaries->current()) return true;
        if (frame++ % (kFrames / 3) == 0 && out.soundsPlayed < static_cast<int>(inRoom.size()))
            fw::SfxMgr::i()->playSound(inRoom[static_cast<std::size_t>(out.soundsPlayed++)].id);
        held = std::max(held, static_cast<double>(rt::Sound::decodedBytes()) / (1024.0 * 1024.0));
        if (FourCards* h = world->fourCards()) {
            for (std::size_t c = 0; c < h->cards().size(); ++c) {
                auto& card = *h->cards()[c];
                for (int ball : world->allBalls()) {
                    CardNumber* cell = card.getCardNumberByNumber(ball);
                    if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                    driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                 std::to_string(cell->row()));
                }
                if (card.bingoReady() && !card.bingoPressed() && !card.ends()) driver.click(h->slots()[c] + "/bingoBtn");
            }
        }
        return false;
    }, kFrames * 500);
    if (!summaryOpened) {
        std::fprintf(stderr, "no summary after %zu balls\n", world->allBalls().size());
        return;
    }
    out.decodedInRound = decodedSounds();
    out.soundsHeldPeak = held;
    out.roundHeap = heapMiB();
    auto* summary = summaries->current();
    if (!loop.runUntil([&] { return summary->buttonsEnabled(); }, kFrames * 60)) return;
    summary->press(eco::summary::GameResume::Button::BackToLobby);
    const bool back = loop.runUntil([&] {
        // A level reached or an item the round won shows its popup on the
        // way: each is closed as a player would close it.
        if (const auto& popups = fw::UIManager::i()->popupScreens()) {
            const auto shown = *popups;
            for (const auto& popup : shown)
                if (auto levelUp = std::dynamic_pointer_cast<eco::LevelUp>(popup)) levelUp->skip();
                else if (auto item = std::dynamic_pointer_cast<eco::UnlockAchievement>(popup)) item->closePage();
        }
        return inDrawnLobby(*shell);
    }, kFrames * 40);
    out.roundPeak = kib("VmHWM");
    if (!back) {
        std::fprintf(stderr, "not back in the lobby after the round\n");
        return;
    }
    loop.advanceFrames(5 * kFrames);
    malloc_trim(0);
    out.after = kib("VmRSS");
    out.afterHeap = heapMiB();
    out.decodedAfter = decodedSounds();
    // MEMORY_BENCH_STOP_AFTER=1 ends the process here, so a heap profiler
    // reports what the lobby still holds after the round as not freed.
    if (std::getenv("MEMORY_BENCH_STOP_AFTER")) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    renderer.detach();
    loop.removePhaseHandler(dismissal);
    shell.reset();
}

// The executable's peak, run headless for 20 s of game time: its start and the lobby.
double executablePeak(const fs::path& home) {
    const std::string dataHome = (home / "exe").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(127);
        execl(BINGO_EXE, BINGO_EXE, "--headless", "--frames", "480", "--data-home", dataHome.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

Figures measureInChild(int index) {
    Figures figures;
    int fds[2];
    if (pipe(fds) != 0) return figures;
    const fs::path home = fs::temp_directory_path() / ("bingo-memory-bench-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(index));
    fs::remove_all(home);
    fs::create_directories(home);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The game's debug lines are not the figures.
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        // MEMORY_BENCH_KEEP_SOUNDS=1: every decoded sound kept until its room
        // is left, as before the budget of recent ones (the reference).
        if (std::getenv("MEMORY_BENCH_KEEP_SOUNDS")) rt::Sound::setDecodedBudget(SIZE_MAX);
        Figures mine;
        playOnce(home, mine);
        rt::releaseTextCaches();
        const ssize_t written = write(fds[1], &mine, sizeof mine);
        _exit(written == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
    }
    close(fds[1]);
    if (read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    figures.exePeak = executablePeak(home);
    fs::remove_all(home);
    return figures;
}

void printRow(const char* what, const std::vector<Figures>& runs, double Figures::*field, const char* goal) {
    std::vector<double> v;
    for (const Figures& f : runs) v.push_back(f.*field);
    std::sort(v.begin(), v.end());
    if (v.empty()) return;
    std::printf("  %-58s %6.1f MiB (%.1f-%.1f)%s\n", what, v[v.size() / 2], v.front(), v.back(), goal);
}

// What the in-room sounds cost decoded: all of them, and the time the
// longest takes to decode (median of 21), against a frame of the loop.
void printSoundDecoding() {
    const fs::path folder = fs::path(BINGO_DATA_DIR) / "content" / "inGameSounds";
    double all = 0;
    std::vector<std::uint8_t> longest;
    std::size_t longestFrames = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const rt::Sound sound = rt::decodeSound(bytes);
        all += static_cast<double>(sound.samples()->size() * sizeof(float));
        if (sound.frames() > longestFrames) {
            longestFrames = sound.frames();
            longest = std::move(bytes);
        }
    }
    std::vector<double> ms;
    for (int i = 0; i < 21 && !longest.empty(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        const rt::Sound sound = rt::decodeSound(longest);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    std::printf("  in-room sounds decoded all at once: %.1f MiB; the longest (%.0f ms of sound) decodes in %.3f ms "
                "(%.3f-%.3f), a frame is %.1f ms\n",
                all / (1024.0 * 1024.0), static_cast<double>(longestFrames) / 44.1, ms[ms.size() / 2], ms.front(),
                ms.back(), 1000.0 / kFrames);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--in-process") {
        // One run in this process, for a heap profiler to follow.
        const fs::path home = fs::temp_directory_path() / ("bingo-memory-bench-" + std::to_string(getpid()));
        fs::create_directories(home);
        Figures figures;
        playOnce(home, figures);
        rt::releaseTextCaches();
        fs::remove_all(home);
        std::fprintf(stderr, "lobby %.1f MiB, round peak %.1f MiB, after %.1f MiB\n", figures.lobby, figures.roundPeak,
                     figures.after);
        return figures.after < 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<Figures> all;
    for (int i = 0; i < runs; ++i) all.push_back(measureInChild(i));
    std::printf("resident memory, median of %d runs (range)\n", runs);
    printRow("bingo --headless, peak over a start and 20 s at the lobby", all, &Figures::exePeak, "  goal 45 MB");
    printRow("drawn lobby (web guest), resident", all, &Figures::lobby, "  goal 45 MB");
    printRow("  its heap in use", all, &Figures::lobbyHeap, "");
    printRow("  its heap held from the system", all, &Figures::lobbyHeapHeld, "");
    printRow("  anonymous pages (heap, stacks)", all, &Figures::lobbyAnon, "");
    printRow("  pages of files (the executable, shared libraries)", all, &Figures::lobbyFile, "");
    printRow("whole round from the lobby and back, peak", all, &Figures::roundPeak, "  goal 70 MB");
    printRow("  heap in use at the summary", all, &Figures::roundHeap, "");
    printRow("back at the lobby after the round, resident", all, &Figures::after, "");
    printRow("  its heap in use", all, &Figures::afterHeap, "");
    printRow("  in-room sounds' decoded samples held during the round, at most", all, &Figures::soundsHeldPeak, "");
    const Figures& last = all.back();
    std::printf("  in-room sounds: %d played over the round, %d decoded at the summary, %d back at the lobby (of %zu)\n",
                last.soundsPlayed, last.decodedInRound, last.decodedAfter, bingo::RoomLink::inRoomSounds().size());
    printSoundDecoding();
    return 0;
}
