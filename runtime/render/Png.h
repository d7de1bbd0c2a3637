#pragma once
// PNG files of surfaces.
#include <optional>
#include <string>

#include "runtime/render/Surface.h"

namespace rt {

// Writes the surface as a PNG; false (and a reason in *error) on failure.
bool writePng(const Surface& surface, const std::string& path, std::string* error = nullptr);

// Reads a PNG into an ARGB32 surface; nothing (and a reason) when the file is
// missing or not a PNG.
std::optional<Surface> readPng(const std::string& path, std::string* error = nullptr);

} // namespace rt
