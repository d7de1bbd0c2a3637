#pragma once
// Loading an asset library at start-up through the queued loader from the
// game's data folder, before anything is shown.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoadedItems.h"

namespace bingo {

// Runs the loop until the library at `source` (a path below dataFolder) has
// loaded or failed, and holds it in the registry under `name`. Null, and the
// reason in *error, when it fails or takes longer than timeoutMs of loop time.
std::shared_ptr<rt::AssetLibrary> loadStartupLibrary(rt::Loop& loop, rt::LoadedItems& registry,
                                                     const std::filesystem::path& dataFolder,
                                                     const std::string& name, const std::string& source,
                                                     std::string* error, double timeoutMs = 10'000);

} // namespace bingo
