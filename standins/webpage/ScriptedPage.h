#pragma once
// A page whose script answers a test (or the developer settings) give.
// Calls are recorded; a script with no answer fails like a missing one.
#include <vector>

#include "standins/webpage/PageBridge.h"

namespace standin {

class ScriptedPage : public PageBridge {
public:
    explicit ScriptedPage(bool available = true) : m_available(available) {}

    void setParameter(const std::string& name, const std::string& value) { m_parameters[name] = value; }
    void answer(const std::string& function, nlohmann::json value);
    void answerWith(const std::string& function, Callback fn);
    void failOn(const std::string& function, const std::string& message);

    struct Call { std::string function; nlohmann::json args; };
    const std::vector<Call>& calls() const { return m_calls; }
    std::size_t callCount(const std::string& function) const;
    // The page calls the client; PageScriptError when no such callback.
    nlohmann::json invokeCallback(const std::string& name, const nlohmann::json& args = nlohmann::json::array());
    bool hasCallback(const std::string& name) const { return m_callbacks.count(name) != 0; }

    bool available() const override { return m_available; }
    std::map<std::string, std::string> parameters() const override { return m_parameters; }
    nlohmann::json call(const std::string& function, const nlohmann::json& args) override;
    void addCallback(const std::string& name, Callback fn) override { m_callbacks[name] = std::move(fn); }

private:
    bool m_available;
    std::map<std::string, std::string> m_parameters;
    std::map<std::string, Callback> m_answers;
    std::map<std::string, Callback> m_callbacks;
    std::vector<Call> m_calls;
};

} // namespace standin
