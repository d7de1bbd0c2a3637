/*
 * Keeps one handler per function name, and call() records the request and then runs the handler.
 * The three ways of setting an answer write to the same table, so the last one set for a name
 * wins.
 */
#include "standins/webpage/ScriptedPage.h"

namespace standin {

void ScriptedPage::answer(const std::string& function, nlohmann::json value) {
    m_answers[function] = [value = std::move(value)](const nlohmann::json&) { return value; };
}

void ScriptedPage::answerWith(const std::string& function, Callback fn) { m_answers[function] = std::move(fn); }

void ScriptedPage::failOn(const std::string& function, const std::string& message) {
    m_answers[function] = [message](const nlohmann::json&) -> nlohmann::json { throw PageScriptError(message); };
}

std::size_t ScriptedPage::callCount(const std::string& function) const {
    std::size_t n = 0;
    for (const auto& c : m_calls) n += c.function == function ? 1 : 0;
    return n;
}

nlohmann::json ScriptedPage::call(const std::string& function, const nlohmann::json& args) {
    if (!m_available) throw PageScriptError("page scripts are not available");
    // Recorded before the lookup, so callCount() includes calls that then fail, but not those
    // refused on an unavailable page.
    m_calls.push_back({function, args});
    auto it = m_answers.find(function);
    // The name may be a whole script text, so the message keeps its first 40 characters.
    if (it == m_answers.end()) throw PageScriptError("no page script " + function.substr(0, 40));
    return it->second(args);
}

nlohmann::json ScriptedPage::invokeCallback(const std::string& name, const nlohmann::json& args) {
    auto it = m_callbacks.find(name);
    if (it == m_callbacks.end()) throw PageScriptError("the client offers no " + name);
    return it->second(args);
}

} // namespace standin
