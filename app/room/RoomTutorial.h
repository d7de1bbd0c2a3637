#pragma once
// Room entry's questions to the tutorial record (the room tutorials done,
// the tutorials skipped, the count of plays) answered from the tutorial's
// stored flags; the power-up offer and the special rooms' scripted rounds
// open through the tutorial, any other popup through the rooms' own entry.
#include <functional>
#include <string>

#include "app/room/RoomEntryAssets.h"
#include "tutorial/RoomTutorials.h"
#include "tutorial/TutorialState.h"

namespace bingo {

class TutorialRoomEntry final : public SpecialRoomEntry {
public:
    TutorialRoomEntry(tutorial::TutorialState& state, SpecialRoomEntry& rooms, std::function<void()> openOffer,
                      tutorial::RoomTutorials* roundTutorials = nullptr)
        : m_state(state), m_rooms(rooms), m_openOffer(std::move(openOffer)), m_rounds(roundTutorials) {}
    bool pandaTutorialDone() const override { return m_state.pandaTutorial(); }
    bool patternTutorialDone() const override { return m_state.patternTutorial(); }
    bool puppiesTutorialDone() const override { return m_state.puppiesAndKittensTutorial(); }
    bool tutorialsSkipped() const override { return m_state.hasSkipTutorial(); }
    int plays() const override { return static_cast<int>(m_state.plays()); }
    void setPlays(int plays) override { m_state.setPlays(plays > 0 ? static_cast<unsigned>(plays) : 0); }
    void openTutorial(const std::string& popup) override {
        if (popup == "TOfferPowerUps" && m_openOffer) return m_openOffer();
        if (m_rounds && m_rounds->open(popup)) return;
        m_rooms.openTutorial(popup);
    }

private:
    tutorial::TutorialState& m_state;
    SpecialRoomEntry& m_rooms;
    std::function<void()> m_openOffer;
    tutorial::RoomTutorials* m_rounds;
};

} // namespace bingo
