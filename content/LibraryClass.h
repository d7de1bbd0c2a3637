#pragma once
// Finds a class in a loaded UI asset library: under its own name, else
// under the "bingoAsset." name that older libraries give their classes.
#include <string>
#include <string_view>

#include "runtime/loader/LoadItem.h"

namespace content {

// The name the library holds the class under; empty when it has neither.
std::string libraryClassName(const rt::LoadItem& library, std::string_view className);

} // namespace content
