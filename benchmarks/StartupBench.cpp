// Start-up to the first lobby frame, against reading the files it opens:
// the game starts headless on the virtual clock with a fresh stored-data
// folder (a web guest, so no popup waits for a player), runs frame by frame
// until the lobby is on show and drawn, and notes every file of the data
// folder it opened. Then the same files are read back to back. Prints both
// times (wall clock and processor), their ratio and the frames the start
// took, the median of several runs; the same start with the libraries' kept
// forms from an earlier start in its data home (a returning start); and the
// time the executable takes to load and run to its usage text (its shared
// libraries linked, nothing of the game run), against the same files.
// Beside it, the same start with every local-store write on its own disk
// sync (the start's grouping of a frame's writes taken away), the runs of
// both kinds taken in turn.
//
// Then the program's whole start, as a player's start is: this program run
// again from its file (its shared libraries loaded and linked, the same
// start, ended at the first lobby frame), against reading every file such
// a start opens: the program, its shared libraries, fonts and their
// configuration, the data folder's files (listed once under strace; the
// files it writes in its fresh data home are left out). Without strace
// only the start itself is printed.
//
//   startup_bench [runs] [--files | --trace]
//     --files: lists the files the start opened (in the data folder, then every one)
//     --trace: one start, its debug lines each with the frame it ran in
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
#include <optional>
#include <regex>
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

struct StartMode {
    bool trace = false;
    bool grouped = true;
    // The libraries' kept forms of an earlier start copied into the fresh home.
    std::optional<fs::path> keptForms;
    // Ends the process at the first lobby frame (the program run from its file).
    bool endAtLobby = false;
};

double cpuNowMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

fs::path homeFor(const std::string& index) {
    return fs::temp_directory_path() / ("bingo-startup-bench-" + std::to_string(getpid()) + "-" + index);
}

Run startIn(const fs::path& home, const StartMode& mode, const fs::path& keepFormsIn = {}) {
    Run out;
    fs::remove_all(home);
    fs::create_directories(home);
    if (mode.keptForms) fs::copy(*mode.keptForms, home / "library-cache", fs::copy_options::recursive);
    bingo::ShellOptions options;
    options.dataHome = home;
    options.headless = true;
    if (auto web = standin::findHostProfile("web")) options.profile = *web;
    options.pageParameters = {{"guest", "true"}, {"userId", "bench"}, {"http_user_country", "us"}};
    OpenedFiles opened(BINGO_DATA_DIR);
    rt::Loop loop(true);
    rt::DebugSink previousSink;
    if (mode.trace)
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
        if (mode.endAtLobby) _exit(1);
        return out;
    }
    if (!mode.grouped) loop.setFrameScopeUnowned({});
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
    if (mode.endAtLobby) _exit(drawn ? 0 : 1); // as far as a player's start goes; no teardown timed
    out.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    out.cpuMs = cpuNowMs() - cpuStart;
    out.frames = loop.frameCount() - firstFrame;
    out.files = opened.take();
    if (!drawn) std::fprintf(stderr, "no lobby frame within 3000 frames\n");
    if (mode.trace) {
        std::printf("lobby drawn after %llu frames\n", static_cast<unsigned long long>(out.frames));
        rt::setDebugSink(previousSink);
    }
    shell.reset();
    if (!keepFormsIn.empty()) {
        fs::remove_all(keepFormsIn);
        fs::copy(home / "library-cache", keepFormsIn, fs::copy_options::recursive);
    }
    fs::remove_all(home);
    return out;
}

Run startOnce(int index, const StartMode& mode = {}) { return startIn(homeFor(std::to_string(index)), mode); }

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

// A program run to its end: its wall time and its processor time (user and system).
struct Process {
    double wallMs = 0, cpuMs = 0;
    bool ok = false;
};

Process runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Process out;
    out.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    auto ms = [](const timeval& t) { return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000.0; };
    out.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// The executable run to its usage text: the loading and linking of the
// program and its libraries, and the static set-up.
double executableMs() { return runProgram({BINGO_EXE, "--help"}).wallMs; }

fs::path ownProgram() { return fs::read_symlink("/proc/self/exe"); }

// This program run again from its file, to the first lobby frame of a fresh home.
Process programStart(const std::string& index, const std::optional<fs::path>& keptForms) {
    const fs::path home = homeFor("child-" + index);
    std::vector<std::string> args{ownProgram().string(), "--child-start", home.string()};
    if (keptForms) args.push_back(keptForms->string());
    const Process p = runProgram(args);
    fs::remove_all(home);
    return p;
}

