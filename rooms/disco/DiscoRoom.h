#pragma once
// The disco room's mode for the whole client: "saturday" on the days the
// room's entry in the rooms document names as disco days (week days 0 =
// Sunday to 6 = Saturday, UTC), "week" on every other day. The mode is
// checked at start and every ten minutes from the service clock's current
// day, so a long run changes mode at midnight. `WelcomeDisco` greets the
// player in the room, drawn for the mode.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace rooms {

struct DiscoServices {
    rt::Loop* loop = nullptr;
    // The disco room's id; -1 when the rooms document has none.
    std::function<int()> roomId;
    // The service clock, seconds since 1970 (UTC).
    std::function<double()> now;
    // The "discoDays" and "level" attributes of the room's entry.
    std::function<std::string()> discoDays;
    std::function<int()> roomLevel;
    std::function<int()> playerLevel;
};

class DiscoRoom {
public:
    static constexpr const char* SATURDAY = "saturday";
    static constexpr const char* WEEK = "week";
    static constexpr unsigned NEXT_TIME = 600000;

    explicit DiscoRoom(DiscoServices services);
    ~DiscoRoom();
    DiscoRoom(const DiscoRoom&) = delete;
    DiscoRoom& operator=(const DiscoRoom&) = delete;
    static DiscoRoom* i();

    // Once the service time is known: the check now and every ten minutes;
    // nothing without a disco room.
    void init();
    void check();
    std::string getDayWeek() const { return m_isShowToday ? SATURDAY : WEEK; }
    std::string getBackground() const { return getDayWeek() + ".jpg"; }
    bool unlock() const;
    bool isShowToday() const { return m_isShowToday; }
    // Overrides the mode until the next check (the developer's command).
    void setShowToday(bool on) { m_isShowToday = on; }
    int firstTime() const { return m_firstTime; }
    void setFirstTime(int n) { m_firstTime = n; }
    bool running() const { return m_timer != 0; }

    // The week day (0 = Sunday) of a UTC time, and whether a comma list of
    // week days holds it (entries that are not numbers never match).
    static int weekDay(double utcSeconds);
    static bool isDiscoDay(double utcSeconds, const std::string& discoDays);

private:
    DiscoServices m_s;
    bool m_isShowToday = false;
    int m_firstTime = 0;
    rt::TimerId m_timer = 0;
};

class WelcomeDisco : public fw::BingoUIScreen {
public:
    static constexpr const char* LIBRARY = "welcomeDisco";
    static constexpr const char* SYMBOL = "welcome";
    const char* className() const override { return "WelcomeDisco"; }

    // On the popup layer, drawn for the mode; null (logged) when the symbol
    // is missing.
    static std::shared_ptr<WelcomeDisco> open(const std::string& mode);

    WelcomeDisco(fw::PropertySet props, std::string mode) : fw::BingoUIScreen(std::move(props)), m_mode(std::move(mode)) {}
    void close();
    void destroy() override;
    const std::string& mode() const { return m_mode; }

protected:
    void init() override;

private:
    std::string m_mode;
    std::shared_ptr<fw::Button> m_closeBtn, m_playBtn;
    bool m_closed = false;
};

} // namespace rooms
