#pragma once
// Newbie rooms keep only newbies: a player who no longer counts as one and
// opens a newbie room enters its pro copy, whose id is the newbie room's id
// plus a fixed offset. Which checks decide "newbie" comes from the
// bootstrap document; the rooms played and the bingo mark live in the
// player save under "level_segregation_data".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/SaveAttributes.h"
#include "runtime/data/XmlNode.h"

namespace content {

class LevelSegregation {
public:
    static constexpr int ROOM_ID = 0;
    static constexpr int CALLED_BINGO_OUTSIDE_TUTORIAL = 1;
    static constexpr const char* kSaveKey = "level_segregation_data";

    // playerLevel: the XP level now; currentRoomName: the room of the round
    // that just ended.
    LevelSegregation(SaveAttributes& save, std::function<int()> playerLevel,
                     std::function<std::string()> currentRoomName);

    // Takes the bootstrap's levelSegregation element; an invalid node
    // switches every check off and the offset to 0.
    void setData(const rt::XmlNode& element);

    std::int32_t proRoomIdPrefix() const { return m_proRoomIdPrefix; }
    bool isProRoom(std::int32_t roomId) const { return roomId >= m_proRoomIdPrefix; }

    void registerEvent(int type);
    bool isNewbie() const;
    bool isJoiningNewbieRoom(const std::string& roomName) const;

    // The id to enter for a room opened from the lobby (0 stands for room
    // 1): the pro copy when a player who is no longer a newbie opens a
    // newbie room. roomName is the room's name in the catalogue.
    std::int32_t roomToEnter(std::int32_t roomId, const std::string& roomName) const;

private:
    nlohmann::json record() const;

    SaveAttributes& m_save;
    std::function<int()> m_playerLevel;
    std::function<std::string()> m_currentRoomName;
    bool m_levelCheck = false;
    int m_levelRequired = 0;
    bool m_playedCheck = false;
    std::vector<std::string> m_newbieRooms;
    bool m_bingoCheck = false;
    std::int32_t m_proRoomIdPrefix = 0;
};

} // namespace content
