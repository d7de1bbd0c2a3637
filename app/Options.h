#pragma once
// The command line of the bingo executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "standins/hostfacts/HostProfile.h"

namespace bingo {

// The game's data folder: share/bingo beside the program's own bin folder
// when the game is installed, else the source tree's data folder (a run
// from the build tree).
std::filesystem::path defaultDataFolder();

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> screenshot;
    // The stage's size; each one not given comes from the host's design size.
    std::optional<int> width;
    std::optional<int> height;
    standin::HostProfile profile = standin::defaultHostProfile();
    // Where the player's stored data lives (else the usual per-user folder).
    std::optional<std::filesystem::path> dataHome;
    // The game's data folder, which holds the example asset library.
    std::filesystem::path dataFolder = defaultDataFolder();
    // A standalone game service ("127.0.0.1:47100"); embedded when absent.
    std::optional<std::string> service;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line was fine
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

// How many frames to run: --frames, else --seconds at the frame rate, else
// `fallback` (nothing means: until the window closes).
std::optional<long> framesToRun(const Options& options, double frameRate, std::optional<long> fallback);

} // namespace bingo
