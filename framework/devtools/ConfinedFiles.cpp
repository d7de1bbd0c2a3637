/*
 * Passes a name and the root folder to the rt::confined functions and reports failure as a text,
 * with an empty string for success.
 */
#include "framework/devtools/ConfinedFiles.h"

#include "runtime/store/ConfinedPath.h"

namespace fw {

std::optional<std::filesystem::path> ConfinedFiles::resolve(const std::string& name, std::string* error) const {
    if (std::string why = rt::confined::nameError(name); !why.empty()) {
        if (error) *error = why;
        return std::nullopt;
    }
    // Only the name has been checked, so the file need not exist.
    return m_root / name;
}

std::string ConfinedFiles::read(const std::string& name, rt::Bytes& out) const {
    auto read = rt::confined::readFile(m_root, name, kMaxFileBytes);
    // On failure out keeps its previous content.
    if (!read) return read.error;
    out = std::move(*read.value);
    return {};
}

std::string ConfinedFiles::write(const std::string& name, const rt::Bytes& bytes) const {
    return rt::confined::replaceFile(m_root, name, bytes, 0644, false).error;
}

} // namespace fw
