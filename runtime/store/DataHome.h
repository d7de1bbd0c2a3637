#pragma once
// The per-user folder where the game keeps what it stores: the override set
// by the program (a command-line option, or a test's temporary folder),
// else $BINGO_DATA_HOME, else $XDG_DATA_HOME/bingo, else
// ~/.local/share/bingo.
#include <filesystem>

namespace rt {

std::filesystem::path dataHome();
// An empty path clears the override.
void setDataHomeOverride(const std::filesystem::path& folder);

// The game's data folder of an installed program: share/bingo beside the
// program's bin folder when it holds the game's locale, else `fallback` (a
// run from the build tree uses the source tree's data). The first form reads
// the running program's own path.
std::filesystem::path installedDataFolder(const std::filesystem::path& fallback);
std::filesystem::path installedDataFolder(const std::filesystem::path& program, const std::filesystem::path& fallback);

} // namespace rt
