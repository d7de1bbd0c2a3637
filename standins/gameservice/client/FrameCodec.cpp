#include "standins/gameservice/client/FrameCodec.h"

namespace gs {

std::vector<std::uint8_t> encodeFrame(const nlohmann::json& frame) {
    const std::vector<std::uint8_t> body = nlohmann::json::to_msgpack(frame);
    const auto n = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> out;
    out.reserve(4 + body.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void FrameDecoder::feed(const std::uint8_t* data, std::size_t size) {
    if (!m_error.empty()) return;
    // Frames already taken are dropped before more bytes come, so the
    // buffer holds at most one incomplete frame and this read.
    if (m_start > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<long>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

std::optional<nlohmann::json> FrameDecoder::next() {
    if (!m_error.empty() || pendingBytes() < 4) return std::nullopt;
    const std::uint8_t* head = m_buffer.data() + m_start;
    std::size_t n = (std::size_t(head[0]) << 24) | (std::size_t(head[1]) << 16) | (std::size_t(head[2]) << 8) |
                    std::size_t(head[3]);
    if (n > m_maxFrameBytes) {
        m_error = "frame of " + std::to_string(n) + " bytes exceeds the limit of " + std::to_string(m_maxFrameBytes);
        return std::nullopt;
    }
    if (pendingBytes() < 4 + n) return std::nullopt;
    std::string why;
    auto frame = readMessagePack(head + 4, n, m_limits, &why);
    m_start += 4 + n;
    if (!frame) {
        m_error = "frame does not decode: " + why;
        return std::nullopt;
    }
    if (!frame->is_object()) {
        m_error = "frame does not decode to a map";
        return std::nullopt;
    }
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
        // One large frame must not keep its room reserved for the rest of the connection.
        if (m_buffer.capacity() > 65536) m_buffer.shrink_to_fit();
    }
    return frame;
}

} // namespace gs
