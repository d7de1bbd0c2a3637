#pragma once
// An embedded asset table whose members are the display classes of a
// loaded library, so that components made from a resource name ("res")
// find art authored in a library file.
#include <memory>

#include "framework/assets/EmbeddedAssets.h"
#include "runtime/assets/AssetLibrary.h"

namespace fw {

std::shared_ptr<EmbeddedAssets> libraryTable(const std::shared_ptr<const rt::AssetLibrary>& library);

} // namespace fw
