#pragma once
// Three one-off flags of the player kept in the attribute "updates"; every
// set stores the field and asks for a save.
namespace svc {

class Updates {
public:
    static bool isFirstTime();
    static void setIsFirstTime(bool on);
    static bool likes();
    static void setLikes(bool on);
    static bool boughtFBItems();
    static void setBoughtFBItems(bool on);
};

} // namespace svc