// Every regular file a start of the program opened for reading, from one run
// under strace: the program itself, its libraries, fonts, the data folder.
// The files it made or wrote in its data home are not part of its reading.
std::optional<std::set<fs::path>> programFiles() {
    if (!fs::exists("/usr/bin/strace")) return std::nullopt;
    const fs::path log = homeFor("strace.log"), home = homeFor("child-strace");
    const std::string command = "/usr/bin/strace -f -qq -y -e trace=openat,open,execve -o '" + log.string() + "' '" +
                                ownProgram().string() + "' --child-start '" + home.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::set<fs::path> files;
    std::ifstream in(log);
    // -y names each descriptor's file: the data folder is opened a folder at
    // a time, its files relative to the folder's descriptor.
    const std::regex opened(R"re(open(?:at)?\(.*\) = \d+<([^>]+)>$)re"), run(R"re(execve\("([^"]+)".*\) = 0$)re");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, opened) && !std::regex_search(line, m, run)) continue;
        const fs::path path = fs::absolute(m[1].str()).lexically_normal();
        const std::string text = path.string();
        if (text.rfind(home.string(), 0) == 0 || text.rfind("/proc/", 0) == 0 || text.rfind("/sys/", 0) == 0 ||
            text.rfind("/dev/", 0) == 0)
            continue;
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) files.insert(path);
    }
    fs::remove(log);
    fs::remove_all(home);
    if (status != 0 || files.empty()) return std::nullopt;
    return files;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--child-start") {
        StartMode mode;
        mode.endAtLobby = true;
        if (argc > 3) mode.keptForms = fs::path(argv[3]);
        startIn(argv[2], mode);
        return 1; // not reached: the start ends the process
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const bool listFiles = argc > 2 && std::string(argv[2]) == "--files";
    if (argc > 2 && std::string(argv[2]) == "--trace") {
        startOnce(0, {.trace = true});
        rt::releaseTextCaches();
        return 0;
    }
    std::vector<double> wall, cpu, reading, launch, wallAlone, cpuAlone, wallKept, cpuKept;
    std::vector<double> programWall, programCpu, programWallKept, programCpuKept, programReading;
    std::uint64_t frames = 0;
    std::size_t files = 0, bytes = 0, programBytes = 0;
    std::set<fs::path> opened;
    // The first run warms the file cache for the others and leaves the
    // libraries' kept forms for the returning starts.
    const fs::path keptForms = homeFor("kept-forms");
    startIn(homeFor("warm"), {}, keptForms);
    const auto everyFile = programFiles();
    for (int i = 0; i < runs; ++i) {
        const Run r = startOnce(i);
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
        frames = r.frames;
        files = r.files.size();
        opened = r.files;
        reading.push_back(readAllMs(r.files, bytes));
        launch.push_back(executableMs());
        const Run alone = startOnce(runs + i, {.grouped = false});
        wallAlone.push_back(alone.wallMs);
        cpuAlone.push_back(alone.cpuMs);
        const Run kept = startOnce(2 * runs + i, {.keptForms = keptForms});
        wallKept.push_back(kept.wallMs);
        cpuKept.push_back(kept.cpuMs);
        const Process fresh = programStart(std::to_string(i), std::nullopt);
        const Process returning = programStart(std::to_string(runs + i), keptForms);
        if (!fresh.ok || !returning.ok) std::fprintf(stderr, "a start of the program did not reach the lobby\n");
        programWall.push_back(fresh.wallMs);
        programCpu.push_back(fresh.cpuMs);
        programWallKept.push_back(returning.wallMs);
        programCpuKept.push_back(returning.cpuMs);
        if (everyFile) programReading.push_back(readAllMs(*everyFile, programBytes));
    }
    fs::remove_all(keptForms);
    const double read = median(reading);
    std::printf("start-up to the first lobby frame (web guest, headless, virtual clock), median of %d runs\n", runs);
    std::printf("  start: %.1f ms wall, %.1f ms processor, %llu frames\n", median(wall), median(cpu),
                static_cast<unsigned long long>(frames));
    std::printf("  the same start with the libraries' kept forms (a returning start): %.1f ms wall, %.1f ms processor\n",
                median(wallKept), median(cpuKept));
    std::printf("  the same start, each local-store write synced on its own: %.1f ms wall, %.1f ms processor\n",
                median(wallAlone), median(cpuAlone));
    std::printf("  reading the %zu files of the data folder it opened (%.1f MiB): %.1f ms\n", files, bytes / 1048576.0,
                read);
    std::printf("  start against reading them: %.2fx\n", read > 0 ? median(wall) / read : 0.0);
    std::printf("  the executable loaded and run to its usage text: %.1f ms (%.2fx the reading)\n", median(launch),
                read > 0 ? median(launch) / read : 0.0);
    std::printf("the program's start from its file to the first lobby frame (the same start, its libraries loaded)\n");
    std::printf("  a first start: %.1f ms wall, %.1f ms processor\n", median(programWall), median(programCpu));
    std::printf("  a returning start (kept forms): %.1f ms wall, %.1f ms processor\n", median(programWallKept),
                median(programCpuKept));
    if (everyFile) {
        const double all = median(programReading);
        std::printf("  reading every file such a start opens (%zu files, %.1f MiB): %.1f ms\n", everyFile->size(),
                    programBytes / 1048576.0, all);
        std::printf("  a first start against reading them: %.2fx; a returning start: %.2fx\n",
                    all > 0 ? median(programWall) / all : 0.0, all > 0 ? median(programWallKept) / all : 0.0);
    } else {
        std::printf("  (no strace: the files such a start opens are not listed)\n");
    }
    if (listFiles) {
        for (const fs::path& f : opened) std::printf("  opened %s\n", f.c_str());
        if (everyFile)
            for (const fs::path& f : *everyFile) std::printf("  the program opened %s\n", f.c_str());
    }
    rt::releaseTextCaches();
    return 0;
}
