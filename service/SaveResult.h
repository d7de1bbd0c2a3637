#pragma once
// The outcome of a load or a save of the player record.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace svc {

struct SaveResult {
    static constexpr const char* Error_Success = "Error_Success";
    static constexpr const char* Error_NotConnected = "Error_NotConnected";
    static constexpr const char* Error_Failed = "Error_Failed";
    static constexpr const char* Error_Unknown = "Error_Unknown";

    std::string error;
    // The loaded properties on success; absent otherwise.
    std::optional<nlohmann::json> userProperties;

    bool ok() const { return error == Error_Success; }
};

} // namespace svc
