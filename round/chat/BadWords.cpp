/*
 * Turns the "badWords" configuration document into a list of entries and runs chat text through
 * one shared WordFilter holding them. init or setEntries fills that filter and marks it loaded,
 * Filter reads it, and reset empties it so that the next init reads the document again.
 */
#include "round/chat/BadWords.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/config/Config.h"
#include "framework/dev/Logger.h"
#include "round/chat/WordFilter.h"

namespace bingo::round {
namespace {

struct State {
    WordFilter filter;
    bool loaded = false;
};

// Built on first call, so the filter exists whenever another static's initialiser asks for it.
State& state() {
    static State s;
    return s;
}

// Inner spaces stay: " two words\n" becomes "two words". Text of white space alone gives an empty
// string, which readEntries skips.
std::string trimmed(const std::string& s) {
    const char* white = " \t\r\n";
    auto b = s.find_first_not_of(white);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(white) - b + 1);
}

} // namespace

std::string BadWords::badwordReplacement = "****";
bool BadWords::removeBadWords = false;

std::vector<std::string> BadWords::readEntries(const rt::XmlDocumentPtr& document) {
    std::vector<std::string> entries;
    if (!document) return entries;
    // Expand a copy: the loaded document keeps every block for whoever reads it next.
    auto copy = rt::XmlDocument::parse(document->toString(false), kLoaderName);
    if (!copy.ok()) return entries;
    try {
        fw::Config::instance().process(copy.document, kLoaderName);
    } catch (const fw::ConfigError& e) {
        // A failed expansion is only logged; the entries are then read from the copy as the
        // processing left it.
        fw::Logger::log("badWords: %s", {e.what()});
    }
    rt::XmlNode root = copy.document->root();
    if (!root) return entries;
    for (const rt::XmlNode& node : root.children("badword")) {
        std::string entry = trimmed(node.text());
        if (entry.empty()) continue;
        entries.push_back(std::move(entry));
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void BadWords::init() {
    State& s = state();
    // The flag is set only after a document was found, so a missing one leaves the way open for
    // another try, while a document with no entries still counts as loaded.
    if (s.loaded) return;
    auto document = fw::Assets::getLibraryXml(kLoaderName);
    if (!document) {
        fw::Logger::log("badWords: no document loaded under \"badWords\"; chat lines are not filtered");
        return;
    }
    s.filter.setEntries(readEntries(document));
    s.loaded = true;
}

bool BadWords::loaded() { return state().loaded; }

std::string BadWords::Filter(std::string_view text) {
    // Replacement and removal flag are read on each call, so a change to either applies from the
    // next line on without reloading the list.
    return state().filter.filter(text, badwordReplacement, removeBadWords);
}

void BadWords::reset() {
    state().filter.setEntries({});
    state().loaded = false;
}

void BadWords::setEntries(std::vector<std::string> entries) {
    state().filter.setEntries(std::move(entries));
    // Marking the list as loaded keeps a later init from overwriting it with the document's
    // entries.
    state().loaded = true;
}

} // namespace bingo::round
