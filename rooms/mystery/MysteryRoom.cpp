/*
 * Keeps a mystery room's story: which clues are due, which suspect each one points to and what the
 * player has already seen. The constructor reads the story's XML node; progress lives as JSON
 * under the room's own key in the save, or in a member when there is no save. showCutscene turns
 * owned items into a queue of clue numbers, and runClueChain shows them one at a time, each
 * cut-scene's continuation starting the next. When the queue is empty, the caller's callback runs.
 */
#include "rooms/mystery/MysteryRoom.h"

#include "service/Save.h"

namespace rooms::mystery {

namespace {

std::string roomKey(int roomId) { return "room" + std::to_string(roomId); }

} // namespace

// Only the first occurrence is replaced; text without the placeholder comes back unchanged.
std::string replaceFirst(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// Ids are matched together with their dashes, so the list must begin and end with one. In
// "-330-331-" a search for 33 looks for "-33-" and finds nothing.
bool MysteryRoomList::isMysteryRoom(int roomId) const {
    return m_ids.find("-" + std::to_string(roomId) + "-") != std::string::npos;
}

MysteryRoom::MysteryRoom(int roomId, MysteryServices services) : m_roomId(roomId), m_s(std::move(services)) {
    if (m_s.roomEntry)
        if (const rt::XmlNode room = m_s.roomEntry(roomId)) {
            const auto found = room.descendants("mysteryData");
            if (!found.empty()) m_data = found.front();
        }
    if (!m_data && m_s.log) m_s.log("mystery room " + std::to_string(roomId) + ": no story in the rooms document");
    // A missing attribute reads as 0: no reward, the later suspect wins every tie.
    m_tieChance = story("randomizeHostess").attributeDouble("value", 0);
    m_stolenObject = storyText("stolenObject", "artId");
    m_ticketsReward = story("rewards").attributeInt("tickets", 0);
}

// Yields an empty node when the room has no story, so the readers built on it fall back to empty
// text or their defaults.
rt::XmlNode MysteryRoom::story(const std::string& element) const { return m_data ? m_data.child(element) : rt::XmlNode(); }

std::string MysteryRoom::storyText(const std::string& element, const std::string& attribute) const {
    const rt::XmlNode node = story(element);
    return node ? node.attribute(attribute) : std::string();
}

// Returns a reference into the live stored JSON, so writes through it change the save's data
// directly. Calling it also creates the room's entry if that is missing.
nlohmann::json& MysteryRoom::state() {
    if (!m_s.save) {
        // Without a save the story still runs, remembering nothing past the room.
        if (!m_unsaved.is_object()) m_unsaved = nlohmann::json::object();
        return m_unsaved;
    }
    nlohmann::json& all = m_s.save->getAttribute(SAVE_KEY, nlohmann::json::object());
    const std::string key = roomKey(m_roomId);
    if (!all.is_object() || !all.contains(key) || !all[key].is_object()) {
        // Stored data that is no story state starts the room's story again.
        if (!all.is_object() && m_s.log) m_s.log("mystery rooms: the stored \"mysteries\" is no object, started again");
        // Works on a copy that keeps the other rooms' entries and resets only this room's.
        nlohmann::json copy = all.is_object() ? all : nlohmann::json::object();
        copy[key] = nlohmann::json::object();
        m_s.save->setAttribute(SAVE_KEY, std::move(copy));
    }
    // Fetched again instead of using the reference from above, because setAttribute may have
    // replaced the object it pointed to.
    return m_s.save->getAttribute(SAVE_KEY)[key];
}

void MysteryRoom::write(const std::string& key, nlohmann::json value) {
    svc::Save::setAttributeFromObject(state(), key, std::move(value));
}

Suspect MysteryRoom::suspect(int hostess) const {
    const std::string element = "hostess" + std::to_string(hostess);
    return {storyText(element, "name"), storyText(element, "job"), storyText(element, "artId"), false};
}

void MysteryRoom::displayIntroduction(std::function<void()> callback) {
    // The presence of the key decides, not its value. The callback still runs, so the caller's
    // flow continues on later visits.
    if (state().contains("introduction_displayed")) {
        if (callback) callback();
        return;
    }
    // Marked before it shows: leaving the room during it does not show it again.
    write("introduction_displayed", true);
    CutsceneRequest r;
    r.stolenObject = m_stolenObject;
    r.clue = {0, "", storyText("introduction", "text")};
    for (int n = 1; n <= SUSPECTS; ++n) r.suspects.push_back(suspect(n));
    r.continuation = std::move(callback);
    r.introduction = true;
    if (!m_s.openCutscene) {
        if (r.continuation) r.continuation();
        return;
    }
    m_s.openCutscene(std::move(r));
}

// Counts the room's items of which the player owns at least one; extra copies of an item add
// nothing. Each time the running count reaches a multiple of ITEMS_PER_CLUE above the stored
// lastClue, a clue is queued.
void MysteryRoom::showCutscene(std::function<void()> callback) {
    m_continuation = std::move(callback);
    m_clues.clear();
    const std::vector<std::string> items = m_s.roomItems ? m_s.roomItems(m_roomId) : std::vector<std::string>{};
    const nlohmann::json& s = state();
    std::int64_t last = 0;
    if (!s.contains("lastClue") || !s["lastClue"].is_number_integer()) {
        if (s.contains("lastClue") && m_s.log) m_s.log("mystery room " + std::to_string(m_roomId) + ": lastClue is no number, read as 0");
        write("lastClue", 0);
    } else {
        last = s["lastClue"].get<std::int64_t>();
    }
    std::int64_t owned = 0;
    for (const auto& key : items) {
        if (!m_s.count || m_s.count(key) <= 0) continue;
        ++owned;
        // last counts items, not clues. If it already stands at ITEMS_PER_CLUE, the first clue is
        // skipped and the next falls due at twice that many.
        if (owned % ITEMS_PER_CLUE == 0 && owned > last) {
            m_clues.push_back(static_cast<int>(owned / ITEMS_PER_CLUE));
            last = owned;
        }
    }
    // Stored before any cut-scene opens, so clues queued now are not queued again if the player
    // leaves midway.
    write("lastClue", last);
    runClueChain();
}

void MysteryRoom::runClueChain() {
    while (!m_clues.empty() && m_clues.front() > SUSPECTS) {
        // Past the third clue no suspect is left to interrogate: nothing to show.
        if (m_s.log) m_s.log("mystery room " + std::to_string(m_roomId) + ": clue " + std::to_string(m_clues.front()) +
                             " has no suspect left, passed over");
        m_clues.pop_front();
    }
    if (m_clues.empty()) {
        // Moved out and cleared before the call, so a callback that starts another showCutscene
        // can set its own continuation without losing it.
        auto continuation = std::move(m_continuation);
        m_continuation = nullptr;
        if (continuation) continuation();
        return;
    }
    const int number = m_clues.front();
    m_clues.pop_front();
    const nlohmann::json& s = state();
    // Tests the stored item count, which showCutscene wrote before the chain began, not the number
    // of the clue about to be shown.
    if (s.contains("lastClue") && s["lastClue"] == 12) write("solved", true);
    showClue(number);
}

void MysteryRoom::showClue(int number) {
    const int hostess = searchHostess();
    CutsceneRequest r;
    r.stolenObject = m_stolenObject;
    r.suspects.push_back(suspect(hostess));
    Suspect& she = r.suspects.front();
    // Guilt depends only on the clue's number: whoever is picked for the last clue is the culprit,
    // and this flag is what opens the popup's solved stage.
    she.isGuilty = number == SUSPECTS;
    const std::string element = "cutscene" + std::to_string(number);
    // Fills in the name first, then the job, once each. It refers to the suspect inside the
    // request, so it must be used before the request is moved away.
    auto fill = [&she](std::string text) { return replaceFirst(replaceFirst(std::move(text), "$$name$$", she.name), "$$job$$", she.job); };
    r.clue = {number, fill(storyText(element, "title")), fill(storyText(element, "text"))};
    r.continuation = m_life.guard([this] { runClueChain(); });
    r.roomId = m_roomId;
    // With nothing to open the cut-scene, the chain moves on at once. It still ends, because each
    // round removes a clue from the queue.
    if (!m_s.openCutscene) return runClueChain();
    m_s.openCutscene(std::move(r));
}

// Counts how many of the element's three clue items the player owns, giving 0 to 3; a missing
// element or an empty attribute adds nothing.
int MysteryRoom::ownedOf(const std::string& element) {
    const rt::XmlNode node = story(element);
    int owned = 0;
    for (const char* clue : {"clue1", "clue2", "clue3"}) {
        const std::string key = node ? node.attribute(clue) : std::string();
        if (!key.empty() && m_s.count && m_s.count(key) > 0) ++owned;
    }
    return owned;
}

int MysteryRoom::countCommonClues() { return ownedOf("commonClues"); }

int MysteryRoom::countHostessClues(int hostess) { return ownedOf("hostess" + std::to_string(hostess)); }

// Picks the suspect not yet shown who has the most owned clues and records the choice. The common
// clues add the same amount to each score, so they never change the ranking.
int MysteryRoom::searchHostess() {
    const int common = countCommonClues();
    const nlohmann::json& s = state();
    std::string selected;
    if (s.contains("hostessSelected") && s["hostessSelected"].is_string()) selected = s["hostessSelected"].get<std::string>();
    else write("hostessSelected", "");
    int chosen = 0;
    int best = 0;
    for (int n = 1; n <= SUSPECTS; ++n) {
        // The stored list looks like "1-3", which rules out suspects 1 and 3. Searching for the
        // bare number works while suspect numbers have one digit.
        if (selected.find(std::to_string(n)) != std::string::npos) continue;
        const int score = countHostessClues(n) + common;
        // The first suspect still available is taken even with a score of 0, so someone is chosen
        // whenever one is left.
        if (chosen == 0 || score > best) {
            chosen = n;
            best = score;
        } else if (score == best) {
            // On a tie the later suspect wins if the draw reaches m_tieChance: with 0.5, a draw of
            // 0.7 switches and 0.3 keeps the earlier one. Without a random source the draw is 0.
            const double r = m_s.random ? m_s.random() : 0.0;
            if (r >= m_tieChance) chosen = n;
        }
    }
    if (chosen == 0) return 0;
    selected += (selected.empty() ? "" : "-") + std::to_string(chosen);
    write("hostessSelected", selected);
    return chosen;
}

} // namespace rooms::mystery
