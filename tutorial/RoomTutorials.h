#pragma once
// The special rooms' scripted first rounds as the room entry opens them
// ("TPanda", "PatternsTutorial", "TPuppies"), and the two ways a round can
// end without its own last frame: the summary's chain running out and the
// player leaving the room through the top bar.
#include <memory>
#include <string>

#include "tutorial/RoomRound.h"

namespace tutorial {

class BasicTutorial;

class RoomTutorials {
public:
    explicit RoomTutorials(BasicTutorial& flow) : m_flow(flow) {}

    // Opens the named round over the room just shown; false for any other
    // name. Art that cannot be built says so for five seconds and takes the
    // player back to the lobby, the done flag left unset for the next entry.
    bool open(const std::string& popup);
    // The summary's chain ended in a room whose tutorial still runs: the
    // tutorial's way out (the live room entered again).
    void summaryEnded(int roomId);
    // Out of the room through the top bar: no room tutorial runs any more;
    // its done flag stays as it was, so it opens again at the next entry.
    void leftRoom();
    std::shared_ptr<RoomRound> current() const { return m_current.lock(); }

private:
    template <class T>
    bool openRound(const std::string& symbol);

    BasicTutorial& m_flow;
    std::weak_ptr<RoomRound> m_current;
    int m_room = 0; // the room the last round was opened in
};

} // namespace tutorial
