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

} // namespace rt
