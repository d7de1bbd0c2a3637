/*
 * Decides whether a player still counts as a newbie, and moves one who does not from a newbie
 * room's id to its pro copy's. setData takes the switches, the room list and the offset;
 * registerEvent notes in the save record what the player did; isNewbie weighs that record against
 * the switches, and roomToEnter acts on the answer. Until setData has run the checks are off,
 * which makes everyone a newbie.
 */
#include "content/LevelSegregation.h"

#include <algorithm>

#include "content/RoomData.h"

namespace content {

namespace {

// Empty pieces are kept: "3-5" gives "3" and "5", while an empty text gives one empty piece, not
// an empty list.
std::vector<std::string> splitDash(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t dash = text.find('-', start);
        out.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return out;
}

std::string childText(const rt::XmlNode& element, std::string_view name) {
    auto c = element ? element.child(name) : rt::XmlNode();
    return c ? c.text() : std::string();
}

} // namespace

LevelSegregation::LevelSegregation(SaveAttributes& save, std::function<int()> playerLevel,
                                   std::function<std::string()> currentRoomName)
    : m_save(save), m_playerLevel(std::move(playerLevel)), m_currentRoomName(std::move(currentRoomName)) {}

void LevelSegregation::setData(const rt::XmlNode& element) {
    m_levelCheck = childText(element, "levelRequiredCheck") == "true";
    m_levelRequired = leadingInt(childText(element, "levelRequiredToBeNewbie"));
    m_playedCheck = childText(element, "playedOnNewbieRoomsCheck") == "true";
    std::string rooms = childText(element, "newbieRooms");
    // Without the test for empty text the list would hold one room with an empty name.
    m_newbieRooms = rooms.empty() ? std::vector<std::string>{} : splitDash(rooms);
    m_bingoCheck = childText(element, "bingoCalledOutsideTutorialCheck") == "true";
    m_proRoomIdPrefix = leadingInt(childText(element, "proRoomIdPrefix"));
}

// A record that is no object comes back as null, so callers need one is_object test before they
// look inside.
nlohmann::json LevelSegregation::record() const {
    auto value = m_save.get(kSaveKey);
    return value.is_object() ? value : nlohmann::json();
}

void LevelSegregation::registerEvent(int type) {
    nlohmann::json data = record();
    if (!data.is_object()) {
        data = nlohmann::json::object();
        m_save.set(kSaveKey, data);
    }
    if (type == ROOM_ID) {
        std::string name = m_currentRoomName ? m_currentRoomName() : std::string();
        // A stored value that is not a text (an altered save) reads as no
        // rooms played, as the newbie test reads it.
        std::string played = data.contains("rooms_played") && data["rooms_played"].is_string()
                                 ? data["rooms_played"].get<std::string>()
                                 : std::string();
        // Substring test as the record has always been read; a name that is
        // part of another one already recorded is not added again.
        if (played.find(name) == std::string::npos) {
            // Joined with dashes for splitDash to take apart: "3" followed by room "5" becomes
            // "3-5".
            data["rooms_played"] = played.empty() ? name : played + "-" + name;
        }
        m_save.set(kSaveKey, data);
    } else if (type == CALLED_BINGO_OUTSIDE_TUTORIAL) {
        data["called_bingo_outside_tutorial"] = true;
        m_save.set(kSaveKey, data);
    }
}

bool LevelSegregation::isNewbie() const {
    int on = 0, passed = 0;
    nlohmann::json data = record();
    if (m_levelCheck) {
        ++on;
        if ((m_playerLevel ? m_playerLevel() : 0) < m_levelRequired) ++passed;
    }
    if (m_playedCheck) {
        ++on;
        if (!data.is_object() || !data.contains("rooms_played") || !data["rooms_played"].is_string()) {
            ++passed;
        } else {
            auto left = splitDash(data["rooms_played"].get<std::string>());
            // Takes the newbie rooms out of those played; whatever is left was played elsewhere.
            // With newbie rooms 1 and 2, "1-2" leaves nothing and passes, while "1-7" leaves 7 and
            // fails.
            for (const auto& newbie : m_newbieRooms)
                if (auto it = std::find(left.begin(), left.end(), newbie); it != left.end()) left.erase(it);
            if (left.empty()) ++passed;
        }
    }
    if (m_bingoCheck) {
        ++on;
        if (!data.is_object() || !data.contains("called_bingo_outside_tutorial")) ++passed;
    }
    // Each check that is switched on has to pass; with none on, 0 equals 0 and the player is a
    // newbie.
    return passed == on;
}

bool LevelSegregation::isJoiningNewbieRoom(const std::string& roomName) const {
    return std::find(m_newbieRooms.begin(), m_newbieRooms.end(), roomName) != m_newbieRooms.end();
}

std::int32_t LevelSegregation::roomToEnter(std::int32_t roomId, const std::string& roomName) const {
    if (roomId == 0) roomId = 1;
    // With an offset of 1000, room 3 becomes 1003.
    if (!isNewbie() && isJoiningNewbieRoom(roomName)) return roomId + m_proRoomIdPrefix;
    return roomId;
}

} // namespace content
