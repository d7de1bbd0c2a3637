#pragma once
// The property set of a component whose content is a new instance of a
// class of a loaded library (device variant first), for screens and
// popups drawn in the asset libraries.
#include <memory>
#include <string>
#include <string_view>

#include "framework/display/PropertySet.h"

namespace fw {

// Throws ComponentError with the missing-resource text when the library
// lacks the class or it is not a container; AssetsError when no library is
// loaded under that name.
PropertySet fromLibrary(std::string_view library, const std::string& className,
                        std::shared_ptr<rt::DisplayObjectContainer> parent = nullptr);

} // namespace fw
