#pragma once
// Frames on the TCP channel: a 4-byte big-endian length, then the frame as
// MessagePack. Frames above the size limit or that do not decode are errors
// that close the connection.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gs {

constexpr std::size_t kMaxFrameBytes = 1 << 20;

std::vector<std::uint8_t> encodeFrame(const nlohmann::json& frame);

class FrameDecoder {
public:
    // Appends received bytes.
    void feed(const std::uint8_t* data, std::size_t size);
    // The next whole frame, or nullopt when more bytes are needed. After an
    // error, error() is non-empty and no more frames come.
    std::optional<nlohmann::json> next();
    const std::string& error() const { return m_error; }

private:
    std::vector<std::uint8_t> m_buffer;
    std::string m_error;
};

} // namespace gs
