#pragma once
// Reading and writing developer files inside one folder. A name that is
// absolute, empty, or holds ".", ".." or an empty component is refused, so
// a typed path can never reach outside the folder.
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
    std::string write(const std::string& name, const rt::Bytes& bytes) const;

private:
    std::filesystem::path m_root;
};

} // namespace fw
