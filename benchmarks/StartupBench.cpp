// Start-up to the first lobby frame, against reading the files it opens:
// the game starts headless on the virtual clock with a fresh stored-data
// folder (a web guest, so no popup waits for a player), runs frame by frame
// until the lobby is on show and drawn, and notes every file of the data
// folder it opened. Then the same files are read back to back. Prints both
// times (wall clock and processor), their ratio and the frames the start
// took, the median of several runs; and the time the executable takes to
// load and run to its usage text (its shared libraries linked, nothing of
// the game run), against the same files. Beside it, the same start with
// every local-store write on its own disk sync (the start's grouping of a
// frame's writes taken away), the runs of both kinds taken in turn.
//
//   startup_bench [runs] [--files | --trace]
//     --files: lists the files the start opened
//     --trace: one start, its debug lines each with the frame it ran in
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/StartupShell.h"
#include "lobby/MainMenu.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextCaches.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The files opened under a folder, seen through one watch per directory.
class OpenedFiles {
public:
    explicit OpenedFiles(const fs::path& root) : m_fd(inotify_init1(IN_NONBLOCK)) {
        watch(root);
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_directory()) watch(entry.path());
    }
    ~OpenedFiles() {
        if (m_fd >= 0) close(m_fd);
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    std::set<fs::path> take() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((e->mask & IN_OPEN) && e->len > 0 && !(e->mask & IN_ISDIR)) m_files.insert(m_dirs[e->wd] / e->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return m_files;
    }

private:
    void watch(const fs::path& dir) {
        const int wd = inotify_add_watch(m_fd, dir.c_str(), IN_OPEN);
        if (wd >= 0) m_dirs[wd] = dir;
    }
    int m_fd;
    std::map<int, fs::path> m_dirs;
    std::set<fs::path> m_files;
};

struct Run {
    double wallMs = 0, cpuMs = 0;
    std::uint64_t frames = 0;
    std::set<fs::path> files;
};

double cpuNowMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

Run startOnce(int index, bool trace = false, bool grouped = true) {
    Run out;
    const fs::path home = fs::temp_directory_path() / ("bingo-startup-bench-" + std::to_string(getpid()) + "-" +
                                                       std::to_string(index));
    fs::remove_all(home);
    fs::create_directories(home);
    bingo::ShellOptions options;
    options.dataHome = home;
    options.headless = true;
    if (auto web = standin::findHostProfile("web")) options.profile = *web;
    options.pageParameters = {{"guest", "true"}, {"userId", "bench"}, {"http_user_country", "us"}};
    OpenedFiles opened(BINGO_DATA_DIR);
    rt::Loop loop(true);
    rt::DebugSink previousSink;
    if (trace)
        previousSink = rt::setDebugSink([&loop](std::string_view line) {
            std::printf("frame %3llu  %.*s\n", static_cast<unsigned long long>(loop.frameCount()),
                        static_cast<int>(line.size()), line.data());
        });
    const auto wallStart = Clock::now();
    const double cpuStart = cpuNowMs();
    std::string error;
    auto shell = bingo::StartupShell::start(loop, options, &error);
    if (!shell) {
        std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
        return out;
    }
    if (!grouped) loop.setFrameScopeUnowned({});
    rt::Renderer renderer(shell->stage());
    const std::uint64_t firstFrame = loop.frameCount();
    bool drawn = false;
    for (int i = 0; i < 3000 && !drawn; ++i) {
        loop.advanceFrames(1);
        if (shell->inLobby() && lobby::MainMenu::hasBeenRendered()) {
            renderer.render();
            drawn = true;
        }
    }
    out.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    out.cpuMs = cpuNowMs() - cpuStart;
    out.frames = loop.frameCount() - firstFrame;
    out.files = opened.take();
    if (!drawn) std::fprintf(stderr, "no lobby frame within 3000 frames\n");
    if (trace) {
        std::printf("lobby drawn after %llu frames\n", static_cast<unsigned long long>(out.frames));
        rt::setDebugSink(previousSink);
    }
    shell.reset();
    fs::remove_all(home);
    return out;
}

// Every byte of the files, one after the other.
double readAllMs(const std::set<fs::path>& files, std::size_t& bytes) {
    const auto start = Clock::now();
    std::vector<char> buffer(1 << 16);
    bytes = 0;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            bytes += static_cast<std::size_t>(in.gcount());
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The executable run to its usage text: the loading and linking of the
// program and its libraries, and the static set-up.
double executableMs() {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execl(BINGO_EXE, BINGO_EXE, "--help", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool listFiles = argc > 2 && std::string(argv[2]) == "--files";
    if (argc > 2 && std::string(argv[2]) == "--trace") {
        startOnce(0, true);
        rt::releaseTextCaches();
        return 0;
    }
    std::vector<double> wall, cpu, reading, launch, wallAlone, cpuAlone;
    std::uint64_t frames = 0;
    std::size_t files = 0, bytes = 0;
    std::set<fs::path> opened;
    startOnce(-1); // the first run warms the file cache for the others
    for (int i = 0; i < runs; ++i) {
        const Run r = startOnce(i);
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
        frames = r.frames;
        files = r.files.size();
        opened = r.files;
        reading.push_back(readAllMs(r.files, bytes));
        launch.push_back(executableMs());
        const Run alone = startOnce(runs + i, false, false);
        wallAlone.push_back(alone.wallMs);
        cpuAlone.push_back(alone.cpuMs);
    }
    const double read = median(reading);
    std::printf("start-up to the first lobby frame (web guest, headless, virtual clock), median of %d runs\n", runs);
    std::printf("  start: %.1f ms wall, %.1f ms processor, %llu frames\n", median(wall), median(cpu),
                static_cast<unsigned long long>(frames));
    std::printf("  the same start, each local-store write synced on its own: %.1f ms wall, %.1f ms processor\n",
                median(wallAlone), median(cpuAlone));
    std::printf("  reading the %zu files it opened (%.1f MiB): %.1f ms\n", files, bytes / 1048576.0, read);
    std::printf("  start against reading: %.2fx\n", read > 0 ? median(wall) / read : 0.0);
    std::printf("  the executable loaded and run to its usage text: %.1f ms (%.2fx the reading)\n", median(launch),
                read > 0 ? median(launch) / read : 0.0);
    if (listFiles)
        for (const fs::path& f : opened) std::printf("  opened %s\n", f.c_str());
    rt::releaseTextCaches();
    return 0;
}
