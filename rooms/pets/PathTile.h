#pragma once
// The path tile a pets card lays on a cell: the library's tile clip, or,
// when it cannot be made, a red tile carrying the error's text. A missing
// tile is written to the log and shown to the player in the asset-failure
// popup, which stays until closed.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rooms::pets {

struct PathTileSource {
    std::string library = "ingameUI";
    std::string name = "puppyPathTile";
    bool mobile = false;
    std::function<void(const std::string&)> log;
    // The asset-failure popup: its text and how long it stays (0: until closed).
    std::function<void(const std::string& text, double ms)> assetFailure;
};

struct PathTileFailure {
    static constexpr const char* TEXT = "Error loading Puppies & Kittens path tile.";
    static constexpr double WIDTH = 40, HEIGHT = 34;
    static constexpr std::uint32_t COLOUR = 0xCC0000;
};

std::shared_ptr<rt::DisplayObject> makePathTile(const PathTileSource& source);

} // namespace rooms::pets
