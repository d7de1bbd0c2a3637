#include "standins/gameservice/client/FrameCodec.h"

namespace gs {

std::vector<std::uint8_t> encodeFrame(const nlohmann::json& frame) {
    std::vector<std::uint8_t> body = nlohmann::json::to_msgpack(frame);
    const auto n = static_cast<std::uint32_t>(body.size());
    // Sized once: the length prefix, then the body.
    std::vector<std::uint8_t> out;
    out.reserve(4 + body.size());
    out.push_back(static_cast<std::uint8_t>(n >> 24));
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void FrameDecoder::feed(const std::uint8_t* data, std::size_t size) {
    if (m_error.empty()) m_buffer.insert(m_buffer.end(), data, data + size);
}

std::optional<nlohmann::json> FrameDecoder::next() {
    if (!m_error.empty() || m_buffer.size() < 4) return std::nullopt;
    std::size_t n = (std::size_t(m_buffer[0]) << 24) | (std::size_t(m_buffer[1]) << 16) |
                    (std::size_t(m_buffer[2]) << 8) | std::size_t(m_buffer[3]);
    if (n > kMaxFrameBytes) {
        m_error = "frame of " + std::to_string(n) + " bytes exceeds the limit";
        return std::nullopt;
    }
    if (m_buffer.size() < 4 + n) return std::nullopt;
    nlohmann::json frame = nlohmann::json::from_msgpack(m_buffer.begin() + 4, m_buffer.begin() + 4 + long(n), true,
                                                        false);
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + 4 + long(n));
    if (frame.is_discarded() || !frame.is_object()) {
        m_error = "frame does not decode to an object";
        return std::nullopt;
    }
    return frame;
}

} // namespace gs
