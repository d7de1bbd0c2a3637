#pragma once
// The chat's word filter: every chat line the room receives passes through
// BadWords::Filter before it is shown, each offensive word becoming "****".
// Its list is the configuration document loaded under "badWords" (web
// builds only; elsewhere it stays empty and Filter changes nothing).
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/XmlDocument.h"

namespace bingo::round {

class BadWords {
public:
    static constexpr const char* kLoaderName = "badWords";
    static constexpr int LEVENSHTEIN_DISTANCE_THRESHOLD = 1;

    // What an offensive word becomes, and whether it is dropped instead.
    static std::string badwordReplacement;
    static bool removeBadWords;

    // Reads the list from the document loaded under "badWords", once: a
    // later call does nothing. A missing document leaves the list empty
    // (logged) and a later call tries again.
    static void init();
    // The list from a document: the text of each "badword" child of the
    // root, conditional blocks expanded first, in reverse document order.
    // Empty entries are skipped.
    static std::vector<std::string> readEntries(const rt::XmlDocumentPtr& document);
    static bool loaded();

    static std::string Filter(std::string_view text);

    // Forgets the list (tests, a new run).
    static void reset();
    // Puts a list in place as if read from the document.
    static void setEntries(std::vector<std::string> entries);
};

} // namespace bingo::round
