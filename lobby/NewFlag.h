#pragma once
// When a thing flagged new in the room data was first shown, kept in the
// player attribute "newflag" (key -> whole seconds): it counts as new until
// 46 hours after that first showing, and never again after. Keys are room
// names and "jewelRooms" / "specialRooms".
#include <functional>
#include <string>

namespace lobby {

class NewFlag {
public:
    static constexpr double NEW_TIME = 165600;
    static constexpr const char* kAttribute = "newflag";

    // The stored first showing, 0 when never shown (asks for no save).
    static double getRoom(const std::string& key);
    // Stores now, rounded to the second, and asks for a save.
    static void saveRoom(const std::string& key);
    static bool isNew(const std::string& key);

    // Now in seconds: the connection time plus the running time. Tests and
    // the shell may set the source; by default the login's connection
    // stamp plus the context loop's running time.
    static double now();
    static void setClock(std::function<double()> clock);
};

} // namespace lobby
