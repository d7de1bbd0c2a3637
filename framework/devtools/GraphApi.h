#pragma once
// The social network's graph service as the developer tools call it: a
// path, the decoded reply object, and the request's parameters (among them
// "method" and "access_token").
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace fw {

class GraphApi {
public:
    using Reply = std::function<void(const nlohmann::json& reply)>;
    virtual ~GraphApi() = default;
    virtual void call(const std::string& path, Reply done, const nlohmann::json& params) = 0;
};

} // namespace fw
