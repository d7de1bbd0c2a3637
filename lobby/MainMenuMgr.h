#pragma once
// The door state that outlives one lobby: which list is shown, the centre
// index, the starting room of the regular list, and the room each of the
// seven door positions holds (-1 for none).
#include <array>
#include <cstdint>
#include <string>

namespace lobby {

class MainMenuMgr {
public:
    static inline bool specialRooms = false;
    static inline int current_room = -1;
    static inline std::string max_level = "1";

    static void init() {
        if (!s_made) reset();
    }
    static void reset() {
        s_doors.fill(-1);
        s_made = true;
    }
    static std::int32_t doorPos(int position) { return s_made && position >= 0 && position < 7 ? s_doors[position] : -1; }
    static void setDoorPos(int position, std::int32_t roomId) {
        init();
        if (position >= 0 && position < 7) s_doors[position] = roomId;
    }
    // Back to the start of a run (tests, a new game).
    static void resetRun() {
        specialRooms = false;
        current_room = -1;
        max_level = "1";
        s_made = false;
        s_doors.fill(-1);
    }

private:
    static inline std::array<std::int32_t, 7> s_doors{-1, -1, -1, -1, -1, -1, -1};
    static inline bool s_made = false;
};

} // namespace lobby
