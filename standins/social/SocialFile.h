#pragma once
// The social network's data file as another process keeps it (the game saves
// each token it issues there): read again whenever it changed since it was
// last read, so a token issued after this process started is known at its
// first use. A file that cannot be read keeps what was read before.
#include <filesystem>
#include <optional>
#include <string>

#include "standins/social/MemorySocialNetwork.h"

namespace standin {

class SocialFile {
public:
    explicit SocialFile(std::filesystem::path file) : m_file(std::move(file)) {}

    // The first read; false (with the reason) when the file is damaged.
    bool load(std::string* error = nullptr);
    // Reads the file again if its time or size changed since the last good read.
    void refresh();
    const MemorySocialNetwork& network() const { return m_network; }

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> stamp() const;

    std::filesystem::path m_file;
    MemorySocialNetwork m_network; // token expiry on the wall clock, as the file stores it
    std::optional<Stamp> m_read;
};

} // namespace standin
