/*
 * Keeps the command table, the input line and the history, and runs typed lines. submit hands the
 * input to sayCommand, which records the line, empties and closes the console, and only then calls
 * the handler of the first word. The history sits in the store's JSON: list() repairs its shape
 * before it is changed, while the const history() just reads what is usable. The history index
 * runs from 0 to the list's size, where the size itself stands for an empty line.
 */
#include "framework/console/ConsoleCore.h"

#include <algorithm>

#include "runtime/core/DebugOut.h"

namespace fw {

namespace {
constexpr const char* kHistoryKey = "history";
} // namespace

ConsoleCore::ConsoleCore(rt::LocalStore& historyStore) : m_store(historyStore) { list(); }

// The stored list; anything else under the key (damaged or foreign data) is
// replaced by a fresh list, keeping the text lines it held.
nlohmann::json& ConsoleCore::list() {
    nlohmann::json& data = m_store.data();
    nlohmann::json& stored = data[kHistoryKey];
    const bool clean = stored.is_array() &&
                       std::all_of(stored.begin(), stored.end(), [](const nlohmann::json& l) { return l.is_string(); });
    if (!clean) {
        // Indexing a missing key creates a null entry, so null means a first run and is not worth
        // a log line.
        if (!stored.is_null()) rt::debugOut("console: history in the store is not a list of lines; starting over");
        // Stored ["a", 5, "b"] becomes ["a", "b"].
        nlohmann::json fresh = nlohmann::json::array();
        if (stored.is_array())
            for (const auto& l : stored)
                if (l.is_string()) fresh.push_back(l);
        stored = std::move(fresh);
    }
    return stored;
}

void ConsoleCore::addCommand(const std::string& name, ConsoleHandler handler) {
    m_commandDelegates[name] = std::move(handler);
}

bool ConsoleCore::hasCommand(std::string_view name) const { return m_commandDelegates.find(name) != m_commandDelegates.end(); }

// A repeated line moves to the end: "a" added to a, b, c gives b, c, a.
void ConsoleCore::addCommandToHistory(const std::string& command) {
    nlohmann::json& lines = list();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (*it == command) {
            lines.erase(it);
            // Erasing invalidates the iterator, so the loop must not go on.
            break;
        }
    }
    lines.push_back(command);
    // A stored list written elsewhere may already hold more than the limit.
    while (lines.size() > kHistoryMax) lines.erase(lines.begin());
}

void ConsoleCore::sayCommand(const std::string& entireCommand) {
    // Must come before clearConsole, which empties m_input.
    addCommandToHistory(m_input.empty() ? entireCommand : m_input);
    std::vector<std::string> words;
    std::size_t start = 0;
    // Finish splitting before clearConsole: submit passes m_input itself, so entireCommand is
    // empty from then on. Two spaces in a row produce an empty word, and even "" yields one word,
    // so words.front() is always valid.
    while (true) {
        const std::size_t at = entireCommand.find(' ', start);
        words.push_back(entireCommand.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    clearConsole();
    hide();
    if (m_onCleared) m_onCleared();
    const auto found = m_commandDelegates.find(words.front());
    if (found == m_commandDelegates.end()) return;
    // A copy: the handler may replace its own entry.
    const ConsoleHandler handler = found->second;
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (args.size() < handler.requiredCount) {
        rt::debugOut("console: " + words.front() + " expects " + std::to_string(handler.requiredCount) +
                     " arguments, got " + std::to_string(args.size()));
        return;
    }
    // A handler declaring 2 parameters with 1 required gets 2 of 3 words; with 1 word its default
    // fills the rest.
    if (args.size() > handler.declaredCount) args.resize(handler.declaredCount);
    handler.call(args);
}

std::string ConsoleCore::getPreviousHistoryCommand() {
    if (m_currHistoryIndex > 0) --m_currHistoryIndex;
    return getCurrentCommand();
}

std::string ConsoleCore::getNextHistoryCommand() {
    // May step one past the newest line, where getCurrentCommand returns "".
    if (m_currHistoryIndex < static_cast<int>(list().size())) ++m_currHistoryIndex;
    return getCurrentCommand();
}

std::string ConsoleCore::getCurrentCommand() const {
    const std::vector<std::string> lines = history();
    if (m_currHistoryIndex < 0 || m_currHistoryIndex >= static_cast<int>(lines.size())) return "";
    return lines[static_cast<std::size_t>(m_currHistoryIndex)];
}

std::vector<std::string> ConsoleCore::history() const {
    std::vector<std::string> lines;
    const nlohmann::json& data = m_store.data();
    // Looks up without creating the key, unlike list(), because this method must not alter the
    // store.
    const auto stored = data.find(kHistoryKey);
    if (stored == data.end() || !stored->is_array()) return lines;
    for (const auto& l : *stored)
        if (l.is_string()) lines.push_back(l.get<std::string>());
    return lines;
}

void ConsoleCore::submit() {
    if (m_input.empty() || m_input == " ") return;
    sayCommand(m_input);
}

void ConsoleCore::show() {
    // A second call while open keeps the history position.
    if (m_showing) return;
    m_showing = true;
    m_currHistoryIndex = static_cast<int>(list().size());
}

void ConsoleCore::hide() { m_showing = false; }

} // namespace fw
