#pragma once
// The mystery rooms in the running game: the bootstrap's list of rooms that
// tell a story; the story of the room being played, made as the room is
// connected (its introduction before the room's new-pattern step, which in
// a mystery room shows the story intro popup); the clues the round
// summary's clue step shows; and the story popups' services (the social
// stories, the tickets reward and its backup entry).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/room/RoomEntryAssets.h"
#include "app/specialrooms/MysteryNeighbours.h"
#include "app/summary/SummaryNeighbours.h"
#include "rooms/mystery/MysteryRoom.h"
#include "rooms/pets/PKCache.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"

namespace rooms::mystery {
struct StoryPopupServices;
class CutscenePopup;
} // namespace rooms::mystery

namespace bingo {

class ShellMystery : public SummaryMysteryRooms {
public:
    explicit ShellMystery(MysteryNeighbours neighbours);
    ~ShellMystery();
    ShellMystery(const ShellMystery&) = delete;
    ShellMystery& operator=(const ShellMystery&) = delete;
    // The teardown's first phase: the neighbours and the story's pending
    // introduction step are let go; the popups keep their own holders.
    void release();
    const MysteryNeighbours& neighbours() const { return m_n; }

    bool isMysteryRoom(int roomId) const override { return list().isMysteryRoom(roomId); }
    // The bootstrap's list, read when asked (the bootstrap may come after the owner is made).
    rooms::mystery::MysteryRoomList list() const;
    // The room entry is connected: the story of a mystery room (its
    // introduction on the first visit), then the new-pattern step: the
    // room's first pattern marked new, shown over no other popup.
    void roomConnected(int roomId, bool mysteryRoom);
    // The story of the room being played, none outside a mystery room.
    rooms::mystery::MysteryRoom* current() const { return m_room.get(); }
    std::int64_t ticketsReward() const override { return m_room ? m_room->ticketsReward() : 0; }
    // The summary's clue step: the clues unlocked, then `closed`.
    void showClues(std::function<void()> closed) override;
    std::shared_ptr<rooms::mystery::CutscenePopup> cutscene() const { return m_cutscene.lock(); }

private:
    void newPatternStep(int roomId);
    void openCutscene(rooms::mystery::CutsceneRequest request);
    // The room's loaded pattern list (its JSON text, "" when not loaded).
    std::string patternList(int roomId) const;

    MysteryNeighbours m_n;
    std::shared_ptr<rooms::mystery::StoryPopupServices> m_popupServices;
    std::unique_ptr<rooms::mystery::MysteryRoom> m_room;
    std::weak_ptr<rooms::mystery::CutscenePopup> m_cutscene;
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

// The room entry's special rooms: the mystery rooms' list and the pets
// room's asset cache added to what the disco room's entry answers (which
// keeps every other question).
class ShellSpecialRooms final : public SpecialRoomEntry {
public:
    ShellSpecialRooms(SpecialRoomEntry& rooms, const ShellMystery& mystery, rooms::pets::PKCache* pets)
        : m_rooms(rooms), m_mystery(mystery), m_pets(pets) {}
    bool isMysteryRoom(int roomId) const override { return m_mystery.isMysteryRoom(roomId); }
    void addPandaAssets(std::vector<rt::LoadRequest>& items) override { m_rooms.addPandaAssets(items); }
    void cachePets() override {
        if (m_pets) m_pets->cacheStuff();
        else m_rooms.cachePets();
    }
    bool petsReady() const override { return m_pets ? m_pets->isFinished() : m_rooms.petsReady(); }
    bool isDiscoDay() const override { return m_rooms.isDiscoDay(); }
    void playRoomMusic(int musicId) override { m_rooms.playRoomMusic(musicId); }
    bool pandaTutorialDone() const override { return m_rooms.pandaTutorialDone(); }
    bool patternTutorialDone() const override { return m_rooms.patternTutorialDone(); }
    bool puppiesTutorialDone() const override { return m_rooms.puppiesTutorialDone(); }
    bool tutorialsSkipped() const override { return m_rooms.tutorialsSkipped(); }
    int plays() const override { return m_rooms.plays(); }
    void setPlays(int plays) override { m_rooms.setPlays(plays); }
    void openTutorial(const std::string& popup) override { m_rooms.openTutorial(popup); }

private:
    SpecialRoomEntry& m_rooms;
    const ShellMystery& m_mystery;
    rooms::pets::PKCache* m_pets;
};

} // namespace bingo
