#pragma once
// The developer console without its bar: the command table, the split and
// dispatch of a typed line, and the history of the last 25 lines kept in the
// local store "history" under the key "history" (edited in place; the
// store reaches the disk whenever the platform writes its stores).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/console/ConsoleHandler.h"
#include "runtime/store/LocalStore.h"

namespace fw {

class ConsoleCore {
public:
    static constexpr std::size_t kHistoryMax = 25;

    explicit ConsoleCore(rt::LocalStore& historyStore);

    // A second handler under the same word replaces the first.
    void addCommand(const std::string& name, ConsoleHandler handler);
    bool hasCommand(std::string_view name) const;

    void addCommandToHistory(const std::string& command);
    // Enters the input line (entireCommand when the input is empty) into the history, splits entireCommand at every
    // space, empties the input, closes, and calls the handler of the first
    // word with the other words. More words than the handler takes: it gets
    // the leading ones; fewer than it needs: nothing runs (logged).
    void sayCommand(const std::string& entireCommand);

    // Told each time sayCommand has emptied the input and closed, before the
    // command's handler runs: a bar clears its field there, so the handler
    // sees it empty and a handler that throws cannot leave the line behind.
    void setClearedHandler(std::function<void()> onCleared) { m_onCleared = std::move(onCleared); }

    // Enter: runs the input line unless it is "" or " ".
    void submit();

    std::string getPreviousHistoryCommand();
    std::string getNextHistoryCommand();
    std::string getCurrentCommand() const;
    std::vector<std::string> history() const;

    // Opening puts the history position one past the newest line.
    void show();
    void hide();
    bool showing() const { return m_showing; }

    const std::string& input() const { return m_input; }
    void setInput(std::string text) { m_input = std::move(text); }
    void clearConsole() { m_input.clear(); }

private:
    nlohmann::json& list();

    rt::LocalStore& m_store;
    std::map<std::string, ConsoleHandler, std::less<>> m_commandDelegates;
    std::string m_input;
    std::function<void()> m_onCleared;
    bool m_showing = false;
    int m_currHistoryIndex = 0;
};

} // namespace fw
