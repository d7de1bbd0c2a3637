// Every test program runs headless: no window, no audio device, silent
// sound backend. Set before main() so static set-up sees it too.
#include <cerrno>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {
const bool g_headless = [] {
    setenv("BINGO_HEADLESS", "1", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Whatever falls back on the default data home stays inside the build
    // (never the developer's own), one folder a process, unless the run is
    // given a data home from outside. Process ids come round again, often
    // within one test run, so what an earlier process of the same id left
    // there goes first.
    if (!std::getenv("BINGO_DATA_HOME")) {
        const std::string home = std::string(BINGO_TEST_OUTPUT_ROOT) + "/" + program_invocation_short_name +
                                 "/data-home-" + std::to_string(::getpid());
        std::error_code ignored; // a case that cannot use it fails on its own write, with its own message
        std::filesystem::remove_all(home, ignored);
        setenv("BINGO_DATA_HOME", home.c_str(), 1);
    }
    return true;
}();
} // namespace

namespace bingo_test {

// <output root>/<program>/<Suite>.<Case>: the program is part of the path
// because two programs may hold cases of the same name. A call outside any
// case (static set-up) gets a folder of the process's own.
const char* caseOutputDir() {
    // Keeps each path's characters alive, also for a call from a static
    // destructor (never destroyed).
    static auto& folders = *new std::map<std::string, std::string>;
    std::string name;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    else
        name = "outside-a-case-" + std::to_string(::getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    auto [it, made] = folders.try_emplace(name);
    if (made) {
        const auto path = std::filesystem::path(BINGO_TEST_OUTPUT_ROOT) / program_invocation_short_name / name;
        std::error_code ignored; // a case that cannot write there fails on its own write, with its own message
        std::filesystem::create_directories(path, ignored);
        it->second = path.string();
    }
    return it->second.c_str();
}

} // namespace bingo_test
