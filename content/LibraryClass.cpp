/*
 * Tries the plain name before the prefixed one, so a library that holds both answers with the
 * plain name.
 */
#include "content/LibraryClass.h"

namespace content {

std::string libraryClassName(const rt::LoadItem& library, std::string_view className) {
    if (library.hasClass(className)) return std::string(className);
    std::string prefixed = "bingoAsset." + std::string(className);
    if (library.hasClass(prefixed)) return prefixed;
    return {};
}

} // namespace content
