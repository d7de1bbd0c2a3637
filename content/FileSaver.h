#pragma once
// The friend cache files: "cachedfriends/" + name + ".data", a sequence of
// objects read back in the order written. Each object is stored as its
// length (4 bytes, big-endian) and its JSON text.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/store/AppStorage.h"

namespace content {

class FileSaver {
public:
    explicit FileSaver(const rt::AppStorage& storage) : m_storage(storage) {}

    bool writeFileVector(const std::string& name, const std::vector<nlohmann::json>& objects);
    // Nothing when the file is missing or damaged (logged).
    std::optional<std::vector<nlohmann::json>> readFileVector(const std::string& name) const;
    bool checkFile(const std::string& name) const;

private:
    static std::string fileName(const std::string& name) { return "cachedfriends/" + name + ".data"; }
    const rt::AppStorage& m_storage;
};

} // namespace content
