/*
 * Reads the tutorial configuration and keeps the progress flags in two places, the player's JSON
 * record and a local store on the device. The record is fetched through the storage hook on each
 * call, so it may be null at one moment and present at the next; reads then give false or 0. The
 * basic tutorial's flag is the one written to both places, and either is enough to count it as
 * done.
 */
#include "tutorial/TutorialState.h"

#include <cctype>

#include "framework/dev/Dev.h"
#include "runtime/store/LocalStores.h"

namespace tutorial {

namespace {
// Accepts the forms a stored flag may take: a number counts when it is not 0, a string only when
// it is exactly "true". Null, arrays and objects read as false.
bool truthy(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return v.get<std::string>() == "true";
    return false;
}

// The whole text must be the number: "12" gives 12, but "12px" uses 2 of its 4 characters and
// gives 0. Text that is no number or does not fit an int throws and also gives 0.
int wholeNumber(const rt::XmlNode& element, const char* name) {
    const rt::XmlNode child = element ? element.child(name) : rt::XmlNode();
    if (!child) return 0;
    try {
        std::size_t used = 0;
        const std::string text = child.text();
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool textTrue(const rt::XmlNode& element, const char* name) {
    const rt::XmlNode child = element ? element.child(name) : rt::XmlNode();
    return child && child.text() == "true";
}
} // namespace

TutorialConfig TutorialConfig::read(const rt::XmlNode& element) {
    TutorialConfig c;
    c.abTest = wholeNumber(element, "ab_test");
    c.displayPatternsAnimation = wholeNumber(element, "displayPatternsAnimation");
    c.mobileAbTestEnabled = textTrue(element, "mobileAbTestEnabled");
    c.hidePatternsHostess = textTrue(element, "hidePatternsHostess");
    c.hidePuppiesHostess = textTrue(element, "hidePuppiesHostess");
    c.hideSwipeHostess = textTrue(element, "hideSwipeHostess");
    return c;
}

TutorialState::TutorialState(TutorialStorage storage) : m_storage(std::move(storage)) {}

std::string TutorialState::localStoreName(const std::string& id) {
    constexpr std::size_t kMaxId = 64;
    std::string clean;
    for (const char c : id) {
        if (clean.size() == kMaxId) break;
        const auto u = static_cast<unsigned char>(c);
        // isalnum is undefined for negative values, hence the unsigned char. The 0x80 limit keeps
        // out letters a locale might add, so "ab@c" becomes "ab_c" and each byte of a UTF-8 letter
        // its own "_".
        clean += (std::isalnum(u) && u < 0x80) || c == '_' || c == '-' || c == '.' ? c : '_';
    }
    return "tutorial" + (clean.empty() ? std::string("unknown") : clean);
}

// An empty id is not remembered, so the next call asks again. Once the store is found, markId is
// no longer consulted.
rt::LocalStore* TutorialState::localMark() const {
    if (m_mark || !m_storage.stores || !m_storage.markId) return m_mark;
    const std::string id = m_storage.markId();
    // Resolved on first use with a known id; it stays for the run.
    if (id.empty()) return nullptr;
    m_mark = &m_storage.stores->store(localStoreName(id));
    return m_mark;
}

// Although const, this may change the record: a record that is not an object is replaced by an
// empty one, and a missing key is added as false. No save is asked for, so the addition waits for
// a later one.
bool TutorialState::flag(const std::string& key) const {
    nlohmann::json* r = record();
    if (!r) return false;
    if (!r->is_object()) *r = nlohmann::json::object();
    auto it = r->find(key);
    if (it == r->end()) {
        (*r)[key] = false;
        return false;
    }
    return truthy(*it);
}

void TutorialState::setFlag(const std::string& key, bool value) {
    nlohmann::json* r = record();
    if (!r) {
        fw::Dev::log("tutorial: \"" + key + "\" not stored, the player object is not loaded");
        return;
    }
    if (!r->is_object()) *r = nlohmann::json::object();
    (*r)[key] = value;
    if (m_storage.save) m_storage.save();
}

bool TutorialState::hasDoneBasicTutorial() const {
    if (flag("basic")) return true;
    rt::LocalStore* mark = localMark();
    return mark && truthy(mark->get("done", false));
}

// The local mark goes first because it does not depend on the player object; setFlag() stores
// nothing while that is null. Passing false leaves "mainmenu" as it was.
void TutorialState::setHasDoneBasicTutorial(bool done) {
    if (rt::LocalStore* mark = localMark()) {
        mark->set("done", done);
        if (!mark->flush()) fw::Dev::log("tutorial: the local done mark could not be written");
    }
    setFlag("basic", done);
    if (done) setFlag("mainmenu", true);
}

unsigned TutorialState::plays() const {
    nlohmann::json* r = record();
    if (!r || !r->is_object()) return 0;
    auto it = r->find("plays");
    if (it == r->end()) {
        (*r)["plays"] = 0;
        return 0;
    }
    if (!it->is_number()) return 0;
    // Testing the sign before the cast matters, since converting a negative double to unsigned is
    // undefined. A stored 2.7 reads as 2, and -1 as 0.
    const double v = it->get<double>();
    return v > 0 ? static_cast<unsigned>(v) : 0;
}

void TutorialState::setPlays(unsigned plays) {
    nlohmann::json* r = record();
    if (!r) return;
    if (!r->is_object()) *r = nlohmann::json::object();
    (*r)["plays"] = plays;
    if (m_storage.save) m_storage.save();
}

// Only the device's mark goes; a "basic" flag in the player record still makes
// hasDoneBasicTutorial() true.
void TutorialState::clearData() {
    if (rt::LocalStore* mark = localMark()) {
        mark->clear();
        mark->flush();
    }
}

bool TutorialState::displayHostess(const std::string& name) const {
    if (name == "hidePatternsHostess") return m_config.hidePatternsHostess;
    if (name == "hidePuppiesHostess") return m_config.hidePuppiesHostess;
    if (name == "hideSwipeHostess") return m_config.hideSwipeHostess;
    return false;
}

std::vector<std::pair<int, std::string>> TutorialState::thundersOnBoard() const {
    // Column 1, row 3 (from 0) carries the thunder; the double thunder sits
    // at column 2, row 3 offline and at column 3, row 1 against the service.
    auto at = [](int column, int row) { return column * 5 + row; };
    // The thunder's index is 1 * 5 + 3 = 8. The double thunder's is 3 * 5 + 1 = 16 in the server
    // variant and 2 * 5 + 3 = 13 otherwise.
    return {{at(1, 3), "thunder"},
            {displayServerTutorial() ? at(3, 1) : at(2, 3), "doubleThunder"}};
}

} // namespace tutorial
