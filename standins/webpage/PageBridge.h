#pragma once
// The hosting web page as the client reaches it: the page's parameters,
// calls of page scripts (by name, or a script text) and the client's own
// functions that page scripts call back. A page without script access
// answers false to available(), and then nothing is called.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace standin {

struct PageScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PageBridge {
public:
    virtual ~PageBridge() = default;
    using Callback = std::function<nlohmann::json(const nlohmann::json& args)>;

    virtual bool available() const = 0;
    virtual std::map<std::string, std::string> parameters() const = 0;
    // Runs a page script; its answer, or PageScriptError when it fails.
    virtual nlohmann::json call(const std::string& function, const nlohmann::json& args = nlohmann::json::array()) = 0;
    // Lets the page call the client by that name.
    virtual void addCallback(const std::string& name, Callback fn) = 0;
};

} // namespace standin
