#pragma once
// Bounds on what one library may hold, so a broken or hostile file is an
// error instead of a hang or an exhausted memory.
#include <cstddef>
#include <cstdint>

namespace rt {

struct LibraryLimits {
    std::size_t maxLibraryBytes = 4u << 20;      // the XML file itself
    std::size_t maxReferencedFileBytes = 32u << 20; // each PNG, SVG or sound
    std::size_t maxClasses = 4000;                // inline ones included
    std::size_t maxFiles = 1000;
    int maxFrames = 2000;          // per clip, durations included
    std::size_t maxChildren = 500; // per keyframe
    std::size_t maxDrawCommands = 10000; // per shape
    int maxNesting = 32;           // class inside class inside ...
    // Display objects one instance may make over all its frames, so that a
    // few small classes nesting each other many times cannot explode.
    std::uint64_t maxObjectsPerInstance = 50000;
    int maxImageSide = 8192;       // pixels, for PNG and SVG alike
};

} // namespace rt
