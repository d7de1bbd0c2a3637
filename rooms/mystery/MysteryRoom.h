#pragma once
// A mystery room's detective story. The room's collection items double as
// clues: three suspects (the room's hostesses) are introduced on the first
// visit, and every fourth item of the room that the player owns unlocks a
// clue in which one suspect is interrogated; the suspect of the third clue
// is the culprit, and unmasking her pays the room's tickets reward.
//
// Which rooms tell a story comes from the bootstrap's room list; the story
// itself from the room's `mysteryData` in the rooms document; the progress
// of each room's story from the save attribute "mysteries" (one object per
// room under "room<id>"). The story writes into the save object only: it
// reaches the service with the next save someone else asks for.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlNode.h"

namespace svc {
class Save;
}

namespace rooms::mystery {

struct Suspect {
    std::string name;
    std::string job;
    std::string artId; // frame label of her picture in the popup art
    bool isGuilty = false;
};

struct Clue {
    int number = 0; // 0: the introduction, 1 to 3: the clues
    std::string title;
    std::string text;
    // The frame of the cut-scene art that shows it (1 = introduction).
    int cutscene() const { return number + 1; }
};

// The rooms that tell a story: each id stands between hyphens ("-330-").
class MysteryRoomList {
public:
    MysteryRoomList() = default;
    MysteryRoomList(std::string ids, double profileItemDescFontSize)
        : m_ids(std::move(ids)), m_fontSize(profileItemDescFontSize) {}
    bool isMysteryRoom(int roomId) const;
    double profileItemDescFontSize() const { return m_fontSize; }

private:
    std::string m_ids;
    double m_fontSize = 0;
};

// What the story shows: the cut-scene popup, in introduction or clue mode.
struct CutsceneRequest {
    std::string stolenObject;
    Clue clue;
    std::vector<Suspect> suspects;
    std::function<void()> continuation; // called once, when the popup closes
    bool introduction = false;
    int roomId = -1; // clue mode: the room whose collection backup records the reward
};

struct MysteryServices {
    svc::Save* save = nullptr;
    // The room's element of the rooms document (invalid: no story).
    std::function<rt::XmlNode(int roomId)> roomEntry;
    // The room's collection items, normal and premium, in catalogue order.
    std::function<std::vector<std::string>(int roomId)> roomItems;
    std::function<std::int64_t(const std::string& key)> count;
    // A uniform number in [0, 1), for the suspect choice's ties.
    std::function<double()> random;
    std::function<void(CutsceneRequest)> openCutscene;
    std::function<void(const std::string& line)> log;
};

class MysteryRoom {
public:
    static constexpr const char* SAVE_KEY = "mysteries";
    static constexpr int ITEMS_PER_CLUE = 4;
    static constexpr int SUSPECTS = 3;

    MysteryRoom(int roomId, MysteryServices services);

    int roomId() const { return m_roomId; }
    std::int64_t ticketsReward() const { return m_ticketsReward; }
    double tieChance() const { return m_tieChance; }
    const std::string& stolenObject() const { return m_stolenObject; }

    // The introduction on the first visit, then `callback`; at once on later visits.
    void displayIntroduction(std::function<void()> callback);
    // The clues the items now owned unlock, one after another, then `callback` once.
    void showCutscene(std::function<void()> callback);

    // The suspect interrogated next (1 to 3), noted as interrogated; 0 when
    // every suspect has been.
    int searchHostess();
    int countCommonClues();
    int countHostessClues(int hostess);

private:
    // The room's stored state, made an empty object on its first read.
    nlohmann::json& state();
    void write(const std::string& key, nlohmann::json value);
    rt::XmlNode story(const std::string& element) const;
    std::string storyText(const std::string& element, const std::string& attribute) const;
    Suspect suspect(int hostess) const;
    void runClueChain();
    void showClue(int number);
    int ownedOf(const std::string& element);

    int m_roomId;
    MysteryServices m_s;
    rt::XmlNode m_data;
    double m_tieChance = 0;
    std::string m_stolenObject;
    std::int64_t m_ticketsReward = 0;
    std::deque<int> m_clues;
    std::function<void()> m_continuation;
    nlohmann::json m_unsaved;
    // A popup closing after the story has gone (the room left) runs nothing.
    rt::Lifetime m_life;
};

// The first occurrence of `placeholder` replaced; later ones stay.
std::string replaceFirst(std::string text, const std::string& placeholder, const std::string& value);

} // namespace rooms::mystery
