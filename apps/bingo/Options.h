#pragma once
// The command line of the bingo executable.
#include <optional>
#include <string>
#include <vector>

namespace bingo {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> screenshot;
    int width = 960;
    int height = 640;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line was fine
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

// How many frames to run: --frames, else --seconds at the frame rate, else
// `fallback` (nothing means: until the window closes).
std::optional<long> framesToRun(const Options& options, double frameRate, std::optional<long> fallback);

} // namespace bingo
