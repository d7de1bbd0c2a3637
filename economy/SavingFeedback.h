#pragma once
// What the economy shows while it saves: the saving indicator's flags and
// the "Saving Data Error" popup. The lobby owns the real indicator and popup;
// the economy codes against these two small interfaces.
#include <functional>
#include <string>

namespace eco {

enum SavingFlag : int {
    FLAG_TICKETS = 1,
    FLAG_COINS = 2,
    FLAG_XP = 4,
    FLAG_COLLECTIONS = 8,
    FLAG_POWERUPS = 16,
    FLAG_SMILEYS = 32,
    FLAG_ERROR = 64,
    FLAG_SPINS = 256,
    FLAG_BINGO_MEDALS = 512,
};

class SavingIndicator {
public:
    virtual ~SavingIndicator() = default;
    virtual void setFlag(int flag) = 0;
    virtual void unsetFlag(int flag) = 0;
};

// A popup with a title, a message and a retry button. `retry` runs once
// when the player presses it; `dismissed` runs when the player closes the
// popup without retrying. Either closes it.
class SavingErrorPopups {
public:
    virtual ~SavingErrorPopups() = default;
    virtual void open(const std::string& title, const std::string& message, std::function<void()> retry,
                      std::function<void()> dismissed) = 0;
};

inline constexpr const char* SAVING_ERROR_TITLE = "Saving Data Error";

// The message of one kind's saving-error popup ("coins", "tickets", "XP", "spins",
// "powerups", "smileys", "collections", "bingo medals").
inline std::string savingErrorMessage(const std::string& what) {
    return "There was a problem while saving your " + what +
           " at the server. Please contact support if the problem persists. Thank you.";
}

} // namespace eco
