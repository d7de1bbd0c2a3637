#pragma once
// The service clock the social bookkeeping reads: now (the service time at
// connection plus the seconds since start), the day and week starts fixed
// at connection, and the server time of the last bootstrap fetch.
#include <functional>

namespace social {

struct SocialClock {
    std::function<double()> now;
    std::function<double()> today;
    std::function<double()> week;
    std::function<double()> lastTimeStamp;
};

// The clock of fw::TimeStamp and the login's last bootstrap time.
SocialClock serviceClock(std::function<double()> lastTimeStamp);

} // namespace social
