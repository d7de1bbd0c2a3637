#include "standins/social/SocialFile.h"

namespace standin {

std::optional<SocialFile::Stamp> SocialFile::stamp() const {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(m_file, ec);
    if (ec) return std::nullopt;
    const auto size = std::filesystem::file_size(m_file, ec);
    if (ec) return std::nullopt;
    return Stamp{time, size};
}

bool SocialFile::load(std::string* error) {
    const std::optional<Stamp> before = stamp();
    if (!m_network.load(m_file, error)) return false;
    m_read = before;
    return true;
}

void SocialFile::refresh() {
    const std::optional<Stamp> now = stamp();
    if (!now || now == m_read) return;
    // A damaged file is logged by the reader and leaves the network as it was;
    // its stamp is not kept, so the next change is read again.
    if (m_network.load(m_file)) m_read = now;
}

} // namespace standin
