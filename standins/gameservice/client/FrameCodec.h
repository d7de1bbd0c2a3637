#pragma once
// Frames on the TCP channel: a 4-byte big-endian length, then the frame as
// one MessagePack map. A frame above the size limit, one past the decoding
// limits, or one that does not decode to a map is an error that closes the
// connection. Only one incomplete frame is ever held, so the bytes buffered
// for a connection stay below the size limit plus one read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standins/gameservice/client/MessagePackReader.h"

namespace gs {

constexpr std::size_t kMaxFrameBytes = 1 << 20;

std::vector<std::uint8_t> encodeFrame(const nlohmann::json& frame);

class FrameDecoder {
public:
    explicit FrameDecoder(std::size_t maxFrameBytes = kMaxFrameBytes, MessagePackLimits limits = {})
        : m_maxFrameBytes(maxFrameBytes), m_limits(limits) {}

    // Appends received bytes.
    void feed(const std::uint8_t* data, std::size_t size);
    // The next whole frame, or nullopt when more bytes are needed. After an
    // error, error() is non-empty and no more frames come.
    std::optional<nlohmann::json> next();
    const std::string& error() const { return m_error; }
    // Bytes of a frame begun but not complete.
    std::size_t pendingBytes() const { return m_buffer.size() - m_start; }

private:
    std::size_t m_maxFrameBytes;
    MessagePackLimits m_limits;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0; // first byte not yet taken by a frame
    std::string m_error;
};

} // namespace gs
