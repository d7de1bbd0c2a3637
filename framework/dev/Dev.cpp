/*
 * Collects developer messages in a pending list and, once a log panel can be reached, moves them
 * in one go to the save's "devlog" list and to the panel's text. Dev::log adds to the list and
 * flushPending empties it, so messages logged before the panel exists wait their turn in order.
 * The pending list and panel source are static state shared by all callers, and reset() clears
 * both.
 */
#include "framework/dev/Dev.h"

#include "runtime/core/Wiring.h"

#include <ctime>

#include "framework/dev/BuildFlags.h"
#include "framework/dev/SaveAccess.h"
#include "runtime/core/DebugOut.h"

namespace fw {

namespace {

std::vector<std::string> s_pendingMsg;
Dev::PanelSource s_panelSource;

std::string localDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &local);
    return buf;
}

// The stored list, or an empty one when the save holds something else.
nlohmann::json storedLines(const SaveAccess& save) {
    nlohmann::json list = save.attribute("devlog");
    if (!list.is_array()) return nlohmann::json::array();
    for (const auto& line : list)
        if (!line.is_string()) return nlohmann::json::array();
    return list;
}

// The last `count` characters of a UTF-8 text; the cut never falls inside a
// character, so the panel is never handed a broken sequence.
std::string lastCharacters(const std::string& text, std::size_t count) {
    std::size_t start = text.size();
    std::size_t seen = 0;
    while (start > 0 && seen < count) {
        --start;
        // UTF-8 continuation bytes look like 10xxxxxx and are not counted. For "aé" (61 C3 A9) and
        // a count of 1, A9 is passed over, C3 counts, and the cut falls before C3, giving "é".
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) ++seen;
    }
    return text.substr(start);
}

void flushPending(SaveAccess& save, DevLogPanel& panel) {
    if (!panel.hasToggle()) {
        panel.build();
        rt::debugOut("Creando Dev-trace");
        // Goes in front of the waiting messages, so the dated header precedes them in both the
        // save and the panel.
        s_pendingMsg.insert(s_pendingMsg.begin(), "--11<--- Devlog " + localDateTime() + "\n");
    }
    nlohmann::json list = storedLines(save);
    for (const auto& text : s_pendingMsg) {
        list.push_back(text);
        // Each new line pushes out the oldest one: at 512 stored, the list grows to 513 and drops
        // back to 512.
        if (list.size() > Dev::kMaxStoredLines) list.erase(list.begin());
    }
    save.setAttribute("devlog", list);
    save.requestSave();
    if (panel.hasTextArea()) {
        std::string text = panel.text();
        for (const auto& line : s_pendingMsg) text += line;
        text = lastCharacters(text, Dev::kMaxPanelChars);
        panel.setText(text);
    }
    s_pendingMsg.clear();
}

} // namespace

void Dev::log(std::string_view message) {
    SaveAccess* save = SaveAccess::current();
    if (!save) return;
    const BuildFlags& flags = BuildFlags::current();
    if (flags.isDev && !flags.isQA) {
        s_pendingMsg.push_back(std::string(message) + "\n");
        // With no source or no panel the message simply stays pending until a later call finds
        // one.
        if (DevLogPanel* panel = s_panelSource ? s_panelSource() : nullptr) flushPending(*save, *panel);
    }
    rt::debugOut("[DEV-TRACE] " + std::string(message));
}

void Dev::setPanelSource(PanelSource source) { s_panelSource = std::move(source); }

const std::vector<std::string>& Dev::pending() { return s_pendingMsg; }

void Dev::reset() {
    s_pendingMsg.clear();
    s_panelSource = nullptr;
}

} // namespace fw
