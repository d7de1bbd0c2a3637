#pragma once
// Reading and writing developer files inside one folder, under the
// runtime's confinement rule (rt::confined): a name that is absolute,
// empty, or holds ".", ".." or an empty component is refused, and no
// symbolic link is followed on the way, so a typed path can never read or
// overwrite a file outside the folder.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/data/Bytes.h"

namespace fw {

class ConfinedFiles {
public:
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit ConfinedFiles(std::filesystem::path root) : m_root(std::move(root)) {}
    const std::filesystem::path& root() const { return m_root; }

    // The full path for a name, or nothing with the reason in *error.
    std::optional<std::filesystem::path> resolve(const std::string& name, std::string* error) const;
    // Empty error on success.
    std::string read(const std::string& name, rt::Bytes& out) const;
    // Replaces the file whole (a new file renamed over the old one), in a
    // folder that already exists.
    std::string write(const std::string& name, const rt::Bytes& bytes) const;

private:
    std::filesystem::path m_root;
};

} // namespace fw
